#pragma once

#include "MarkupText.h"

#include <QColor>

class QPalette;

namespace quillmere {

// A label colour on the screen: plain colours by their red, green and blue bytes, system colours
// (0xFF000000 plus an index) by the widget's palette, so that the button face and its shadow and
// highlight follow the desktop's theme.
QColor ToQColor(TColor color, const QPalette& palette);

} // namespace quillmere
