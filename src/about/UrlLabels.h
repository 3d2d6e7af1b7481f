#pragma once

#include "StyledLabels.h"

namespace quillmere {

class Desktop;

// A styled label that is a hyperlink: blue and underlined until clicked, red while the left button
// holds it, navy once a click opened its link, and with CanHover white and underlined only while
// the mouse is over it. A completed click opens `URL`, or the caption when `URL` is empty,
// through the desktop. Releasing the button on the label's right or bottom edge still counts as a
// click; one pixel outside it only restores the colour. The visited state lives as long as the
// label.
class TUrlLabel : public TStyledLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TUrlLabel)
public:
    TUrlLabel(Desktop& desktop, QWidget* parent = nullptr);

    QString URL() const { return m_url; }
    void SetURL(const QString& url) { m_url = url; }
    TColor UnvisitedColor() const { return m_unvisitedColor; }
    void SetUnvisitedColor(TColor color);
    TColor ActivatedColor() const { return m_activatedColor; }
    void SetActivatedColor(TColor color) { m_activatedColor = color; }
    TColor VisitedColor() const { return m_visitedColor; }
    void SetVisitedColor(TColor color);
    TColor HoveredColor() const { return m_hoveredColor; }
    void SetHoveredColor(TColor color);
    bool CanHover() const { return m_canHover; }
    void SetCanHover(bool canHover);

    bool Visited() const { return m_visited; }
    bool Pressed() const { return m_pressed; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void FontChanged() override;

private:
    void SetUnderline(bool underline);

    Desktop& m_desktop;
    QString m_url;
    TColor m_unvisitedColor = clBlue;
    TColor m_activatedColor = clRed;
    TColor m_visitedColor = clNavy;
    TColor m_hoveredColor = clWhite;
    bool m_canHover = false;
    bool m_visited = false;
    bool m_pressed = false;
};

} // namespace quillmere
