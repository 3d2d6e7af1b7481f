/*
 * Connects the markup routine to Qt. QtMarkupMetrics answers the routine's width and height
 * questions from cached QFontMetrics, PaintMarkup draws the runs and rules the routine returns,
 * and TCustomHtmlLabel drives both. Each paint, hit test and auto-size builds fresh metrics on the
 * label's font and paint device, works out the text rectangle from the layout, then walks the
 * whole caption again. Hovering and clicking pass the mouse position into that same walk, so the
 * link painted red and the link a click finds come from one computation. A released link goes to
 * the desktop when openable and always to OnHyperLinkClick.
 */
#include "HtmlControls.h"

#include "Desktop.h"
#include "LabelColors.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillmere {

namespace {

QString ToQString(std::u16string_view text)
{
    // QChar and char16_t are both 16-bit UTF-16 units, which is what lets the buffer be read as
    // QChars.
    return QString(
        reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string ToMarkup(const QString& text)
{
    return text.toStdU16String();
}

// Only web and mail links go to the desktop; any other target only reaches OnHyperLinkClick.
bool Openable(const QString& target)
{
    return target.contains(QStringLiteral("://"))
        || target.toUpper().contains(QStringLiteral("MAILTO:"));
}

} // namespace

QtMarkupMetrics::QtMarkupMetrics(const QFont& typeface, const QPaintDevice* device)
    : m_typeface(typeface)
    , m_device(device)
{
}

QFont QtMarkupMetrics::Font(const MarkupFont& font) const
{
    // Only size and the four styles come from the markup font; family and every other property
    // stay the label's.
    QFont result = m_typeface;
    result.setPointSize(font.pointSize);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeOut);
    return result;
}

const QFontMetrics& QtMarkupMetrics::Metrics(const MarkupFont& font) const
{
    // The key holds every field Font copies, so markup fonts that make the same QFont share one
    // entry, and the returned reference survives later inserts because map nodes never move.
    const auto key
        = std::make_tuple(font.pointSize, font.bold, font.italic, font.underline, font.strikeOut);
    auto found = m_cache.find(key);
    if (found == m_cache.end())
        found = m_cache.emplace(key, QFontMetrics(Font(font), m_device)).first;
    return found->second;
}

int QtMarkupMetrics::TextWidth(const MarkupFont& font, std::u16string_view text) const
{
    return Metrics(font).horizontalAdvance(ToQString(text));
}

int QtMarkupMetrics::LineHeight(const MarkupFont& font) const
{
    return Metrics(font).height();
}

int QtMarkupMetrics::Ascent(const MarkupFont& font) const
{
    return Metrics(font).ascent();
}

void PaintMarkup(QPainter& painter, const QtMarkupMetrics& metrics, const MarkupOutput& output,
    const QPalette& palette)
{
    for (const MarkupRun& run : output.runs) {
        const QString text = ToQString(run.text);
        painter.setFont(metrics.Font(run.font));
        if (run.opaque)
            painter.fillRect(QRect(run.x, run.y, metrics.TextWidth(run.font, run.text),
                                 metrics.LineHeight(run.font)),
                ToQColor(run.background, palette));
        painter.setPen(ToQColor(run.color, palette));
        // Runs carry their line's top, while drawText takes the baseline, so the ascent is added.
        painter.drawText(QPoint(run.x, run.y + metrics.Ascent(run.font)), text);
    }
    // Rules come after all runs, so they lie over any text they cross.
    for (const MarkupRule& rule : output.rules) {
        painter.setPen(
            QPen(ToQColor(rule.color, palette), rule.penWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(rule.left, rule.y, rule.right, rule.y);
    }
}

TCustomHtmlLabel::TCustomHtmlLabel(Desktop& desktop, QWidget* parent)
    : TCustomLabel(parent)
    , m_desktop(desktop)
{
    // Without tracking, move events arrive only while a button is held, and the hover cursor and
    // red link would not follow the pointer.
    setMouseTracking(true);
}

void TCustomHtmlLabel::SetLayout(TTextLayout layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    update();
}

MarkupCanvas TCustomHtmlLabel::Canvas(TColor fontColor, bool clearStyle) const
{
    MarkupCanvas canvas;
    const QFont& current = font();
    // A font set in pixels reports point size -1 and is converted at 72 points per inch, e.g. 16
    // px at 96 dpi gives 12 pt; the max keeps a zero DPI from dividing by zero.
    canvas.font.pointSize = current.pointSize() > 0
        ? current.pointSize()
        : qRound(current.pixelSize() * 72.0 / std::max(1, logicalDpiY()));
    // Walk passes clearStyle true, so drawing and hit testing start with every style off and take
    // styles only from tags, while TextRect and AdjustBounds measure with the font's own styles.
    if (!clearStyle) {
        canvas.font.bold = current.bold();
        canvas.font.italic = current.italic();
        canvas.font.underline = current.underline();
        canvas.font.strikeOut = current.strikeOut();
    }
    canvas.fontColor = fontColor;
    canvas.brushColor = Color();
    canvas.brushClear = Transparent();
    return canvas;
}

MarkupRect TCustomHtmlLabel::TextRect(const QtMarkupMetrics& metrics) const
{
    MarkupRect area { 0, 0, width(), height() };
    if (m_layout == TTextLayout::tlTop)
        return area;
    const int textHeight = MarkupHeight(metrics, Canvas(FontColor(), false), ToMarkup(Caption()));
    // With the rectangle's top at 0, a 100-high label and 30-high text give a top of 35 when
    // centred and 70 at the bottom; text taller than the label gives a negative top.
    area.top = m_layout == TTextLayout::tlCenter ? (area.bottom - area.top - textHeight) / 2
                                                 : area.bottom - textHeight;
    return area;
}

MarkupOutput TCustomHtmlLabel::Walk(
    const QtMarkupMetrics& metrics, const MarkupRequest& request, TColor fontColor) const
{
    return DrawMarkup(metrics, Canvas(fontColor, true), ToMarkup(Caption()), request);
}

std::optional<QString> TCustomHtmlLabel::LinkAt(const QPoint& point) const
{
    // Fresh metrics each call, so the font-metrics cache lasts only for this one walk.
    const QtMarkupMetrics metrics(font(), this);
    MarkupRequest request;
    request.rect = TextRect(metrics);
    // The walk hit-tests only when a coordinate is positive, so a point at (0, 0) never finds a
    // link.
    request.mouseX = point.x();
    request.mouseY = point.y();
    const MarkupOutput output = Walk(metrics, request, FontColor());
    if (!output.linkFound)
        return std::nullopt;
    return ToQString(output.linkTarget);
}

void TCustomHtmlLabel::AdjustBounds()
{
    if (!AutoSize())
        return;
    const QtMarkupMetrics metrics(font(), this);
    const MarkupCanvas canvas = Canvas(FontColor(), false);
    const std::u16string text = ToMarkup(Caption());
    // Width and height are measured with the same canvas; MarkupHeight adds one pixel to its
    // measure.
    SetMeasuredSize(MarkupWidth(metrics, canvas, text), MarkupHeight(metrics, canvas, text));
}

void TCustomHtmlLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // An opaque label fills the whole widget in its colour before any text goes on top.
    if (!Transparent())
        painter.fillRect(rect(), ToQColor(Color(), palette()));
    const QtMarkupMetrics metrics(font(), this);
    MarkupRequest request;
    request.rect = TextRect(metrics);
    if (isEnabled()) {
        // The hovered link is drawn as the hit test at the pointer draws it: red from the hovered
        // run to the link's end.
        if (m_pointer) {
            request.mouseX = m_pointer->x();
            request.mouseY = m_pointer->y();
        }
        PaintMarkup(painter, metrics, Walk(metrics, request, FontColor()), palette());
        return;
    }
    // Disabled turns off tag colours, link blue and the hover red, and gives rules the font
    // colour.
    request.disabled = true;
    MarkupRequest embossed = request;
    embossed.rect.left += 1;
    embossed.rect.top += 1;
    embossed.rect.right += 1;
    embossed.rect.bottom += 1;
    // The highlight copy, one pixel down and right, goes first so the shadow pass at the true
    // position covers all but its lower-right edge.
    PaintMarkup(painter, metrics, Walk(metrics, embossed, clBtnHighlight), palette());
    PaintMarkup(painter, metrics, Walk(metrics, request, clBtnShadow), palette());
}

void TCustomHtmlLabel::mouseMoveEvent(QMouseEvent* event)
{
    TCustomLabel::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    // Every move walks the caption once here for the cursor and again in the repaint that update
    // schedules.
    setCursor(LinkAt(at) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_pointer = at;
    update();
}

void TCustomHtmlLabel::mousePressEvent(QMouseEvent* event)
{
    TCustomLabel::mousePressEvent(event);
    event->accept(); // the label takes the press, so the release comes back to it
}

void TCustomHtmlLabel::mouseReleaseEvent(QMouseEvent* event)
{
    TCustomLabel::mouseReleaseEvent(event);
    event->accept();
    // Any button counts, and the link is looked up where the release happens, not where the press
    // was.
    const std::optional<QString> link = LinkAt(event->position().toPoint());
    if (!link)
        return;
    // An openable link opens on the desktop first; the callback still hears of it afterwards.
    if (Openable(*link))
        m_desktop.OpenLink(*link);
    if (OnHyperLinkClick)
        OnHyperLinkClick(*this, *link);
}

void TCustomHtmlLabel::MouseLeave()
{
    // With no pointer stored, the next paint does no hit test, so no link stays red after the
    // mouse leaves.
    m_pointer.reset();
    update();
}

} // namespace quillmere
