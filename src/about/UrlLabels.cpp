/*
 * Runs a clickable link label that shows its state by font colour and opens its URL, or its
 * caption when the URL is empty, through the Desktop it is given. FontChanged records the shown
 * colour as the unvisited or visited colour unless hovering is on or a press is under way; press,
 * release, enter and leave switch between the stored colours.
 */
#include "UrlLabels.h"

#include "Desktop.h"
#include "HandCursors.h"

#include <QMouseEvent>

namespace quillmere {

TUrlLabel::TUrlLabel(Desktop& desktop, QWidget* parent)
    : TStyledLabel(parent)
    , m_desktop(desktop)
{
    setCursor(ScreenCursor(QM_HANDPOINT));
    SetFontColor(clBlue);
    SetUnderline(true);
}

void TUrlLabel::SetUnvisitedColor(TColor color)
{
    if (color == m_unvisitedColor)
        return;
    if (m_visited)
        m_unvisitedColor = color;
    else
        SetFontColor(color); // stored by the font-change rule
}

void TUrlLabel::SetVisitedColor(TColor color)
{
    if (color == m_visitedColor)
        return;
    if (!m_visited)
        m_visitedColor = color;
    else
        SetFontColor(color);
}

void TUrlLabel::SetHoveredColor(TColor color)
{
    m_hoveredColor = color;
}

void TUrlLabel::SetCanHover(bool canHover)
{
    m_canHover = canHover;
    SetUnderline(!canHover);
}

void TUrlLabel::SetUnderline(bool underline)
{
    QFont changed = font();
    changed.setUnderline(underline);
    setFont(changed);
}

void TUrlLabel::mousePressEvent(QMouseEvent* event)
{
    TStyledLabel::mousePressEvent(event);
    event->accept(); // the label takes the press, so the release comes back to it
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    // m_pressed is set first, so FontChanged keeps the activated colour out of the stored state
    // colours.
    SetFontColor(m_activatedColor);
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* event)
{
    TStyledLabel::mouseReleaseEvent(event);
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // The edges count as inside: a release at x == width is still on the label.
    const bool outside = at.x() < 0 || at.y() < 0 || at.y() > height() || at.x() > width();
    // A release off the label cancels: the colour returns to the state colour and the link is
    // neither opened nor marked visited.
    if (outside) {
        SetFontColor(m_visited ? m_visitedColor : m_unvisitedColor);
    } else if (m_pressed) {
        m_visited = true;
        SetFontColor(m_canHover ? m_hoveredColor : m_visitedColor);
        const QString target = m_url.isEmpty() ? Caption() : m_url;
        if (!target.isEmpty())
            m_desktop.OpenLink(target);
    }
    // Cleared only after the colour change above, so FontChanged does not record the hovered
    // colour as the visited one.
    m_pressed = false;
}

void TUrlLabel::MouseEnter()
{
    TStyledLabel::MouseEnter();
    // With hovering on, the underline shows only while the mouse is over the label, since
    // SetCanHover took it away.
    if (m_canHover)
        SetUnderline(true);
    // Coming back over the label with the button still down shows the activated colour again.
    if (m_pressed)
        SetFontColor(m_activatedColor);
    else if (m_canHover)
        SetFontColor(m_hoveredColor);
}

void TUrlLabel::MouseLeave()
{
    TStyledLabel::MouseLeave();
    if (m_canHover)
        SetUnderline(false);
    SetFontColor(m_visited ? m_visitedColor : m_unvisitedColor);
}

void TUrlLabel::FontChanged()
{
    TStyledLabel::FontChanged();
    if (m_canHover || m_pressed)
        return;
    if (m_visited)
        m_visitedColor = FontColor();
    else
        m_unvisitedColor = FontColor();
}

} // namespace quillmere
