/*
 * Holds the shared state of the custom labels. Each setter returns early on an unchanged value.
 * Otherwise it stores the value and then re-measures, repaints or both, depending on whether the
 * change can alter the text extent. Measuring happens only while AutoSize is on: Qt font metrics
 * are run with TextFlags, and SetMeasuredSize keeps the right edge of right-justified labels
 * fixed. Widget events are turned into the overridable hooks: a font change becomes FontChanged,
 * enabling repaints, and enter and leave call MouseEnter and MouseLeave.
 */
#include "CustomLabel.h"

#include <QEvent>
#include <QFontMetrics>

namespace quillmere {

TCustomLabel::TCustomLabel(QWidget* parent)
    : QWidget(parent)
{
    // This size holds only until the first caption, because AutoSize starts on and SetCaption
    // re-measures.
    resize(65, 17);
}

void TCustomLabel::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    AdjustBounds();
    update();
}

void TCustomLabel::SetFontColor(TColor color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    // A colour change goes through FontChanged, so derived labels that hook font changes also see
    // colour changes.
    FontChanged();
}

void TCustomLabel::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TCustomLabel::SetTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    update();
}

void TCustomLabel::SetAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void TCustomLabel::SetAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    // Turning AutoSize off keeps the current size, because AdjustBounds returns at once.
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool wordWrap)
{
    if (wordWrap == m_wordWrap)
        return;
    m_wordWrap = wordWrap;
    AdjustBounds();
    update();
}

void TCustomLabel::SetShowAccelChar(bool show)
{
    if (show == m_showAccelChar)
        return;
    m_showAccelChar = show;
    AdjustBounds();
    update();
}

int TCustomLabel::TextFlags() const
{
    int flags = Qt::TextExpandTabs | Qt::AlignTop;
    switch (m_alignment) {
    case TAlignment::taLeftJustify:
        flags |= Qt::AlignLeft;
        break;
    case TAlignment::taRightJustify:
        flags |= Qt::AlignRight;
        break;
    case TAlignment::taCenter:
        flags |= Qt::AlignHCenter;
        break;
    }
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    if (m_showAccelChar)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

void TCustomLabel::AdjustBounds()
{
    if (!m_autoSize)
        return;
    const QFontMetrics metrics(font(), this);
    // Without wrap the room is practically unlimited, so only explicit line breaks split the text;
    // with wrap, the current width bounds each line.
    const int room = m_wordWrap ? width() : 1 << 20;
    const QRect extent = metrics.boundingRect(
        QRect(0, 0, room, 1 << 20), TextFlags() & ~(Qt::AlignRight | Qt::AlignHCenter), m_caption);
    // The height never falls below one line, so an empty caption still has one line of height
    // while its width can drop to 0.
    SetMeasuredSize(extent.width(), std::max(extent.height(), metrics.height()));
}

void TCustomLabel::SetMeasuredSize(int width, int height)
{
    // Example: at x 100 with width 80, a new width of 50 gives left 130, which keeps the right
    // edge at 180.
    const int left = m_alignment == TAlignment::taRightJustify ? x() + this->width() - width : x();
    setGeometry(left, y(), width, height);
}

void TCustomLabel::FontChanged()
{
    AdjustBounds();
    update();
}

void TCustomLabel::changeEvent(QEvent* event)
{
    // The base handler runs first, so font() already holds the new font when FontChanged measures
    // with it.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FontChanged();
    else if (event->type() == QEvent::EnabledChange)
        update();
}

void TCustomLabel::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    MouseEnter();
}

void TCustomLabel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    MouseLeave();
}

} // namespace quillmere
