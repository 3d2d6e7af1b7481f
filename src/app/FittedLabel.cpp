#include "FittedLabel.h"

#include <QPainter>
#include <algorithm>

namespace quillmere {

FittedLabel::FittedLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}

QFont FittedLabel::FittedFont() const
{
    QFont fitted = font();
    const int room = contentsRect().width();
    const int natural = QFontMetrics(fitted, this).horizontalAdvance(text());
    if (natural <= room || natural == 0)
        return fitted;
    // Glyph widths do not shrink exactly in proportion (hinting), so the first guess is checked
    // and narrowed further while the text still does not fit.
    int stretch = std::max<int>(kNarrowestStretch, 100 * room / natural);
    for (;; --stretch) {
        fitted.setStretch(stretch);
        if (stretch <= kNarrowestStretch
            || QFontMetrics(fitted, this).horizontalAdvance(text()) <= room)
            return fitted;
    }
}

void FittedLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setFont(FittedFont());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, text());
}

} // namespace quillmere
