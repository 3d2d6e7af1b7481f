#pragma once

class QWidget;

namespace quillmere {

// The windows' layouts give their figures at 96 pixels per inch. A desktop set for larger text
// (a logical DPI of 120 or 144) gets every figure of a window grown by the same factor, so that
// controls keep their places relative to each other and to the text they show.
int ScaledPixels(const QWidget& widget, int pixels);

} // namespace quillmere
