#include "GrowingArray.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace quillmere {
namespace {

struct Pair {
    int key;
    double value;
};

// Growth past many reallocations keeps every value where it was put.
TEST(GrowingArray, KeepsEveryValueWhileGrowing)
{
    GrowingArray<Pair> pairs;
    for (int i = 0; i < 300000; ++i)
        pairs.push_back({ i, i * 0.5 });
    ASSERT_EQ(pairs.size(), 300000u);
    for (int i = 0; i < 300000; i += 997)
        ASSERT_EQ(pairs[static_cast<std::size_t>(i)].key, i);
    EXPECT_EQ(pairs[299999].value, 299999 * 0.5);
}

TEST(GrowingArray, AppendsRunsTruncatesAndShrinks)
{
    GrowingArray<char> bytes;
    const std::string first = "user@example.com";
    const std::string second(5000, 'x');
    bytes.append(first.data(), first.size());
    bytes.append(second.data(), second.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), first + second);

    bytes.truncate(4);
    bytes.shrink_to_fit();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "user");
    bytes.truncate(0);
    bytes.shrink_to_fit();
    EXPECT_TRUE(bytes.empty());
    bytes.push_back('z'); // usable again after giving everything back
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "z");
}

TEST(GrowingArray, MovingHandsTheValuesOver)
{
    GrowingArray<int> from;
    for (int i = 0; i < 100; ++i)
        from.push_back(i);
    GrowingArray<int> to(std::move(from));
    EXPECT_EQ(to.size(), 100u);
    EXPECT_EQ(to[99], 99);
    EXPECT_TRUE(from.empty()); // NOLINT(bugprone-use-after-move): a moved-from array is empty
    from = std::move(to);
    EXPECT_EQ(from[42], 42);
}

} // namespace
} // namespace quillmere
