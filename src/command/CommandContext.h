#pragma once

namespace quillmere {

class Desktop;
class StatusLine;
class TListTree;

// What a command of the main window works on: the address list, the status line, the desktop's
// services and the window's found counter (reset by the harvesting commands, nothing else reads
// it). Commands report failures by throwing exceptions whose what() is UTF-8 text; the main window
// shows them in the application error box.
struct CommandContext {
    TListTree& list;
    StatusLine& status;
    Desktop& desktop;
    int& foundCounter;
};

} // namespace quillmere
