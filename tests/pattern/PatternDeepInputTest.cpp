/*
 * Hands the engine subjects of a million passes or ten megabytes and checks the start, length and
 * last capture of each match. The cases cover a group loop, an alternation loop, a one-or-more
 * group loop, backing a full loop out pass by pass, and a lazy counted loop that must reach the
 * text end.
 */
#include "PatternEngine.h"
#include "PatternTestSupport.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

// Subjects long enough that a matcher recursing per repetition would overflow the call stack.

TEST(DeepInput, AddressWithAMillionDotSeparatedLabels)
{
    // The subject is 3 + 2 × 1,000,000 = 2,000,003 characters. The match starts at 1 and spans
    // them all, and group 1 holds the last ".c", at 2,000,002.
    std::string subject = "a@b";
    for (int i = 0; i < 1000000; ++i)
        subject += ".c";
    TPattern pattern;
    PrepareLikeScanner(pattern, kAddressPattern);
    ASSERT_TRUE(pattern.Exec(subject));
    EXPECT_EQ(pattern.MatchPos(0), 1);
    EXPECT_EQ(pattern.MatchLen(0), 2000003);
    EXPECT_EQ(pattern.MatchPos(1), 2000002);
}

TEST(DeepInput, AlternationLoopOverAMillionCharacters)
{
    std::string subject(1000000, 'a');
    subject += 'c';
    TPattern pattern;
    pattern.SetExpression("(a|b)*c");
    ASSERT_TRUE(pattern.Exec(subject));
    EXPECT_EQ(pattern.MatchLen(0), 1000001);
    EXPECT_EQ(pattern.MatchPos(1), 1000000);
}

TEST(DeepInput, GroupPlusOverTenMegabytes)
{
    std::string subject;
    // 10 << 20 is 10,485,760, an even count, so appending "ab" stops at exactly that size.
    subject.reserve(10 << 20);
    while (subject.size() < (10u << 20))
        subject += "ab";
    TPattern pattern;
    pattern.SetExpression("(ab)+");
    ASSERT_TRUE(pattern.Exec(subject));
    EXPECT_EQ(static_cast<std::size_t>(pattern.MatchLen(0)), subject.size());
}

TEST(DeepInput, AMillionPassesBackedOutOneByOne)
{
    std::string subject;
    for (int i = 0; i < 500000; ++i)
        subject += "ab";
    TPattern pattern;
    pattern.SetExpression("^(a|b)*c");
    // The greedy loop takes all million characters, then gives them back one pass at a time
    // looking for a "c" that never comes.
    EXPECT_FALSE(pattern.Exec(subject));
    pattern.SetExpression("^(a|b)*b");
    ASSERT_TRUE(pattern.Exec(subject));
    EXPECT_EQ(static_cast<std::size_t>(pattern.MatchLen(0)), subject.size());
}

TEST(DeepInput, CountedLoopWithAMillionPasses)
{
    std::string subject;
    for (int i = 0; i < 1000000; ++i)
        subject += "xy";
    TPattern pattern;
    // The lazy loop would stop after two passes, but $ fails there, so it is extended pass by pass
    // to the end.
    pattern.SetExpression("(xy){2,}?$");
    ASSERT_TRUE(pattern.Exec(subject));
    EXPECT_EQ(static_cast<std::size_t>(pattern.MatchLen(0)), subject.size());
}

} // namespace
} // namespace quillmere
