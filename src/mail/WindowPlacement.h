#pragma once

namespace quillmere {

struct PlacementPoint {
    int x = 0;
    int y = 0;

    bool operator==(const PlacementPoint&) const = default;
};

// A window rectangle; right and bottom lie just outside it (right = left + width).
struct PlacementRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PlacementRect&) const = default;
};

// A window's state by the show-command numbers the settings file stores.
enum class WindowShowState { Normal = 1, Minimized = 2, Maximized = 3 };

// Where a window is and how it shows, in the terms the settings file keeps: flags, show state,
// the positions of the minimised icon and of the maximised window, and the rectangle of the
// window (frame included) in its normal state, in screen pixels.
struct WindowPlacement {
    static constexpr int kRestoreToMaximized = 2; // a minimised window comes back maximised

    int flags = 0;
    WindowShowState showState = WindowShowState::Normal;
    PlacementPoint minPosition;
    PlacementPoint maxPosition;
    PlacementRect normalPosition;

    bool operator==(const WindowPlacement&) const = default;
};

// The screen a window is on: its size in pixels and its logical pixels per inch.
struct ScreenFacts {
    int width = 0;
    int height = 0;
    int pixelsPerInch = 96;
};

} // namespace quillmere
