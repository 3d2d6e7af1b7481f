/*
 * Scales a 96-DPI figure to the widget's vertical logical DPI, rounding: 10 at 144 DPI gives 15.
 */
#include "Scaling.h"

#include <QWidget>
#include <QtMath>

namespace quillmere {

int ScaledPixels(const QWidget& widget, int pixels)
{
    return qRound(pixels * widget.logicalDpiY() / 96.0);
}

} // namespace quillmere
