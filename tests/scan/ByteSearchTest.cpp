#include "ByteSearch.h"

#include <gtest/gtest.h>
#include <string>

namespace quillmere {
namespace {

// Every length around the vector widths and every place of the byte looked for, with bytes on
// both sides that resemble it, so that a pass that reads one vector too few or too many, or
// takes the wrong bit of a mask, is caught.
TEST(ByteSearchTest, FindsTheFirstAtSignOrZeroByteWhereverItLies)
{
    for (std::size_t size = 0; size <= 200; ++size) {
        const std::string plain(size, 'a');
        EXPECT_EQ(FindAtOrZero(plain), size) << size;
        for (std::size_t place = 0; place < size; ++place) {
            for (const char wanted : { '@', '\0' }) {
                std::string text(size, '?'); // "?" is "@" less one
                text[place] = wanted;
                if (place + 1 < size)
                    text[size - 1] = wanted == '@' ? '\0' : '@'; // a later one does not count
                EXPECT_EQ(FindAtOrZero(text), place) << size << " " << place;
            }
        }
    }
}

TEST(ByteSearchTest, FindsTheEndOfTheLastLineBreakWhereverItLies)
{
    for (std::size_t size = 0; size <= 200; ++size) {
        const std::string plain(size, '\v'); // a neighbour of both line breaks
        EXPECT_EQ(AfterLastLineBreak(plain), 0u) << size;
        for (std::size_t place = 0; place < size; ++place) {
            for (const char wanted : { '\n', '\r' }) {
                std::string text(size, '\f');
                text[place] = wanted;
                if (place > 0)
                    text[0] = wanted == '\n' ? '\r' : '\n'; // an earlier one does not count
                EXPECT_EQ(AfterLastLineBreak(text), place + 1) << size << " " << place;
            }
        }
    }
}

// A stretch that starts anywhere in memory, as the blocks of a mapped file do.
TEST(ByteSearchTest, AnyAlignmentOfTheText)
{
    const std::string text = std::string(300, 'x') + "\n" + std::string(300, 'y') + "@z";
    for (std::size_t offset = 0; offset < 64; ++offset) {
        const std::string_view view = std::string_view(text).substr(offset);
        EXPECT_EQ(FindAtOrZero(view), 601 - offset) << offset;
        EXPECT_EQ(AfterLastLineBreak(view), 301 - offset) << offset;
    }
}

} // namespace
} // namespace quillmere
