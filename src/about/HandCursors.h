#pragma once

#include <QCursor>

namespace quillmere {

// The screen cursors the label controls show, by number.
inline constexpr int QM_HANDPOINT = 15000; // a hand pointing up, hot spot at the fingertip (6, 0)
inline constexpr int QM_SMALLHANDPOINT = 15001; // hot spot (13, 9)
inline constexpr int QM_GRABHAND = 15002; // hot spot (4, 2)
inline constexpr int QM_GRABHANDARROW = 15003; // hot spot (0, 0)
inline constexpr int QM_DRAGHAND = 15004; // hot spot (0, 0)

// Enters the program's five hand cursors (32 by 32, black and white, drawn here) in the cursor
// registry under 15000..15004. Start-up does it once; ScreenCursor does it too when start-up has
// not, so a label made in a test finds its cursor.
void RegisterHandCursors();

// The registered cursor of that number; the arrow for a number nobody registered.
QCursor ScreenCursor(int number);

} // namespace quillmere
