#include "SameAddress.h"

#include "AddressSet.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace quillmere {
namespace {

struct SameCase {
    const char* a;
    const char* b;
    bool same;
};

void PrintTo(const SameCase& c, std::ostream* out)
{
    *out << '"' << c.a << "\" / \"" << c.b << '"';
}

class SameAddressRule : public testing::TestWithParam<SameCase> { };

TEST_P(SameAddressRule, FoldsLetterPairsOnly)
{
    const SameCase& c = GetParam();
    EXPECT_EQ(SameAddress(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(SameAddress(c.b, c.a), c.same) << c.b << " / " << c.a;
}

INSTANTIATE_TEST_SUITE_P(Cases, SameAddressRule,
    testing::Values(SameCase { "User@Example.COM", "user@example.com", true },
        SameCase { "a@b.c", "a@b.c ", false }, SameCase { "a@b.c", "a@b.d", false },
        // Folding by setting bit 0x20 would wrongly pair these non-letters.
        SameCase { "[", "{", false }, SameCase { "@", "`", false }, SameCase { "^", "~", false },
        // Windows-1252 letters typed into rows: É/é, Š/š, Œ/œ, Ž/ž, Ÿ/ÿ pair up...
        SameCase { "JOS\xC9", "jos\xE9", true },
        SameCase { "\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF", true },
        // ...while × and ÷ are no letters, and ß has no capital partner.
        SameCase { "\xD7", "\xF7", false }, SameCase { "\xDF", "SS", false },
        SameCase { "", "", true }));

// The index must answer exactly like a linear search with the same-address test, whatever
// mixture of letter cases, code-page letters and repeats comes in.
TEST(AddressSetTest, AnswersLikeALinearSearch)
{
    std::mt19937 random(7);
    const std::string alphabet = "aAbB@.-\xC9\xE9\x8A\x9A\xDF";
    std::vector<std::string> inserted;
    AddressSet set;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 5);
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        bool linear = false;
        for (const std::string& entry : inserted)
            linear = linear || SameAddress(entry, text);
        ASSERT_EQ(set.Contains(text), linear) << text;
        ASSERT_EQ(set.Insert(text), !linear) << text;
        if (!linear)
            inserted.push_back(text);
    }
    ASSERT_EQ(set.Size(), inserted.size());
    for (std::size_t i = 0; i < inserted.size(); ++i)
        EXPECT_EQ(set.At(i), inserted[i]) << "entry " << i << " lost its spelling or its place";
}

} // namespace
} // namespace quillmere
