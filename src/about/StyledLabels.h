#pragma once

#include "CustomLabel.h"

#include <cstdint>
#include <functional>

namespace quillmere {

enum class TDirection {
    drNone,
    drUp,
    drDown,
    drLeft,
    drRight,
    drUpLeft,
    drUpRight,
    drDownLeft,
    drDownRight
};

enum class TShadowStyle {
    ssNone,
    ssCustom,
    ssRaised,
    ssRaisedColor,
    ssRaisedShadow,
    ssRaisedThickShadow,
    ssRecessed,
    ssRecessedColor,
    ssRecessedShadow,
    ssShadow,
    ssThickShadow
};

enum class TVerticalAlignment { vaTop, vaCenter, vaBottom };

using TShadowDepth = std::uint16_t; // 0..1280
using TShadowSize = std::uint16_t; // 0..1280

// One step of a direction: (dx, dy) in pixels.
QPoint DirectionStep(TDirection direction);

// A label that draws its caption with an optional drop shadow of several copies, a highlight copy,
// a rotation, an offset and a vertical alignment. The shadow styles are presets of the seven
// shadow and highlight settings; setting one of those by itself makes the style ssCustom. Auto-size
// still follows the plain text extent: rotation, offsets and copies are not part of it.
class TCustomStyledLabel : public TCustomLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TCustomStyledLabel)
public:
    using NotifyEvent = std::function<void(TCustomStyledLabel& sender)>;

    explicit TCustomStyledLabel(QWidget* parent = nullptr);

    // Counter-clockwise degrees, always 0..359 (-30 is kept as 330).
    int Angle() const { return m_angle; }
    void SetAngle(int angle);
    int OffsetX() const { return m_offsetX; }
    void SetOffsetX(int offset);
    int OffsetY() const { return m_offsetY; }
    void SetOffsetY(int offset);

    TDirection HighlightDirection() const { return m_highlightDirection; }
    void SetHighlightDirection(TDirection direction);
    int HighlightDepth() const { return m_highlightDepth; }
    void SetHighlightDepth(int depth);
    TColor HighlightColor() const { return m_highlightColor; }
    void SetHighlightColor(TColor color);
    TShadowStyle ShadowStyle() const { return m_shadowStyle; }
    void SetShadowStyle(TShadowStyle style);
    TDirection ShadowDirection() const { return m_shadowDirection; }
    void SetShadowDirection(TDirection direction);
    TShadowDepth ShadowDepth() const { return m_shadowDepth; }
    void SetShadowDepth(TShadowDepth depth);
    TShadowSize ShadowSize() const { return m_shadowSize; }
    void SetShadowSize(TShadowSize size);
    TColor ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(TColor color);
    TVerticalAlignment VerticalAlignment() const { return m_verticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment alignment);

    NotifyEvent OnMouseEnter;
    NotifyEvent OnMouseLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    // A setting of the shadow or highlight changed by itself: the style becomes ssCustom, unless a
    // preset is being applied.
    void CustomSettingChanged();
    template <typename T> bool Store(T& field, T value);

    int m_angle = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    TDirection m_highlightDirection = TDirection::drNone;
    int m_highlightDepth = 0;
    TColor m_highlightColor = clBtnHighlight;
    TShadowStyle m_shadowStyle = TShadowStyle::ssNone;
    TDirection m_shadowDirection = TDirection::drNone;
    TShadowDepth m_shadowDepth = 0;
    TShadowSize m_shadowSize = 0;
    TColor m_shadowColor = clBtnShadow;
    TVerticalAlignment m_verticalAlignment = TVerticalAlignment::vaTop;
    double m_angleCos = 0;
    double m_angleSin = 0;
    bool m_applyingPreset = false;
};

// The styled label with its settings published, and `Layout` as another name for the vertical
// alignment.
class TStyledLabel : public TCustomStyledLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TStyledLabel)
public:
    explicit TStyledLabel(QWidget* parent = nullptr);

    TTextLayout Layout() const { return static_cast<TTextLayout>(VerticalAlignment()); }
    void SetLayout(TTextLayout layout)
    {
        SetVerticalAlignment(static_cast<TVerticalAlignment>(layout));
    }
};

} // namespace quillmere
