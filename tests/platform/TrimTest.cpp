#include "Trim.h"

#include "CaseName.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

struct TrimCase {
    const char* name;
    std::string text;
    std::string trimmed;
};

class TrimBytes : public testing::TestWithParam<TrimCase> { };

TEST_P(TrimBytes, RemovesCodesUpTo32AtBothEnds)
{
    EXPECT_EQ(Trim(GetParam().text), GetParam().trimmed);
}

// The wide version follows the same rule on the same texts read as Latin-1.
TEST_P(TrimBytes, WideTextFollowsTheSameRule)
{
    const QString wide = QString::fromLatin1(
        GetParam().text.data(), static_cast<qsizetype>(GetParam().text.size()));
    const QString expected = QString::fromLatin1(
        GetParam().trimmed.data(), static_cast<qsizetype>(GetParam().trimmed.size()));
    EXPECT_EQ(Trim(wide), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TrimBytes,
    testing::Values(TrimCase { "Empty", "", "" }, //
        TrimCase { "OnlyBlanks", " \t\r\n ", "" }, TrimCase { "NothingToTrim", "a b", "a b" },
        TrimCase { "BothEnds", "\t a b \r\n", "a b" },
        TrimCase { "ZeroBytesAndSpace", std::string("\0 x\x1F\0", 5), "x" },
        TrimCase { "Code32IsTrimmed33IsNot", " !", "!" },
        // Bytes from 0x80 up are characters, whatever the sign of char.
        TrimCase { "HighBytesStay", "\xA0x\xE9", "\xA0x\xE9" },
        TrimCase { "DeleteStays", "\x7F", "\x7F" }),
    CaseName());

TEST(TrimWide, CharactersAbove255Stay)
{
    EXPECT_EQ(Trim(QStringLiteral(u" \u2003x\u20AC\n")), QStringLiteral(u"\u2003x\u20AC"));
}

} // namespace
} // namespace quillmere
