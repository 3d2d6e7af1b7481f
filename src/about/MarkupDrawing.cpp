#include "MarkupDrawing.h"

#include <algorithm>
#include <limits>

namespace quillmere {

namespace {

// Positions are kept wide so that no caption can make them overflow; they are narrowed, with a
// bound, only where they leave the routine.
using Pos = long long;

enum class Alignment { Left, Center, Right };

int Narrow(Pos value)
{
    constexpr Pos kBound = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::clamp(value, -kBound, kBound));
}

// What the tags change as the text flows, from the start of the caption to its end.
struct Flow {
    MarkupFont font;
    TColor fontColor = clBlack;
    TColor brushColor = clWhite;
    bool transparent = true; // text runs make the brush clear before they are drawn
    bool brushClear = true; // a clear brush leaves the background behind a run alone
    Alignment alignment = Alignment::Left;
    bool inLink = false;
    MarkupFont linkFont; // the font and colour before the link, which its closing tag restores
    TColor linkColor = clBlack;
    TColor fontTagColor = clBlack; // the colours before the last font tag, for its closing tag
    TColor fontTagBrush = clWhite;
    TColor penColor = clBlack;
    int penWidth = 1;
    Pos x = 0; // the x position of the next run, from the rectangle's left
    Pos top = 0; // the top of the current line
};

class MarkupWalker {
public:
    MarkupWalker(const MarkupMetrics& metrics, const MarkupRequest& request, int startPointSize)
        : m_metrics(metrics)
        , m_request(request)
        , m_mode(request.mode)
        , m_plainColors(request.selected || request.disabled)
        , m_startPointSize(startPointSize)
    {
    }

    Flow& State() { return m_flow; }

    // Walks one line of the prepared caption.
    void WalkLine(std::u16string_view line, bool lastLine)
    {
        m_line = line;
        m_lineStart = m_flow;
        m_restWidths.clear();
        m_alignTagsSeen = 0;
        m_noCloseFrom = std::u16string_view::npos;
        m_flow.x = LineOffset(0);

        std::u16string pending;
        std::size_t at = 0;
        while (at < line.size()) {
            const std::size_t open = std::min(line.find(u'<', at), line.size());
            pending = ReplaceNoCase(
                ReplaceNoCase(line.substr(at, open - at), u"&lt;", u"<"), u"&gt;", u">");
            at = open;
            if (at == line.size())
                break;
            DrawRun(pending);
            pending.clear();
            // A "<" without a ">" after it on its line becomes an empty tag and disappears.
            std::size_t close = std::u16string_view::npos;
            if (m_noCloseFrom == std::u16string_view::npos || at < m_noCloseFrom) {
                close = line.find(u'>', at + 1);
                if (close == std::u16string_view::npos)
                    m_noCloseFrom = at;
            }
            std::u16string_view tag;
            if (close == std::u16string_view::npos) {
                at += 1;
            } else {
                tag = line.substr(at + 1, close - at - 1);
                at = close + 1;
            }
            HandleTag(tag, lastLine, at < line.size());
        }
        DrawRun(pending);
        if (!lastLine)
            NewLine();
    }

    MarkupOutput Finish()
    {
        if (m_mode == MarkupMode::MeasureHeight)
            m_measure = m_flow.top + m_metrics.LineHeight(m_flow.font);
        else
            m_measure = std::max(m_measure, m_flow.x);
        m_output.measure = Narrow(m_measure);
        return std::move(m_output);
    }

private:
    // Measures the rest of a line without drawing: the walker then records, per stretch of the
    // line between alignment tags, the widest x it reached where the routine takes a measure.
    void MeasureOnly(std::vector<Pos>* stretches)
    {
        m_mode = MarkupMode::MeasureWidth;
        m_stretches = stretches;
    }

    void HandleTag(std::u16string_view tag, bool lastLine, bool anythingFollows)
    {
        const std::u16string upper = UpperAscii(tag);
        const auto startsWith = [&](std::u16string_view prefix) {
            return std::u16string_view(upper).substr(0, prefix.size()) == prefix;
        };
        if (startsWith(u"AL"))
            AlignmentTag(upper);
        else if (startsWith(u"A"))
            LinkTag(tag, upper);
        else if (startsWith(u"/A"))
            EndLink();
        else if (startsWith(u"B") || startsWith(u"/B"))
            m_flow.font.bold = upper.front() != u'/';
        else if (startsWith(u"IN"))
            IndentTag(tag);
        else if (startsWith(u"I") || startsWith(u"/I"))
            m_flow.font.italic = upper.front() != u'/';
        else if (startsWith(u"U") || startsWith(u"/U"))
            m_flow.font.underline = upper.front() != u'/';
        else if (startsWith(u"S") || startsWith(u"/S"))
            m_flow.font.strikeOut = upper.front() != u'/';
        else if (startsWith(u"F"))
            FontTag(upper);
        else if (startsWith(u"/F"))
            EndFont();
        else if (startsWith(u"HR"))
            RuleTag(upper, lastLine, anythingFollows);
    }

    void AlignmentTag(const std::u16string& upper)
    {
        if (upper.find(u"CENTER") != std::u16string::npos)
            m_flow.alignment = Alignment::Center;
        else if (upper.find(u"RIGHT") != std::u16string::npos)
            m_flow.alignment = Alignment::Right;
        else
            m_flow.alignment = Alignment::Left;
        m_flow.x = 0;
        ++m_alignTagsSeen;
        if (m_stretches)
            m_stretches->push_back(0);
        else if (m_mode == MarkupMode::Show)
            m_flow.x = LineOffset(m_alignTagsSeen);
    }

    void LinkTag(std::u16string_view tag, const std::u16string& upper)
    {
        if (upper.find(u"HREF") == std::u16string::npos)
            return;
        m_flow.inLink = true;
        if (!m_stretches)
            m_linkTarget = AttributeValue(tag, u"HREF");
        m_flow.linkFont = m_flow.font;
        m_flow.linkColor = m_flow.fontColor;
        if (!m_plainColors)
            m_flow.fontColor = clBlue;
    }

    void EndLink()
    {
        m_flow.inLink = false;
        m_flow.font = m_flow.linkFont;
        m_flow.fontColor = m_flow.linkColor;
    }

    void IndentTag(std::u16string_view tag)
    {
        // An indent that is no number is ignored rather than raised out of painting.
        if (const auto indent = MarkupInteger(AttributeValue(tag, u"IND")))
            m_flow.x = std::clamp<Pos>(*indent, -kMarkupLargestIndent, kMarkupLargestIndent);
    }

    void FontTag(const std::u16string& upper)
    {
        if (m_plainColors)
            return;
        // A colour that does not convert makes the whole tag ignored rather than raising an error
        // out of painting.
        std::optional<TColor> color;
        if (HasAttribute(upper, u"COLOR")) {
            color = MarkupColorValue(AttributeValue(upper, u"COLOR"));
            if (!color)
                return;
        }
        std::optional<TColor> background;
        bool clearBackground = false;
        if (HasAttribute(upper, u"BGCOLOR")) {
            const std::u16string value = AttributeValue(upper, u"BGCOLOR");
            clearBackground = value == u"CLNONE";
            if (!clearBackground) {
                background = MarkupColorValue(value);
                if (!background)
                    return;
            }
        }
        m_flow.fontTagColor = m_flow.fontColor;
        m_flow.fontTagBrush = m_flow.brushColor;
        if (color)
            m_flow.fontColor = *color;
        if (clearBackground)
            m_flow.transparent = true;
        if (background) {
            m_flow.brushColor = *background;
            m_flow.brushClear = false; // a brush given a colour is solid
            m_flow.transparent = false;
        }
        if (HasAttribute(upper, u"SIZE")) {
            const Pos factor = MarkupInteger(AttributeValue(upper, u"SIZE")).value_or(2);
            m_flow.font.pointSize = static_cast<int>(
                std::clamp<Pos>(factor * m_flow.font.pointSize / 2, 1, kMarkupLargestPointSize));
        }
    }

    void EndFont()
    {
        if (m_plainColors)
            return;
        m_flow.fontColor = m_flow.fontTagColor;
        m_flow.brushColor = m_flow.fontTagBrush;
        m_flow.brushClear = false;
        m_flow.font.pointSize = m_startPointSize;
        m_flow.transparent = true;
    }

    void RuleTag(const std::u16string& upper, bool lastLine, bool anythingFollows)
    {
        if (m_request.disabled)
            m_flow.penColor = m_flow.fontColor;
        const int before = m_flow.penWidth;
        // A negative width leaves the pen as it is, as pens do.
        const std::int32_t width = MarkupInteger(AttributeValue(upper, u"SIZE")).value_or(1);
        if (width >= 0)
            m_flow.penWidth = std::min(width, kMarkupWidestRule);
        const Pos lineHeight = m_metrics.LineHeight(m_flow.font);
        if (m_mode == MarkupMode::Show && !m_stretches)
            m_output.rules.push_back({ m_request.rect.left, m_request.rect.right,
                Narrow(m_flow.top + lineHeight), m_flow.penWidth, m_flow.penColor });
        m_flow.top += m_flow.penWidth + 1;
        m_flow.penWidth = before;
        if (!lastLine || anythingFollows)
            NewLine();
    }

    void DrawRun(const std::u16string& text)
    {
        const Pos x = m_request.rect.left + m_flow.x;
        const Pos width = text.empty() ? 0 : m_metrics.TextWidth(m_flow.font, text);
        if (!m_stretches && m_flow.inLink && !m_output.linkFound
            && (m_request.mouseX > 0 || m_request.mouseY > 0)) {
            const Pos height = m_metrics.LineHeight(m_flow.font);
            const Pos mouseX = m_request.mouseX;
            const Pos mouseY = m_request.mouseY;
            if (m_flow.top <= mouseY && mouseY <= m_flow.top + height && x <= mouseX
                && mouseX <= x + width) {
                m_output.linkFound = true;
                m_output.linkTarget = m_linkTarget;
                m_flow.fontColor = clRed; // until the link's closing tag
            }
        }
        if (m_mode == MarkupMode::Show) {
            if (m_flow.transparent)
                m_flow.brushClear = true;
            if (!text.empty())
                m_output.runs.push_back({ Narrow(x), Narrow(m_flow.top), text, m_flow.font,
                    m_flow.fontColor, !m_flow.brushClear, m_flow.brushColor });
        }
        m_flow.x += width;
    }

    void NewLine()
    {
        m_measure = std::max(m_measure, m_flow.x);
        if (m_stretches)
            m_stretches->back() = std::max(m_stretches->back(), m_flow.x);
        m_flow.x = 0;
        m_flow.top += m_metrics.LineHeight(m_flow.font);
    }

    // Where the line's text starts for the current alignment: `alignTag` 0 is the whole line,
    // n the rest of the line from its n-th alignment tag on.
    Pos LineOffset(std::size_t alignTag)
    {
        if (m_stretches || m_flow.alignment == Alignment::Left)
            return 0;
        const Pos width = RestWidth(alignTag);
        const Pos right = m_request.rect.right;
        const Pos offset
            = m_flow.alignment == Alignment::Right ? right - width : (right - width) / 2;
        return std::max<Pos>(offset, 0);
    }

    // The width of the line from an alignment tag on, measured once per line with the fonts the
    // line is drawn in. An alignment tag starts x afresh without taking a measure, so the width
    // from a tag on is the widest of the stretches from that tag to the line's end.
    Pos RestWidth(std::size_t alignTag)
    {
        if (m_restWidths.empty()) {
            std::vector<Pos> stretches { 0 };
            MarkupWalker measure(m_metrics, m_request, m_startPointSize);
            measure.MeasureOnly(&stretches);
            measure.m_flow = m_lineStart;
            measure.m_flow.x = 0;
            measure.WalkLine(m_line, true);
            stretches.back() = std::max(stretches.back(), measure.m_flow.x);
            m_restWidths.assign(stretches.size(), 0);
            Pos widest = 0;
            for (std::size_t i = stretches.size(); i-- > 0;)
                m_restWidths[i] = widest = std::max(widest, stretches[i]);
        }
        return alignTag < m_restWidths.size() ? m_restWidths[alignTag] : 0;
    }

    const MarkupMetrics& m_metrics;
    const MarkupRequest& m_request;
    MarkupMode m_mode;
    bool m_plainColors;
    int m_startPointSize;
    Flow m_flow;
    std::u16string m_linkTarget;
    Pos m_measure = 0;
    MarkupOutput m_output;

    std::vector<Pos>* m_stretches = nullptr; // set while only measuring a line
    std::u16string_view m_line;
    Flow m_lineStart;
    std::vector<Pos> m_restWidths;
    std::size_t m_alignTagsSeen = 0;
    std::size_t m_noCloseFrom = std::u16string_view::npos; // no ">" on the line from here on
};

} // namespace

MarkupOutput DrawMarkup(const MarkupMetrics& metrics, const MarkupCanvas& canvas,
    std::u16string_view caption, const MarkupRequest& request)
{
    MarkupWalker walker(metrics, request, canvas.font.pointSize);
    Flow& flow = walker.State();
    flow.font = canvas.font;
    flow.linkFont = canvas.font;
    flow.fontColor = flow.linkColor = flow.fontTagColor = canvas.fontColor;
    flow.brushColor = flow.fontTagBrush = canvas.brushColor;
    flow.transparent = canvas.brushClear && !request.selected && !request.disabled;
    flow.brushClear = canvas.brushClear;
    flow.penColor = canvas.penColor;
    flow.penWidth = canvas.penWidth;
    flow.top = request.rect.top;

    const std::vector<std::u16string> lines = MarkupLines(caption);
    for (std::size_t i = 0; i < lines.size(); ++i)
        walker.WalkLine(lines[i], i + 1 == lines.size());
    return walker.Finish();
}

int MarkupWidth(const MarkupMetrics& metrics, const MarkupCanvas& canvas, std::u16string_view text)
{
    MarkupRequest request;
    request.mode = MarkupMode::MeasureWidth;
    return DrawMarkup(metrics, canvas, text, request).measure;
}

int MarkupHeight(const MarkupMetrics& metrics, const MarkupCanvas& canvas, std::u16string_view text)
{
    MarkupRequest request;
    request.mode = MarkupMode::MeasureHeight;
    int height = DrawMarkup(metrics, canvas, text, request).measure;
    if (height == 0)
        height = metrics.LineHeight(canvas.font);
    return height + 1;
}

} // namespace quillmere
