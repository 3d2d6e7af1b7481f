/*
 * Checks RowArray against a std::vector used as the reference. Each appended TListTreeItem carries
 * a distinct number in name.offset, and after removals, appends and writes, the numbers read back
 * by index must equal the vector's. Fixed removal patterns run as parameterised cases, and a
 * seeded random mix of operations runs once.
 */
#include "RowArray.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace quillmere {
namespace {

// name.offset serves only as a tag here; no text is stored.
TListTreeItem Marked(std::uint32_t mark)
{
    TListTreeItem item;
    item.name.offset = mark;
    return item;
}

std::vector<std::uint32_t> Marks(const RowArray& rows)
{
    std::vector<std::uint32_t> marks;
    for (std::size_t index = 0; index < rows.Size(); ++index)
        marks.push_back(rows[index].name.offset);
    return marks;
}

// The patterns the commands produce: deletion from the last index down, deletion at the front,
// appends after deletions in the middle, and a list shrinking far enough to give its gap back.
struct RowArrayCase {
    const char* name;
    std::size_t rows;
    std::vector<std::size_t> removals; // indices at the time of each removal
    // Rows appended after all removals, which must land after the ones that stayed.
    std::size_t appendedAfter;
};

void PrintTo(const RowArrayCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class RowArrayOrder : public testing::TestWithParam<RowArrayCase> { };

TEST_P(RowArrayOrder, MatchesAPlainArray)
{
    const RowArrayCase& c = GetParam();
    RowArray rows;
    std::vector<std::uint32_t> expected;
    std::uint32_t mark = 0;
    // mark grows with every append, so no two items share a tag.
    const auto append = [&] {
        rows.Append(Marked(mark));
        expected.push_back(mark++);
    };
    for (std::size_t k = 0; k < c.rows; ++k)
        append();
    for (std::size_t index : c.removals) {
        rows.Remove(index);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));
        // Stops at the first removal whose result differs and names its index.
        ASSERT_EQ(Marks(rows), expected) << "after removing " << index;
    }
    for (std::size_t k = 0; k < c.appendedAfter; ++k)
        append();
    EXPECT_EQ(Marks(rows), expected);
}

// Gives from, from - step, and so on; for example, (18, 6, 3) gives 18 15 12 9 6 3. Each index
// stays valid because every earlier removal was at a higher index. from must be at least (count -
// 1) * step, or the unsigned values wrap.
std::vector<std::size_t> Descending(std::size_t from, std::size_t count, std::size_t step)
{
    std::vector<std::size_t> indices;
    for (std::size_t k = 0; k < count; ++k)
        indices.push_back(from - k * step);
    return indices;
}

INSTANTIATE_TEST_SUITE_P(List, RowArrayOrder,
    testing::Values(RowArrayCase { "FromTheLastIndexDown", 20, Descending(18, 6, 3), 0 },
        RowArrayCase { "AtTheFront", 10, { 0, 0, 0 }, 2 },
        RowArrayCase { "UpThenDown", 12, { 2, 9, 4, 4, 7, 0 }, 3 },
        RowArrayCase { "TheOnlyRow", 1, { 0 }, 2 },
        RowArrayCase { "MostRowsOfALongList", 10000, Descending(9990, 6000, 1), 5 }),
    [](const testing::TestParamInfo<RowArrayCase>& testCase) { return testCase.param.name; });

// Mixed appends, removals and writes against a plain array, many times over.
TEST(RowArrayMixed, MatchesAPlainArray)
{
    // The seed is fixed, so a failing sequence repeats on every run.
    std::mt19937 random(20260101);
    RowArray rows;
    std::vector<std::uint32_t> expected;
    for (std::uint32_t step = 0; step < 20000; ++step) {
        // Values 0 to 4 append, 5 to 8 remove, and 9 overwrites a tag in place; an empty list
        // always appends, since removal and writing need an existing index.
        const unsigned action = random() % 10;
        if (action < 5 || expected.empty()) {
            rows.Append(Marked(step));
            expected.push_back(step);
        } else if (action < 9) {
            const std::size_t index = random() % expected.size();
            rows.Remove(index);
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            const std::size_t index = random() % expected.size();
            rows[index].name.offset = step;
            expected[index] = step;
        }
    }
    EXPECT_EQ(Marks(rows), expected);
    // Clear must empty the array whatever history came before.
    rows.Clear();
    EXPECT_TRUE(rows.Empty());
}

} // namespace
} // namespace quillmere
