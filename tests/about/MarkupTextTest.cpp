/*
 * Tests three text routines, each driven by a table of named cases. MarkupLines splits a caption
 * into lines and replaces entities. AttributeValue reads one attribute from the text of a tag.
 * MarkupColorValue turns an attribute value into a TColor, or into no value at all.
 */
#include "MarkupText.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

struct LinesCase {
    const char* name;
    std::u16string caption;
    std::vector<std::u16string> lines;
};

class MarkupLinesCases : public testing::TestWithParam<LinesCase> { };

TEST_P(MarkupLinesCases, BreakOnlyAtBreakTagsAndLoneLineEnds)
{
    EXPECT_EQ(MarkupLines(GetParam().caption), GetParam().lines);
}

// Only <br> in either case, a lone CR and a lone LF end a line. CR LF together is dropped without
// a break, <br/> stays in the text, and a trailing <br> adds no line. A bare <hr> ends its line
// and is written back as <HR>; one with attributes ends nothing. &amp; is replaced before the
// other entities, so &AMP;quot; becomes a quote while &amp;lt; ends as &lt;. &lt; and &gt; are
// left in place, and &nbsp; becomes a plain space.
INSTANTIATE_TEST_SUITE_P(Table, MarkupLinesCases,
    testing::Values(LinesCase { "Empty", u"", {} },
        LinesCase { "BreakTagLower", u"a<br>b", { u"a", u"b" } },
        LinesCase { "BreakTagUpper", u"a<BR>b", { u"a", u"b" } },
        LinesCase { "BreakTagAtTheEndAddsNoLine", u"a<br>", { u"a" } },
        LinesCase { "TwoBreakTagsAtTheEnd", u"a<br><br>", { u"a", u"" } },
        LinesCase { "SlashedBreakIsATag", u"a<br/>b", { u"a<br/>b" } },
        LinesCase { "TypedCrLfJoinsWithoutABlank", u"ab\r\ncd", { u"abcd" } },
        LinesCase { "LoneCrAndLfBreak", u"a\rb\nc", { u"a", u"b", u"c" } },
        LinesCase { "RuleEndsItsLine", u"a<hr>b", { u"a<HR>", u"b" } },
        LinesCase { "RuleWithSizeKeepsItsLine", u"a<hr size=2>b", { u"a<hr size=2>b" } },
        LinesCase { "AmpersandFirst", u"&amp;lt;&AMP;quot;", { u"&lt;\"" } },
        LinesCase { "EntitiesToWindows1252Characters", u"&reg;&copy;&trade;&euro;&nbsp;",
            { u"\u00AE\u00A9\u2122\u20AC " } },
        LinesCase { "LessAndGreaterStayForTheRuns", u"&lt;b&gt;", { u"&lt;b&gt;" } }),
    CaseName());

struct AttributeCase {
    const char* name;
    std::u16string tag;
    std::u16string attribute;
    std::u16string value;
};

class AttributeCases : public testing::TestWithParam<AttributeCase> { };

TEST_P(AttributeCases, ValueByQuotesOrUpToTheFirstBlank)
{
    EXPECT_EQ(AttributeValue(GetParam().tag, GetParam().attribute), GetParam().value);
}

// A quoted value runs to the matching quote and is empty when the quote is unclosed; a bare value
// stops at the first blank. The name matches in any case but not inside a longer name, so COLOR is
// not found in BGCOLOR. The last case shows that a quoted value later in the tag is returned for
// COLOR.
INSTANTIATE_TEST_SUITE_P(Table, AttributeCases,
    testing::Values(AttributeCase { "DoubleQuotes", u"a href = \"x y\"", u"HREF", u"x y" },
        AttributeCase { "SingleQuotes", u"a href='x y'", u"HREF", u"x y" },
        AttributeCase { "UnclosedQuoteIsEmpty", u"a href=\"x", u"HREF", u"" },
        AttributeCase { "BareValueUpToBlank", u"a href = x y", u"HREF", u"x" },
        AttributeCase { "NameInAnyCase", u"a HrEf=x", u"HREF", u"x" },
        AttributeCase { "Missing", u"a", u"HREF", u"" },
        AttributeCase { "NoValue", u"a href", u"HREF", u"" },
        AttributeCase { "OnlyTheEquals", u"ind=", u"IND", u"" },
        AttributeCase { "ColorInsideBgcolorDoesNotCount", u"FONT BGCOLOR=CLRED COLOR=CLBLUE",
            u"COLOR", u"CLBLUE" },
        AttributeCase { "BgcolorAlone", u"FONT BGCOLOR=CLRED", u"COLOR", u"" },
        AttributeCase { "QuoteLaterInTheTagWins", u"FONT COLOR=CLRED SIZE=\"4\"", u"COLOR", u"4" }),
    CaseName());

struct ColorCase {
    const char* name;
    std::u16string value;
    std::optional<TColor> color;
};

class ColorCases : public testing::TestWithParam<ColorCase> { };

TEST_P(ColorCases, HashIsHexadecimalWithBlueInTheHighByte)
{
    EXPECT_EQ(MarkupColorValue(GetParam().value), GetParam().color);
}

// A # value is read as hexadecimal RGB and stored with blue in the high byte, so #FF0000 gives
// clBlue. $ hexadecimal and plain decimal values are kept as written, so $0000FF and 255 both give
// clRed. Names match in any case. An empty value, an unknown word, a bare # and values past 32
// bits give no colour.
INSTANTIATE_TEST_SUITE_P(Table, ColorCases,
    testing::Values(ColorCase { "HashRedBytesGiveBlue", u"#FF0000", clBlue },
        ColorCase { "Dollar", u"$0000FF", clRed }, ColorCase { "Decimal", u"255", clRed },
        ColorCase { "NameAnyCase", u"CLRED", clRed },
        ColorCase { "SystemColour", u"clBtnFace", clBtnFace },
        ColorCase { "Empty", u"", std::nullopt }, ColorCase { "Word", u"ZZ", std::nullopt },
        ColorCase { "HashAlone", u"#", std::nullopt },
        ColorCase { "TooLong", u"#1FFFFFFFF", std::nullopt },
        ColorCase { "DecimalOverflow", u"99999999999", std::nullopt }),
    CaseName());

} // namespace
} // namespace quillmere
