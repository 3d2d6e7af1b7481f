/*
 * Tests DrawMarkup, MarkupWidth and MarkupHeight without any widget. FixedMetrics sizes depend
 * only on the point size and boldness, so each expected run position can be worked out by hand.
 * Describe turns each laid-out run into a short line of text, and whole layouts are compared as
 * lists of these lines. A table covers tags, entities, colours, sizes, alignment and rules.
 * Separate tests cover the hovered link, rule geometry, measuring, malformed captions, and a
 * caption over a million characters long.
 */
#include "MarkupDrawing.h"

#include "CaseName.h"
#include "FixedMetrics.h"

#include <gtest/gtest.h>
#include <sstream>

namespace quillmere {
namespace {

// A run as "x,y text [styles] colour [on background]", e.g. "0,0 Title b 0xff0000".
std::string Describe(const MarkupRun& run)
{
    std::ostringstream out;
    out << run.x << ',' << run.y << ' ' << std::string(run.text.begin(), run.text.end()) << ' ';
    // Styles print as the letters b, i, u and s in that order, and a size other than 8 points
    // prints as, for example, 16pt. With no style and the default size this field is empty, which
    // leaves two blanks before the colour, as in "0,0 a  0x0".
    out << (run.font.bold ? "b" : "") << (run.font.italic ? "i" : "")
        << (run.font.underline ? "u" : "") << (run.font.strikeOut ? "s" : "")
        << (run.font.pointSize != 8 ? std::to_string(run.font.pointSize) + "pt" : "");
    // std::hex stays set on the stream, so the background after "on" is printed in hex as well.
    // Zero prints as 0x0.
    out << " 0x" << std::hex << run.color;
    if (run.opaque)
        out << " on 0x" << run.background;
    return out.str();
}

std::vector<std::string> Runs(const MarkupOutput& output)
{
    std::vector<std::string> runs;
    for (const MarkupRun& run : output.runs)
        runs.push_back(Describe(run));
    return runs;
}

struct DrawCase {
    const char* name;
    std::u16string caption;
    std::vector<std::string> runs;
    // By default the layout shows a 100 by 30 area at the origin, neither selected nor disabled,
    // with the mouse at (0, 0), which finds no link.
    MarkupRequest request = { { 0, 0, 100, 30 }, MarkupMode::Show, false, false, 0, 0 };
};

class DrawCases : public testing::TestWithParam<DrawCase> { };

TEST_P(DrawCases, LaysOutTheRuns)
{
    const FixedMetrics metrics;
    MarkupCanvas canvas; // 8 points, black text, clear brush
    EXPECT_EQ(
        Runs(DrawMarkup(metrics, canvas, GetParam().caption, GetParam().request)), GetParam().runs);
}

// The same request with the selected flag set; under it, runs keep the canvas's black instead of
// the link or font colours.
MarkupRequest Selected()
{
    MarkupRequest request { { 0, 0, 100, 30 }, MarkupMode::Show, true, false, 0, 0 };
    return request;
}

// Worked numbers: the bold "Title" is 5 x 5 = 25 pixels wide, so the description starts at x 25
// and the second line at y 10. A centred "abc" of 12 pixels starts at (100 - 12) / 2 = 44, and a
// right-aligned "cd" at 100 - 8 = 92. size=4 doubles 8 points to 16, so "a" is 8 wide. A slashed
// <br/> is no break; it makes the following text bold. #FF0000 prints as 0xff0000, the blue value.
INSTANTIATE_TEST_SUITE_P(Table, DrawCases,
    testing::Values(DrawCase { "PromotionalEntry",
                        u"<a href = \"http://x.example/p\"><b>Title</b></a> - desc<br>second",
                        { "0,0 Title b 0xff0000", "25,0  - desc  0x0", "0,10 second  0x0" } },
        DrawCase { "SlashedBreakTurnsBold", u"a<br/>b", { "0,0 a  0x0", "4,0 b b 0x0" } },
        DrawCase { "AmpersandLtShowsALessThan", u"&amp;lt;", { "0,0 <  0x0" } },
        DrawCase { "EscapedTagIsText", u"&lt;b&gt;x", { "0,0 <b>x  0x0" } },
        DrawCase { "BgcolorAloneKeepsTheTextColour", u"<font bgcolor=\"clRed\">x</font>y",
            { "0,0 x  0x0 on 0xff", "4,0 y  0x0" } },
        DrawCase { "BgcolorBeforeColor", u"<font bgcolor=clYellow color=clRed>x",
            { "0,0 x  0xff on 0xffff" } },
        DrawCase { "HashFF0000IsBlue", u"<font color=#FF0000>x", { "0,0 x  0xff0000" } },
        DrawCase {
            "ClnoneBackgroundIsClear", u"<font bgcolor=clnone color=clRed>x", { "0,0 x  0xff" } },
        DrawCase { "SizeDoublesAndClosingRestores", u"<font size=4>a</font>b",
            { "0,0 a 16pt 0x0", "8,0 b  0x0" } },
        DrawCase { "StylesOnAndOff", u"<i>a</i><u>b</u><s>c</s>",
            { "0,0 a i 0x0", "4,0 b u 0x0", "8,0 c s 0x0" } },
        DrawCase { "Indent", u"ab<ind=20>c", { "0,0 ab  0x0", "20,0 c  0x0" } },
        DrawCase { "CentredLine", u"<al center>abc", { "44,0 abc  0x0" } },
        DrawCase { "RightAlignedRestOfLine", u"ab<al right>cd", { "0,0 ab  0x0", "92,0 cd  0x0" } },
        DrawCase { "RuleMovesTheNextLineDown", u"a<hr>b", { "0,0 a  0x0", "0,22 b  0x0" } },
        DrawCase { "StrayLessThanDisappears", u"a<b", { "0,0 a  0x0", "4,0 b  0x0" } },
        DrawCase { "UnknownTagIgnored", u"a<zz>b", { "0,0 a  0x0", "4,0 b  0x0" } },
        DrawCase { "IndentThatIsNoNumberIgnored", u"a<ind=x>b", { "0,0 a  0x0", "4,0 b  0x0" } },
        DrawCase {
            "ColourThatIsNoColourIgnoresTheTag", u"<font color=zz size=4>b", { "0,0 b  0x0" } },
        DrawCase { "LinkWithoutHrefIsNoLink", u"<a name=x>b", { "0,0 b  0x0" } },
        DrawCase { "SelectedStateColoursNothing", u"<a href=\"http://x/\">a</a><font color=clRed>b",
            { "0,0 a  0x0", "4,0 b  0x0" }, Selected() }),
    CaseName());

// The mouse at (10, 5) lies on "cd", which spans x 8 to 15. From that run to the end of the link
// the colour is 0xff, while "ab" before it keeps 0xff0000. The second link, which has its own
// target, stays in the link colour. linkTarget reports the href of the hovered link.
TEST(MarkupDrawing, HoveredLinkIsRedFromTheHoveredRunToItsEnd)
{
    const FixedMetrics metrics;
    MarkupRequest request { { 0, 0, 100, 30 }, MarkupMode::Show, false, false, 10, 5 };
    const MarkupOutput output = DrawMarkup(metrics, {},
        u"<a href=\"http://h.example/\">ab<i>cd</i>ef</a>gh<a href=\"x\">ij</a>", request);
    EXPECT_EQ(Runs(output),
        (std::vector<std::string> { "0,0 ab  0xff0000", "8,0 cd i 0xff", "16,0 ef  0xff",
            "24,0 gh  0x0", "32,0 ij  0xff0000" }));
    EXPECT_TRUE(output.linkFound);
    EXPECT_EQ(output.linkTarget, u"http://h.example/");
}

// A mouse at (0, 0) counts as no position even though it lies over "a". At (30, 5) the point is
// past "ab", which ends at x 7, so no link is found there either.
TEST(MarkupDrawing, NoMousePositionFindsNoLink)
{
    const FixedMetrics metrics;
    MarkupRequest request { { 0, 0, 100, 30 }, MarkupMode::Show, false, false, 0, 0 };
    EXPECT_FALSE(DrawMarkup(metrics, {}, u"<a href=\"http://h/\">ab</a>", request).linkFound);
    request.mouseX = 30; // right of the link
    request.mouseY = 5;
    EXPECT_FALSE(DrawMarkup(metrics, {}, u"<a href=\"http://h/\">ab</a>", request).linkFound);
}

TEST(MarkupDrawing, RuleLiesOneLineBelowTheTopOfItsLineInThePenWidth)
{
    const FixedMetrics metrics;
    // The area runs from x 2 to x 90, and the set fourth field marks the drawing disabled. The
    // rule spans that whole width at the top of the line after "a", and "b" is moved down to y 14.
    MarkupRequest request { { 2, 0, 90, 30 }, MarkupMode::Show, false, true, 0, 0 };
    MarkupCanvas canvas;
    canvas.fontColor = clBtnShadow;
    const MarkupOutput output = DrawMarkup(metrics, canvas, u"a<hr size=3>b", request);
    ASSERT_EQ(output.rules.size(), 1u);
    EXPECT_EQ(output.rules[0].left, 2);
    EXPECT_EQ(output.rules[0].right, 90);
    EXPECT_EQ(output.rules[0].y, 10);
    EXPECT_EQ(output.rules[0].penWidth, 3);
    EXPECT_EQ(output.rules[0].color, clBtnShadow); // disabled: the pen takes the font colour
    // Both runs print clBtnShadow, so the disabled text also takes the canvas font colour.
    EXPECT_EQ(
        Runs(output), (std::vector<std::string> { "2,0 a  0xff000010", "2,14 b  0xff000010" }));
}

struct MeasureCase {
    const char* name;
    std::u16string caption;
    int width;
    int height;
};

class MeasureCases : public testing::TestWithParam<MeasureCase> { };

// Width is the widest line; height is the sum of the line heights plus one. For "abc<br>abcde"
// that is 5 x 4 = 20 wide and 10 + 10 + 1 = 21 high.
TEST_P(MeasureCases, WidthIsTheWidestLineHeightAllLinesPlusOne)
{
    const FixedMetrics metrics;
    EXPECT_EQ(MarkupWidth(metrics, {}, GetParam().caption), GetParam().width);
    EXPECT_EQ(MarkupHeight(metrics, {}, GetParam().caption), GetParam().height);
}

// An empty caption still counts as one line: 0 wide and 11 high. A trailing <br> adds no line.
// After an alignment tag only the text that follows it is measured, so "abcdef<al center>ab"
// measures 8, not 24 or 32.
INSTANTIATE_TEST_SUITE_P(Table, MeasureCases,
    testing::Values(MeasureCase { "Empty", u"", 0, 11 }, MeasureCase { "OneLine", u"abc", 12, 11 },
        MeasureCase { "TwoLines", u"abc<br>abcde", 20, 21 },
        MeasureCase { "BreakAtTheEnd", u"abc<br>", 12, 11 },
        MeasureCase { "Bold", u"<b>abc", 15, 11 }, MeasureCase { "Rule", u"abc<hr>", 12, 13 },
        MeasureCase { "RuleThenText", u"abc<hr>d", 12, 33 },
        MeasureCase { "AlignmentTagStartsAfresh", u"abcdef<al center>ab", 8, 11 }),
    CaseName());

// Captions that once were, or could be, trouble: the routine ends, reads nothing past the text
// (the sanitizer build checks), and its measures stay sane.
TEST(MarkupDrawing, BadMarkupNeverStopsTheRoutine)
{
    const FixedMetrics metrics;
    // The cases cover unclosed tags and quotes, numbers at and past the int range, negative sizes,
    // an over-long hex colour, embedded NUL characters, characters above 127, and stacked
    // alignment tags. The NUL case passes its length of 8 so the string is not cut at the first
    // NUL.
    const std::u16string nasty[] = {
        u"<",
        u">",
        u"<<<>>>",
        u"<a href>",
        u"<a href=\"",
        u"<ind=>",
        u"<ind=99999999999>x",
        u"<ind=-2147483648>x",
        u"<font size=2147483647>x<font size=4><font size=4>y",
        u"<font size=-4>x",
        u"<hr size=2147483647>",
        u"<hr size=-1>x",
        u"<font color=#>",
        u"<font color=\"#FFFFFFFFF\">x",
        std::u16string(u"a\0b<b\0>c", 8),
        u"\u00FF\u0080<\u00E9>",
        u"&amp;amp;&amp;",
        u"<al center><al right><al left><al center>x<hr>y<al right>",
    };
    for (const std::u16string& caption : nasty) {
        for (const auto mode :
            { MarkupMode::Show, MarkupMode::MeasureWidth, MarkupMode::MeasureHeight }) {
            // Each caption runs in all three modes with the mouse at (3, 3), so link hit-testing
            // runs too. Every measure must be non-negative and every run's point size at most
            // kMarkupLargestPointSize.
            MarkupRequest request { { 0, 0, 349, 27 }, mode, false, false, 3, 3 };
            const MarkupOutput output = DrawMarkup(metrics, {}, caption, request);
            EXPECT_GE(output.measure, 0);
            for (const MarkupRun& run : output.runs)
                EXPECT_LE(run.font.pointSize, kMarkupLargestPointSize);
        }
        // Height must be at least 1 even for captions that show nothing.
        EXPECT_GE(MarkupHeight(metrics, {}, caption), 1);
    }
}

TEST(MarkupDrawing, AMegabyteCaptionOfTagsIsLaidOutInLinearTime)
{
    // One line of a hundred thousand alignment tags: measuring the rest of the line at each tag
    // anew would take hours; the ctest time limit catches that.
    std::u16string caption;
    while (caption.size() < 1'000'000)
        caption += u"<al center>ab<b>c</b><font size=4 color=#00FF00>";
    // The tail leaves a link open and a tag without its closing bracket at the very end of the
    // text.
    caption += u"<a href=\"http://end.example/\">unclosed <i";
    const FixedMetrics metrics;
    MarkupRequest request { { 0, 0, 349, 27 }, MarkupMode::Show, false, false, 1, 1 };
    const MarkupOutput output = DrawMarkup(metrics, {}, caption, request);
    EXPECT_FALSE(output.runs.empty());
    EXPECT_GT(MarkupWidth(metrics, {}, caption), 0);
}

} // namespace
} // namespace quillmere
