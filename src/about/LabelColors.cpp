#include "LabelColors.h"

#include <QPalette>

namespace quillmere {

namespace {

constexpr TColor kSystemColor = 0xFF000000;

QColor SystemColor(std::uint32_t index, const QPalette& palette)
{
    switch (index) {
    case 4: // menu
    case 15: // button face
    case 30: // menu bar
        return palette.color(QPalette::Button);
    case 5: // window
        return palette.color(QPalette::Base);
    case 7: // menu text
    case 8: // window text
        return palette.color(QPalette::WindowText);
    case 13: // highlight
    case 29: // menu highlight
        return palette.color(QPalette::Highlight);
    case 14: // highlight text
        return palette.color(QPalette::HighlightedText);
    case 16: // button shadow
        return palette.color(QPalette::Dark);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 20: // button highlight
        return palette.color(QPalette::Light);
    case 21: // dark 3-D shadow
        return palette.color(QPalette::Shadow);
    case 22: // 3-D light
        return palette.color(QPalette::Midlight);
    case 23: // hint text
        return palette.color(QPalette::ToolTipText);
    case 24: // hint background
        return palette.color(QPalette::ToolTipBase);
    case 26: // hot light
        return palette.color(QPalette::Link);
    default:
        return palette.color(QPalette::Window);
    }
}

} // namespace

QColor ToQColor(TColor color, const QPalette& palette)
{
    if ((color & kSystemColor) == kSystemColor)
        return SystemColor(color & 0xFFu, palette);
    // Any other high byte (clNone, clDefault) is dropped, as the screen does with it.
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
        static_cast<int>((color >> 16) & 0xFFu));
}

} // namespace quillmere
