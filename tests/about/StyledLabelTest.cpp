/*
 * Tests TStyledLabel: how angles are kept, how an angle or an offset turns auto-size off, the
 * shadow-style presets, and painting. The painting tests draw a solid block character on white
 * with exact, separate colours for the text, the shadow and the highlight. Because anti-aliasing
 * is off, each copy of the block can be found by exact pixel colour and compared with m_block, the
 * place where the text alone lands.
 */
#include "CaseName.h"
#include "LabelColors.h"
#include "StyledLabels.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace quillmere {
namespace {

struct AngleCase {
    const char* name;
    int set;
    int stored;
};

class AngleCases : public testing::TestWithParam<AngleCase> { };

// Any angle is reduced to the range 0 to 359, and negative angles wrap from the top: -30 becomes
// 330, and -721 + 3 x 360 gives 359.
TEST_P(AngleCases, KeptWithin0To359)
{
    TStyledLabel label;
    label.SetAngle(GetParam().set);
    EXPECT_EQ(label.Angle(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Table, AngleCases,
    testing::Values(AngleCase { "MinusThirty", -30, 330 }, AngleCase { "SevenTwentyFive", 725, 5 },
        AngleCase { "FullTurn", 360, 0 }, AngleCase { "MinusFullTurn", -360, 0 },
        AngleCase { "Last", 359, 359 }, AngleCase { "MinusSevenTwenty", -721, 359 }),
    CaseName());

// A non-zero angle turns auto-size off, while 0 leaves it on. For the offsets, only these cases
// are checked: an X offset of -2 keeps auto-size on, and a Y offset of 3 turns it off.
TEST(StyledLabel, AnAngleSwitchesAutoSizeOffAndAngleZeroLeavesIt)
{
    TStyledLabel label;
    ASSERT_TRUE(label.AutoSize());
    label.SetAngle(0);
    EXPECT_TRUE(label.AutoSize());
    label.SetAngle(90);
    EXPECT_FALSE(label.AutoSize());

    TStyledLabel shifted;
    shifted.SetOffsetX(-2);
    EXPECT_TRUE(shifted.AutoSize());
    shifted.SetOffsetY(3);
    EXPECT_FALSE(shifted.AutoSize());
}

// The values one preset must leave: the highlight and shadow directions and depths, the shadow
// size, and the font colour.
struct PresetCase {
    const char* name;
    TShadowStyle style;
    TDirection highlightDirection;
    int highlightDepth;
    TDirection shadowDirection;
    int shadowDepth;
    int shadowSize;
    TColor fontColor;
};

class PresetCases : public testing::TestWithParam<PresetCase> { };

// Before each preset, the label is put in a custom state with a depth of 7 and red and blue
// colours. The checks therefore show that each preset rewrites these settings: both colours return
// to clBtnHighlight and clBtnShadow. The font colour becomes clBtnFace for the two Color presets
// and stays clBlack for the rest.
TEST_P(PresetCases, SetTheSevenSettingsAndKeepTheStyle)
{
    const PresetCase& c = GetParam();
    TStyledLabel label;
    label.SetFontColor(clBlack);
    label.SetHighlightDepth(7); // by itself: the style becomes custom
    label.SetHighlightColor(clRed);
    label.SetShadowColor(clBlue);
    ASSERT_EQ(label.ShadowStyle(), TShadowStyle::ssCustom);

    label.SetShadowStyle(c.style);
    EXPECT_EQ(label.ShadowStyle(), c.style);
    EXPECT_EQ(label.HighlightDirection(), c.highlightDirection);
    EXPECT_EQ(label.HighlightDepth(), c.highlightDepth);
    EXPECT_EQ(label.HighlightColor(), clBtnHighlight);
    EXPECT_EQ(label.ShadowDirection(), c.shadowDirection);
    EXPECT_EQ(label.ShadowDepth(), c.shadowDepth);
    EXPECT_EQ(label.ShadowSize(), c.shadowSize);
    EXPECT_EQ(label.ShadowColor(), clBtnShadow);
    EXPECT_EQ(label.FontColor(), c.fontColor);
}

using D = TDirection;
using S = TShadowStyle;
// The thick presets differ only in a shadow size of 4. Shadow has depth 2, while ThickShadow has
// depth 1.
INSTANTIATE_TEST_SUITE_P(Table, PresetCases,
    testing::Values(PresetCase { "None", S::ssNone, D::drNone, 0, D::drNone, 0, 0, clBlack },
        PresetCase { "Raised", S::ssRaised, D::drUpLeft, 1, D::drNone, 0, 0, clBlack },
        PresetCase {
            "RaisedColor", S::ssRaisedColor, D::drUpLeft, 1, D::drDownRight, 1, 1, clBtnFace },
        PresetCase {
            "RaisedShadow", S::ssRaisedShadow, D::drUpLeft, 1, D::drDownRight, 1, 1, clBlack },
        PresetCase { "RaisedThickShadow", S::ssRaisedThickShadow, D::drUpLeft, 1, D::drDownRight, 1,
            4, clBlack },
        PresetCase { "Recessed", S::ssRecessed, D::drDownRight, 1, D::drNone, 0, 0, clBlack },
        PresetCase {
            "RecessedColor", S::ssRecessedColor, D::drDownRight, 1, D::drUpLeft, 1, 1, clBtnFace },
        PresetCase {
            "RecessedShadow", S::ssRecessedShadow, D::drDownRight, 1, D::drUpLeft, 1, 1, clBlack },
        PresetCase { "Shadow", S::ssShadow, D::drNone, 0, D::drDownRight, 2, 1, clBlack },
        PresetCase {
            "ThickShadow", S::ssThickShadow, D::drNone, 0, D::drDownRight, 1, 4, clBlack }),
    CaseName());

// Choosing ssCustom keeps the preset's values. Setting a value to what it already holds keeps the
// preset, while a real change makes the style custom.
TEST(StyledLabel, CustomStyleChangesNothingAndASettingByItselfMakesTheStyleCustom)
{
    TStyledLabel label;
    label.SetShadowStyle(TShadowStyle::ssRaised);
    label.SetShadowStyle(TShadowStyle::ssCustom);
    EXPECT_EQ(label.HighlightDirection(), TDirection::drUpLeft);
    EXPECT_EQ(label.HighlightDepth(), 1);

    label.SetShadowStyle(TShadowStyle::ssRaised);
    label.SetHighlightDepth(1); // unchanged: nothing happens
    EXPECT_EQ(label.ShadowStyle(), TShadowStyle::ssRaised);
    label.SetShadowSize(2);
    EXPECT_EQ(label.ShadowStyle(), TShadowStyle::ssCustom);
}

// Green sits in the middle byte, so the value means green whether red or blue takes the high byte.
constexpr TColor kGreen = 0x00FF00;

// Draws a label with a solid block as its caption on white, the shadow in red, the highlight in
// green and the text in blue, so each copy shows by its colour.
class StyledLabelPaint : public testing::Test {
protected:
    StyledLabelPaint()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        font.setStyleStrategy(QFont::NoAntialias); // crisp edges: each pixel is one copy's colour
        m_label.setFont(font);
        m_label.SetTransparent(true);
        m_label.SetAutoSize(false);
        m_label.setGeometry(0, 0, 60, 40);
        // The full block character paints a solid rectangle, so each copy shows as a shifted
        // rectangle.
        m_label.SetCaption(QStringLiteral("\u2588"));
        QPalette colours = m_label.palette();
        colours.setColor(QPalette::Light, Qt::green); // button highlight
        colours.setColor(QPalette::Dark, Qt::red); // button shadow
        m_label.setPalette(colours);
        m_label.SetOffsetX(10);
        m_label.SetOffsetY(5);
        m_label.SetFontColor(clBlue);
        // m_block is taken from a render made before any test picks a shadow style.
        m_block = BlockOf(Render(), Qt::blue);
    }

    QImage Render()
    {
        QImage image(m_label.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        m_label.render(
            &image, QPoint(), QRegion(), QWidget::DrawChildren); // on white, not the window colour
        return image;
    }

    // The rectangle of the pixels of exactly that colour.
    static QRect BlockOf(const QImage& image, QColor colour)
    {
        QRect block;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    block |= QRect(x, y, 1, 1);
        return block;
    }

    static int Count(const QImage& image, QColor colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour ? 1 : 0;
        return count;
    }

    TStyledLabel m_label;
    QRect m_block; // where the text alone lies
};

// ThickShadow draws red copies of the block 1 to 4 pixels down and right of the text. Every red
// pixel must lie in one of those copies outside the text, and every such place must be red. The
// point (5, 5) past the corner stays white, which shows the size of 4.
TEST_F(StyledLabelPaint, ThickShadowCopiesLieUnderTheTextAndTheHighlightIsCovered)
{
    ASSERT_FALSE(m_block.isEmpty());
    m_label.SetShadowStyle(TShadowStyle::ssThickShadow);
    m_label.SetShadowColor(clRed);
    m_label.SetHighlightColor(kGreen);
    const QImage image = Render();

    EXPECT_EQ(BlockOf(image, Qt::blue), m_block); // the text is drawn last, over every copy
    int misplaced = 0; // pixels that are red without a copy there, or a copy without red
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            bool copy = false;
            for (int k = 1; k <= 4; ++k)
                copy = copy || m_block.translated(k, k).contains(x, y);
            const bool red = image.pixelColor(x, y) == QColor(Qt::red);
            misplaced += red != (copy && !m_block.contains(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(image.pixelColor(m_block.bottomRight() + QPoint(4, 4)), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(m_block.bottomRight() + QPoint(1, 1)), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(m_block.bottomRight() + QPoint(5, 5)), QColor(Qt::white));
    EXPECT_EQ(Count(image, Qt::green), 0); // the highlight at (0, 0) lies under the text
}

// Raised draws the green highlight one pixel up and left, adds no red shadow, and leaves the text
// where it was.
TEST_F(StyledLabelPaint, RaisedHighlightShowsUpAndLeft)
{
    m_label.SetShadowStyle(TShadowStyle::ssRaised);
    m_label.SetHighlightColor(kGreen);
    const QImage image = Render();
    EXPECT_EQ(image.pixelColor(m_block.topLeft() - QPoint(1, 1)), QColor(Qt::green));
    EXPECT_EQ(BlockOf(image, Qt::blue), m_block);
    EXPECT_EQ(Count(image, Qt::red), 0);
}

// When disabled, the chosen style does not show. The text area takes the palette's Dark colour
// (red), a Light copy (green) appears one pixel down and right, nothing lies further out, and no
// blue remains.
TEST_F(StyledLabelPaint, DisabledShowsOnlyTheTwoEmbossedCopies)
{
    m_label.SetShadowStyle(TShadowStyle::ssThickShadow);
    m_label.setEnabled(false);
    const QImage image = Render();
    EXPECT_EQ(Count(image, Qt::blue), 0);
    EXPECT_EQ(BlockOf(image, Qt::red), m_block); // the shadow colour where the text lies
    EXPECT_EQ(image.pixelColor(m_block.bottomRight() + QPoint(1, 1)), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(m_block.bottomRight() + QPoint(2, 2)), QColor(Qt::white));
}

// With the Y offset at 0, tlBottom sets vaBottom and moves the block down by the label's height
// less the font's line height, keeping the block's size.
TEST_F(StyledLabelPaint, BottomAlignmentMovesTheTextDown)
{
    m_label.SetOffsetY(0);
    const QRect top = BlockOf(Render(), Qt::blue);
    m_label.SetLayout(TTextLayout::tlBottom);
    EXPECT_EQ(m_label.VerticalAlignment(), TVerticalAlignment::vaBottom);
    const QRect bottom = BlockOf(Render(), Qt::blue);
    EXPECT_EQ(bottom.size(), top.size());
    EXPECT_EQ(bottom.top() - top.top(), m_label.height() - m_label.fontMetrics().height());
}

// At 90 degrees the test only checks that some blue text is drawn.
TEST_F(StyledLabelPaint, RotatedTextStillDraws)
{
    m_label.SetAngle(90);
    const QRect rotated = BlockOf(Render(), Qt::blue);
    EXPECT_FALSE(rotated.isEmpty());
}

} // namespace
} // namespace quillmere
