/*
 * Draws a label's caption with embossing, drop-shadow copies, a highlight copy, rotation, offsets
 * and vertical alignment through a QPainter, and keeps the shadow settings in step with the named
 * presets. Each setter stores through Store, which reports whether the value changed, and does
 * nothing more when it did not; a change ends in update(), so drawing happens later in paintEvent
 * from the stored fields alone. Choosing a preset calls the individual setters while
 * m_applyingPreset is set, which stops the style from dropping to ssCustom. paintEvent places one
 * text area, then draws every copy by moving that area and calling one drawing lambda.
 */
#include "StyledLabels.h"

#include "LabelColors.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace quillmere {

namespace {

// One row of the preset table, what SetShadowStyle passes to each setter; rows follow the order of
// TShadowStyle because the table is indexed by the enum's value, and the two colours are not part
// of a row.
struct ShadowPreset {
    TDirection highlightDirection;
    int highlightDepth;
    TDirection shadowDirection;
    TShadowDepth shadowDepth;
    TShadowSize shadowSize;
    bool faceColoredText;
};

// The presets, by style; ssCustom (index 1) changes nothing and is never looked up.
constexpr ShadowPreset kPresets[] = {
    { TDirection::drNone, 0, TDirection::drNone, 0, 0, false }, // ssNone
    { TDirection::drNone, 0, TDirection::drNone, 0, 0, false }, // ssCustom
    { TDirection::drUpLeft, 1, TDirection::drNone, 0, 0, false }, // ssRaised
    { TDirection::drUpLeft, 1, TDirection::drDownRight, 1, 1, true }, // ssRaisedColor
    { TDirection::drUpLeft, 1, TDirection::drDownRight, 1, 1, false }, // ssRaisedShadow
    { TDirection::drUpLeft, 1, TDirection::drDownRight, 1, 4, false }, // ssRaisedThickShadow
    { TDirection::drDownRight, 1, TDirection::drNone, 0, 0, false }, // ssRecessed
    { TDirection::drDownRight, 1, TDirection::drUpLeft, 1, 1, true }, // ssRecessedColor
    { TDirection::drDownRight, 1, TDirection::drUpLeft, 1, 1, false }, // ssRecessedShadow
    { TDirection::drNone, 0, TDirection::drDownRight, 2, 1, false }, // ssShadow
    { TDirection::drNone, 0, TDirection::drDownRight, 1, 4, false }, // ssThickShadow
};

// Depths and sizes are kept to their declared range, so no setting draws thousands of copies.
constexpr std::uint16_t kShadowLimit = 1280;

// Rounds half a value toward negative infinity, unlike integer division: -3 gives -2 where -3 / 2
// gives -1, which matters when the text is larger than the label and the spare space is negative.
int FloorHalf(int value)
{
    return static_cast<int>(std::floor(value / 2.0));
}

} // namespace

// The y step grows downward, as in Qt widget coordinates, so drDownRight is (1, 1).
QPoint DirectionStep(TDirection direction)
{
    switch (direction) {
    case TDirection::drNone:
        return { 0, 0 };
    case TDirection::drUp:
        return { 0, -1 };
    case TDirection::drDown:
        return { 0, 1 };
    case TDirection::drLeft:
        return { -1, 0 };
    case TDirection::drRight:
        return { 1, 0 };
    case TDirection::drUpLeft:
        return { -1, -1 };
    case TDirection::drUpRight:
        return { 1, -1 };
    case TDirection::drDownLeft:
        return { -1, 1 };
    case TDirection::drDownRight:
        return { 1, 1 };
    }
    // Reached only for a value outside the enumerators, which then moves nothing.
    return { 0, 0 };
}

TCustomStyledLabel::TCustomStyledLabel(QWidget* parent)
    : TCustomLabel(parent)
{
}

// True only when the value differed and was stored, so callers skip recomputing and repainting an
// unchanged setting.
template <typename T> bool TCustomStyledLabel::Store(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

void TCustomStyledLabel::SetAngle(int angle)
{
    // The remainder keeps a negative sign, hence the correction; 720 and -360 both come to 0.
    angle %= 360;
    if (angle < 0)
        angle += 360;
    if (!Store(m_angle, angle))
        return;
    // The cosine and sine are cached so paintEvent can size the rotated box without trigonometry
    // on each paint.
    const double radians = m_angle * std::numbers::pi / 180;
    m_angleCos = std::cos(radians);
    m_angleSin = std::sin(radians);
    // Auto-size is switched off once the text is turned, since it measures only the unrotated
    // text.
    if (m_angle > 0 && AutoSize())
        SetAutoSize(false);
    update();
}

void TCustomStyledLabel::SetOffsetX(int offset)
{
    if (!Store(m_offsetX, offset))
        return;
    // Only a positive offset turns auto-size off; zero or a negative one leaves it as it is.
    if (offset > 0 && AutoSize())
        SetAutoSize(false);
    update();
}

void TCustomStyledLabel::SetOffsetY(int offset)
{
    if (!Store(m_offsetY, offset))
        return;
    if (offset > 0 && AutoSize())
        SetAutoSize(false);
    update();
}

void TCustomStyledLabel::CustomSettingChanged()
{
    if (!m_applyingPreset)
        m_shadowStyle = TShadowStyle::ssCustom;
    update();
}

void TCustomStyledLabel::SetHighlightDirection(TDirection direction)
{
    if (Store(m_highlightDirection, direction))
        CustomSettingChanged();
}

void TCustomStyledLabel::SetHighlightDepth(int depth)
{
    if (Store(m_highlightDepth, depth))
        CustomSettingChanged();
}

void TCustomStyledLabel::SetHighlightColor(TColor color)
{
    if (Store(m_highlightColor, color))
        CustomSettingChanged();
}

void TCustomStyledLabel::SetShadowDirection(TDirection direction)
{
    if (Store(m_shadowDirection, direction))
        CustomSettingChanged();
}

void TCustomStyledLabel::SetShadowDepth(TShadowDepth depth)
{
    // The depth is clamped before the comparison, so setting 5000 twice counts as one change, to
    // 1280.
    if (Store(m_shadowDepth, std::min(depth, kShadowLimit)))
        CustomSettingChanged();
}

void TCustomStyledLabel::SetShadowSize(TShadowSize size)
{
    if (Store(m_shadowSize, std::min(size, kShadowLimit)))
        CustomSettingChanged();
}

void TCustomStyledLabel::SetShadowColor(TColor color)
{
    if (Store(m_shadowColor, color))
        CustomSettingChanged();
}

void TCustomStyledLabel::SetShadowStyle(TShadowStyle style)
{
    // Store runs first, so m_shadowStyle already holds the new style while the setters below run;
    // choosing the style already in effect reapplies nothing, and ssCustom keeps the current
    // settings.
    if (!Store(m_shadowStyle, style) || style == TShadowStyle::ssCustom)
        return;
    const ShadowPreset& preset = kPresets[static_cast<int>(style)];
    // The flag must be set before the first setter, or that setter would turn the style into
    // ssCustom; each setter that changes something still repaints.
    m_applyingPreset = true;
    SetHighlightDirection(preset.highlightDirection);
    SetHighlightDepth(preset.highlightDepth);
    SetHighlightColor(clBtnHighlight);
    SetShadowDirection(preset.shadowDirection);
    SetShadowDepth(preset.shadowDepth);
    SetShadowSize(preset.shadowSize);
    SetShadowColor(clBtnShadow);
    // Only the face-coloured presets touch the font colour; the others leave whatever colour the
    // text already has.
    if (preset.faceColoredText)
        SetFontColor(clBtnFace);
    m_applyingPreset = false;
}

void TCustomStyledLabel::SetVerticalAlignment(TVerticalAlignment alignment)
{
    if (Store(m_verticalAlignment, alignment))
        update();
}

void TCustomStyledLabel::MouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(*this);
}

void TCustomStyledLabel::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(*this);
}

void TCustomStyledLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics metrics(font(), this);
    const QString caption = Caption();
    const int flags = TextFlags();
    // The area starts as the whole widget and is replaced or shifted below; every copy of the text
    // is drawn from it.
    QRect area = rect();
    if (!Transparent())
        painter.fillRect(area, ToQColor(Color(), palette()));

    if (m_angle != 0) {
        const int textWidth = metrics.horizontalAdvance(caption);
        const int textHeight = metrics.height();
        // The products are truncated to whole pixels, and each quadrant builds the rotated box
        // from them. Example at 90 degrees with text 100 wide and 20 high: wc and hc are 0, ws is
        // 100 and hs is 20, so the box is 20 wide and 100 high.
        const int wc = static_cast<int>(textWidth * m_angleCos);
        const int ws = static_cast<int>(textWidth * m_angleSin);
        const int hc = static_cast<int>(textHeight * m_angleCos);
        const int hs = static_cast<int>(textHeight * m_angleSin);
        int boxWidth = 0;
        int boxHeight = 0;
        if (m_angle < 90) {
            boxWidth = wc + hs;
            boxHeight = ws + hc;
        } else if (m_angle < 180) {
            boxWidth = hs - wc;
            boxHeight = ws - hc;
        } else if (m_angle < 270) {
            boxWidth = -wc - hs;
            boxHeight = -ws - hc;
        } else {
            boxWidth = wc - hs;
            boxHeight = hc - ws;
        }
        // The box is clipped to the widget before alignment, so aligning it never gives a negative
        // start.
        boxWidth = std::min(boxWidth, width());
        boxHeight = std::min(boxHeight, height());
        QPoint start(0, 0);
        if (Alignment() == TAlignment::taCenter)
            start.rx() += FloorHalf(width() - boxWidth);
        else if (Alignment() == TAlignment::taRightJustify)
            start.rx() += width() - boxWidth;
        if (m_verticalAlignment == TVerticalAlignment::vaCenter)
            start.ry() += FloorHalf(height() - boxHeight);
        else if (m_verticalAlignment == TVerticalAlignment::vaBottom)
            start.ry() += height() - boxHeight;
        // The text starts at the corner of the box that the rotation puts it in.
        if (m_angle < 90)
            start.ry() += ws;
        else if (m_angle < 180)
            start += QPoint(-wc, boxHeight);
        else if (m_angle < 270)
            start += QPoint(boxWidth, -hc);
        else
            start.rx() += -hs;
        // The area's top-left is now where the rotated baseline begins and its size is the box; in
        // the 90-degree example the start moves down by the box height, so the text runs upward
        // from the bottom-left once the painter is rotated.
        area = QRect(start, QSize(boxWidth, boxHeight));
    } else if (m_verticalAlignment != TVerticalAlignment::vaTop) {
        // The height is the one the caption takes under the label's flags inside the full area.
        const int textHeight = metrics.boundingRect(area, flags, caption).height();
        const int spare = area.height() - textHeight; // negative when the text is taller
        area.setHeight(textHeight);
        // Example: a 50-pixel label with 20-pixel text has 30 to spare, so vaCenter moves the text
        // down 15 and vaBottom 30.
        area.translate(
            0, m_verticalAlignment == TVerticalAlignment::vaCenter ? FloorHalf(spare) : spare);
    }
    // Offsets apply after alignment and rotation, moving every copy alike.
    area.translate(m_offsetX, m_offsetY);

    const auto drawOnce = [&](TColor color) {
        painter.setPen(ToQColor(color, palette()));
        if (m_angle == 0) {
            painter.drawText(area, flags, caption);
            return;
        }
        // The transform is saved and restored around each copy so rotations do not pile up over
        // the shadow and highlight copies; rotated text ignores the alignment flags and puts its
        // baseline one ascent below the area's top-left.
        painter.save();
        painter.translate(area.topLeft());
        painter.rotate(-m_angle);
        painter.drawText(QPoint(0, metrics.ascent()), caption);
        painter.restore();
    };

    // A disabled label is drawn embossed, a highlight copy one pixel down and right under a
    // shadow-coloured copy in place, and neither the shadow settings nor the font colour are used.
    if (!isEnabled()) {
        area.translate(1, 1);
        drawOnce(clBtnHighlight);
        area.translate(-1, -1);
        drawOnce(clBtnShadow);
        return;
    }
    // Any style but ssNone, ssCustom included, draws the shadow and highlight from the current
    // settings.
    if (m_shadowStyle != TShadowStyle::ssNone) {
        const QRect text = area;
        const QPoint shadowStep = DirectionStep(m_shadowDirection);
        area.translate(shadowStep * m_shadowDepth);
        // The first copy sits depth steps away and each next one a step further: for ssThickShadow
        // (down-right, depth 1, size 4) copies land at (1, 1) through (4, 4), and size 0 draws
        // none.
        for (int copy = 0; copy < m_shadowSize; ++copy) {
            drawOnce(m_shadowColor);
            area.translate(shadowStep);
        }
        // The highlight is offset from the text's own position, not from the last shadow copy, and
        // drawn over the shadows.
        area = text.translated(DirectionStep(m_highlightDirection) * m_highlightDepth);
        drawOnce(m_highlightColor);
        area = text;
    }
    // The caption in the font colour comes last, so it stays on top of every copy.
    drawOnce(FontColor());
}

TStyledLabel::TStyledLabel(QWidget* parent)
    : TCustomStyledLabel(parent)
{
}

} // namespace quillmere
