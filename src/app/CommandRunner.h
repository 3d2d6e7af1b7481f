#pragma once

#include "MainCommands.h"

#include <functional>

namespace quillmere {

class Desktop;

// The one place where the main window's commands run. It shows any exception that escapes a
// command in the application error box (Qt does not carry exceptions through its event loop), and
// it keeps a command that changes the list from starting while another command is running and
// pumping messages: such a start is refused, and `busyChanged` tells the window when to disable
// and re-enable the actions that would try.
class CommandRunner {
public:
    CommandRunner(Desktop& desktop, std::function<void(bool busy)> busyChanged);

    // Runs `command` unless it changes the list while another command runs. Returns whether it
    // ran (an exception it raised counts as run).
    bool Run(ListEffect effect, const std::function<void()>& command);

    bool Busy() const { return m_running > 0; }

private:
    Desktop& m_desktop;
    std::function<void(bool busy)> m_busyChanged;
    int m_running = 0;
};

} // namespace quillmere
