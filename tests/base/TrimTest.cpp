#include "Trim.h"

#include "CaseName.h"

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

std::u16string Latin1ToWide(const std::string& bytes)
{
    std::u16string wide;
    for (const char byte : bytes)
        wide += static_cast<char16_t>(static_cast<unsigned char>(byte));
    return wide;
}

// The wide version follows the same rule on the same texts read as Latin-1.
TEST_P(TrimBytes, WideTextFollowsTheSameRule)
{
    EXPECT_EQ(Trim(Latin1ToWide(GetParam().text)), Latin1ToWide(GetParam().trimmed));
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
    EXPECT_EQ(Trim(u" \u2003x\u20AC\n"), u"\u2003x\u20AC");
}

} // namespace
} // namespace quillmere
