/*
 * Checks ProfileReader against tables of file texts. Each ReadCase gives the text, a section, a
 * key and the expected value. One test compares both Read, which returns an optional, and
 * ReadString, which must give the same text or its fallback when Read finds nothing. Further tests
 * cover ReadInteger, KeyCount and the free function ParseProfileInteger, whose table expects the
 * fallback 99 for any text that is not a whole decimal or hexadecimal number fitting 32 bits.
 */
#include "ProfileReader.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace quillmere {
namespace {

using namespace std::string_literals;

struct ReadCase {
    const char* name;
    std::string content;
    std::string section;
    std::string key;
    // ReadString must give back the same text. That makes an empty value, as in
    // EmptyValueIsAValue, different from a missing key.
    std::optional<std::string> value; // none: the key is missing
};

class ProfileRead : public testing::TestWithParam<ReadCase> { };

TEST_P(ProfileRead, GivesTheValueAsTheSystemBufferWould)
{
    const ReadCase& c = GetParam();
    const ProfileReader reader(c.content);
    EXPECT_EQ(reader.Read(c.section, c.key), c.value);
    // value_or ties the two readers together. A missing key gives "fallback", and any value that
    // is found, even an empty one, wins over it.
    EXPECT_EQ(reader.ReadString(c.section, c.key, "fallback"), c.value.value_or("fallback"));
}

// Longer than the 2047 characters the reader keeps, so the cases that use it see the cut.
const std::string kLong(3000, 'x');
// Uses CR LF line ends, with the key after FormVersion, so PlainValue does not depend on the first
// line.
const std::string kFile = "[TfrmMailContent]\r\nFormVersion=0\r\ntxtSubject_Text=Hello\r\n";

// In FirstOfTwoSections, S appears twice and C sits only in the second S, yet Read gives none, so
// lookup ends with the first matching section. In QuotesRemovedBeforeTheCut, the quoted value is
// 3002 characters. It loses its quotes to 3000 characters and is then cut to 2047, so no quote
// survives.
const ReadCase kReadCases[] = {
    { "PlainValue", kFile, "TfrmMailContent", "txtSubject_Text", "Hello" },
    { "NamesIgnoreLetterCase", kFile, "TFRMMAILCONTENT", "TXTSUBJECT_TEXT", "Hello" },
    { "MissingKey", kFile, "TfrmMailContent", "txtAttachments_Text", std::nullopt },
    { "MissingSection", kFile, "Other", "FormVersion", std::nullopt },
    { "MissingFile", "", "TfrmMailContent", "FormVersion", std::nullopt },
    { "EmptyValueIsAValue", "[S]\r\nK=\r\n", "S", "K", "" },
    { "BlanksAroundNamesAndValue", "  [ S ]  \r\n  K  =  a b  \r\n", "S", "K", "a b" },
    { "DoubleQuotesRemoved", "[S]\r\nK=\"a b\"\r\n", "S", "K", "a b" },
    { "SingleQuotesRemoved", "[S]\r\nK='a b'\r\n", "S", "K", "a b" },
    { "OnlyOnePairRemoved", "[S]\r\nK=\"\"quoted\"\"\r\n", "S", "K", "\"quoted\"" },
    { "UnmatchedQuotesKept", "[S]\r\nK=\"a'\r\n", "S", "K", "\"a'" },
    { "LoneQuoteKept", "[S]\r\nK=\"\r\n", "S", "K", "\"" },
    { "EqualsSignInValue", "[S]\r\nK=a=b\r\n", "S", "K", "a=b" },
    { "LongValueCutTo2047", "[S]\r\nK=" + kLong + "\r\n", "S", "K", kLong.substr(0, 2047) },
    { "QuotesRemovedBeforeTheCut", "[S]\r\nK=\"" + kLong + "\"\r\n", "S", "K",
        kLong.substr(0, 2047) },
    { "ValueEndsAtAZeroByte", "[S]\r\nK=ab\0cd\r\n"s, "S", "K", "ab" },
    { "FirstOfTwoKeys", "[S]\r\nK=1\r\nk=2\r\n", "S", "K", "1" },
    { "FirstOfTwoSections", "[S]\r\nA=1\r\n[T]\r\nB=2\r\n[S]\r\nA=3\r\nC=4\r\n", "S", "C",
        std::nullopt },
    { "KeyBeforeAnySectionIgnored", "K=1\r\n[S]\r\n", "S", "K", std::nullopt },
    { "KeyOfTheNextSectionNotTaken", "[S]\r\n[T]\r\nK=1\r\n", "S", "K", std::nullopt },
    { "LfLineEnds", "[S]\nA=1\nK=2\n", "S", "K", "2" },
    { "CrOnlyLineEnds", "[S]\rA=1\rK=2\r", "S", "K", "2" },
    { "LastLineWithoutEnding", "[S]\r\nK=2", "S", "K", "2" },
    { "CommentLineIsNoKey", "[S]\r\n;K=1\r\n", "S", "K", std::nullopt },
    { "HeaderWithComment", "[S] ; note\r\nK=1\r\n", "S", "K", "1" },
    { "TextAfterHeaderIsNoHeader", "[S]\r\nK=1\r\n[T]junk\r\nK=2\r\n", "T", "K", std::nullopt },
    { "UnclosedHeaderIsNoHeader", "[S]\r\n[T\r\nK=1\r\n", "S", "K", "1" },
    { "UnreadableLinesSkipped",
        "[S]\r\n\x01\x02\xff garbage\r\n=no key\r\nno equals sign\r\n\0\0\r\nK=1\r\n"s, "S", "K",
        "1" },
};

INSTANTIATE_TEST_SUITE_P(Table, ProfileRead, testing::ValuesIn(kReadCases), CaseName());

TEST(ProfileReader, ReadIntegerTakesTheFallbackForAMissingKeyOrANonNumber)
{
    // C= has an empty value, which ReadInteger treats like the non-number twelve and the missing
    // D: all three give 7.
    const ProfileReader reader("[S]\r\nA=12\r\nB=twelve\r\nC=\r\n");
    EXPECT_EQ(reader.ReadInteger("S", "A", 7), 12);
    EXPECT_EQ(reader.ReadInteger("S", "B", 7), 7);
    EXPECT_EQ(reader.ReadInteger("S", "C", 7), 7);
    EXPECT_EQ(reader.ReadInteger("S", "D", 7), 7);
}

TEST(ProfileReader, KeyCountCountsTheKeysOfTheFirstSectionOnly)
{
    // Three keys are counted: Count, Item0 and the second Item0. The comment line is no key, and
    // the second [L] section is not read, so a duplicate key counts each time it appears within
    // the first section.
    const ProfileReader reader("[L]\r\nCount=2\r\nItem0=a\r\n; note\r\nItem0=b\r\n[L]\r\nx=1\r\n");
    EXPECT_EQ(reader.KeyCount("L"), 3u);
    // A missing section counts 0 rather than raising anything.
    EXPECT_EQ(reader.KeyCount("Missing"), 0u);
}

struct IntegerCase {
    const char* name;
    const char* text;
    int value; // with the fallback 99
};

class ProfileInteger : public testing::TestWithParam<IntegerCase> { };

TEST_P(ProfileInteger, ParsesDecimalAndHexadecimal)
{
    // The fallback 99 doubles as the mark of a rejected text, so no case can expect 99 as a parsed
    // value.
    EXPECT_EQ(ParseProfileInteger(GetParam().text, 99), GetParam().value);
}

// In HexAllBits, 0xFFFFFFFF fills 32 bits and reads back as -1 in a signed int. In
// HexBeyond32Bits, 0x100000000 needs a 33rd bit and gives the fallback.
const IntegerCase kIntegerCases[] = {
    { "Zero", "0", 0 },
    { "Negative", "-1", -1 },
    { "Plus", "+5", 5 },
    { "Blanks", "  12\t", 12 },
    { "Hex", "0x1F", 31 },
    { "HexUpperX", "0X1f", 31 },
    { "HexAllBits", "0xFFFFFFFF", -1 },
    { "HexBeyond32Bits", "0x100000000", 99 },
    { "HexWithoutDigits", "0x", 99 },
    { "Empty", "", 99 },
    { "Word", "abc", 99 },
    { "TrailingText", "12a", 99 },
    { "TwoSigns", "+-3", 99 },
    { "BeyondInt", "99999999999", 99 },
};

INSTANTIATE_TEST_SUITE_P(Table, ProfileInteger, testing::ValuesIn(kIntegerCases), CaseName());

} // namespace
} // namespace quillmere
