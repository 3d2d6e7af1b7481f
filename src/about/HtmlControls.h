#pragma once

#include "CustomLabel.h"
#include "MarkupDrawing.h"

#include <QFont>
#include <QPoint>
#include <functional>
#include <map>
#include <optional>

class QPainter;

namespace quillmere {

class Desktop;

// The markup routine's measures in Qt fonts: the label's typeface at the markup's sizes and
// styles, on the label's paint device (so at its dots per inch).
class QtMarkupMetrics final : public MarkupMetrics {
public:
    QtMarkupMetrics(const QFont& typeface, const QPaintDevice* device);

    QFont Font(const MarkupFont& font) const;
    int TextWidth(const MarkupFont& font, std::u16string_view text) const override;
    int LineHeight(const MarkupFont& font) const override;
    int Ascent(const MarkupFont& font) const;

private:
    const QFontMetrics& Metrics(const MarkupFont& font) const;

    QFont m_typeface;
    const QPaintDevice* m_device;
    mutable std::map<std::tuple<int, bool, bool, bool, bool>, QFontMetrics> m_cache;
};

// Paints what the markup routine laid out: the runs (opaque ones on their background) and the
// rules.
void PaintMarkup(QPainter& painter, const QtMarkupMetrics& metrics, const MarkupOutput& output,
    const QPalette& palette);

// A label whose caption is markup (bold, italic, underline, strike-out, font colour, background
// and size, links, alignment, indent, rules, line breaks, a few entities). Lines break only at
// line-break and rule tags; word wrap and the horizontal alignment do not place anything (right
// justification only keeps the right edge when auto-sizing). The font's own style is ignored:
// styles come from tags. Over a link the cursor is the hand and the link turns red from the
// hovered run to its end; releasing any button over a link whose target holds "://" or
// "mailto:" (any case) opens it through the desktop, and OnHyperLinkClick hears of every link
// released on.
class TCustomHtmlLabel : public TCustomLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TCustomHtmlLabel)
public:
    using THyperLinkClick = std::function<void(TCustomHtmlLabel& sender, const QString& linkName)>;

    explicit TCustomHtmlLabel(Desktop& desktop, QWidget* parent = nullptr);

    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout layout);

    // The link under a point of the label, if any.
    std::optional<QString> LinkAt(const QPoint& point) const;

    THyperLinkClick OnHyperLinkClick;

protected:
    void AdjustBounds() override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void MouseLeave() override;

private:
    MarkupCanvas Canvas(TColor fontColor, bool clearStyle) const;
    MarkupRect TextRect(const QtMarkupMetrics& metrics) const;
    MarkupOutput Walk(
        const QtMarkupMetrics& metrics, const MarkupRequest& request, TColor fontColor) const;

    Desktop& m_desktop;
    TTextLayout m_layout = TTextLayout::tlTop;
    std::optional<QPoint> m_pointer; // where the mouse rests over the label, for the hover colour
};

class THtmlLabel final : public TCustomHtmlLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(THtmlLabel)
public:
    using TCustomHtmlLabel::TCustomHtmlLabel;
};

} // namespace quillmere
