#include "CodePage1252.h"

#include "CaseName.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

using quillmere::PrintTo;

struct ByteCase {
    unsigned char byte;
    char16_t unicode;
};

void PrintTo(const ByteCase& c, std::ostream* out)
{
    *out << "byte " << int { c.byte };
}

// Both ends of each range, the printable 0x80..0x9F block and the five undefined bytes.
constexpr ByteCase kByteCases[] = {
    { 0x00, 0x0000 },
    { 0x41, 0x0041 },
    { 0x7F, 0x007F },
    { 0x80, 0x20AC }, // euro sign
    { 0x81, 0x0081 }, // undefined: the C1 control
    { 0x8A, 0x0160 }, // S caron
    { 0x8D, 0x008D }, // undefined
    { 0x8F, 0x008F }, // undefined
    { 0x90, 0x0090 }, // undefined
    { 0x93, 0x201C }, // left double quotation mark
    { 0x9D, 0x009D }, // undefined
    { 0x9F, 0x0178 }, // Y diaeresis
    { 0xA0, 0x00A0 },
    { 0xE9, 0x00E9 },
    { 0xFF, 0x00FF },
};

class CodePage1252Bytes : public testing::TestWithParam<ByteCase> { };

TEST_P(CodePage1252Bytes, ConvertBothWays)
{
    const ByteCase c = GetParam();
    const std::string narrow(1, static_cast<char>(c.byte));
    EXPECT_EQ(FromWindows1252(narrow), QString(QChar(c.unicode)));
    EXPECT_EQ(ToWindows1252(QString(QChar(c.unicode))), narrow);
}

INSTANTIATE_TEST_SUITE_P(Table, CodePage1252Bytes, testing::ValuesIn(kByteCases));

TEST(CodePage1252, EveryByteStringSurvivesTheRoundTrip)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const QString wide = FromWindows1252(all);
    EXPECT_EQ(wide.size(), 256);
    EXPECT_EQ(ToWindows1252(wide), all);
}

struct UnmappedCase {
    const char* name;
    QString wide;
    std::string narrow;
};

class CodePage1252Unmapped : public testing::TestWithParam<UnmappedCase> { };

TEST_P(CodePage1252Unmapped, BecomesQuestionMark)
{
    EXPECT_EQ(ToWindows1252(GetParam().wide), GetParam().narrow);
}

INSTANTIATE_TEST_SUITE_P(Table, CodePage1252Unmapped,
    testing::Values(
        // U+0080 is a C1 control whose byte 1252 gives to the euro sign.
        UnmappedCase { "C1ControlOfTheEuroByte", QString(QChar(0x0080)), "?" },
        UnmappedCase { "LatinExtended", QStringLiteral(u"a\u0100b"), "a?b" },
        UnmappedCase { "Cjk", QStringLiteral(u"\u4E2D@x"), "?@x" },
        UnmappedCase { "SurrogatePairIsOneCharacter", QStringLiteral(u"x\U0001F600y"), "x?y" },
        UnmappedCase { "LoneSurrogate", QString(QChar(0xD800)) + u'z', "?z" }),
    CaseName());

// The view forms hand the list the bytes themselves where Latin-1 reads them alike and a UTF-16
// copy elsewhere; either way they must mean what the copying forms mean, for every byte.
TEST(CodePage1252, ViewFormsAgreeWithTheCopyingFormsOnEveryByte)
{
    std::u16string wideBuffer;
    std::string narrowBuffer;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string narrow = std::string("a") + static_cast<char>(byte) + "b";
        const QString expected = FromWindows1252(narrow);
        const QAnyStringView view = FromWindows1252(narrow, wideBuffer);
        EXPECT_EQ(view.toString(), expected) << "byte " << byte;
        EXPECT_EQ(ToWindows1252(view, narrowBuffer), narrow) << "byte " << byte;
        // A Latin-1 view of the same code points, as the list keeps most texts, goes back alike.
        const QByteArray latin1 = expected.toLatin1();
        if (expected == QString::fromLatin1(latin1)) {
            EXPECT_EQ(
                ToWindows1252(QLatin1StringView(latin1), narrowBuffer), ToWindows1252(expected))
                << "byte " << byte;
        }
    }
}

// The check looks at eight bytes at a time: a byte that Latin-1 reads otherwise must be found at
// any place, inside a word of eight or in the bytes after the last one.
TEST(CodePage1252, ABytePastLatin1IsFoundAtAnyPlace)
{
    struct Case {
        unsigned char byte;
        bool sameInLatin1;
    };
    for (const Case c : { Case { 0x80, false }, Case { 0x9F, false }, Case { 0xA0, true },
             Case { 0xE9, true }, Case { 0x7F, true } }) {
        for (std::size_t length : { 1u, 7u, 8u, 9u, 16u, 21u }) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string text(length, 'a');
                text[at] = static_cast<char>(c.byte);
                EXPECT_EQ(AllSameInLatin1(text), c.sameInLatin1)
                    << "byte " << int { c.byte } << " at " << at << " of " << length;
            }
        }
    }
    EXPECT_TRUE(AllSameInLatin1(""));
}

TEST(CodePage1252, AnAsciiTextIsHandedOnWithoutACopy)
{
    std::u16string buffer;
    const std::string address = "user@example.com";
    const QAnyStringView view = FromWindows1252(address, buffer);
    EXPECT_EQ(view.data(), static_cast<const void*>(address.data()));
    EXPECT_TRUE(buffer.empty());
}

TEST(CodePage1252, EmbeddedZeroBytesAreKept)
{
    const std::string narrow("a\0b", 3);
    EXPECT_EQ(FromWindows1252(narrow).size(), 3);
    EXPECT_EQ(ToWindows1252(FromWindows1252(narrow)), narrow);
}

} // namespace
} // namespace quillmere
