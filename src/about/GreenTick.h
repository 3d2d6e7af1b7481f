#pragma once

#include <QPixmap>

namespace quillmere {

// The About dialog's OK glyph: a 16 by 16 green tick (bright green body, dark green shading, white
// highlight, black outline) on a background drawn transparent.
QPixmap GreenTick();

} // namespace quillmere
