#include "AddressScanner.h"
#include "BlockScanner.h"
#include "InputFile.h"
#include "PatternEngine.h"
#include "TempFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace quillmere {
namespace {

const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

void TruncateTo(const std::string& path, std::uint64_t size)
{
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
}

// Another program truncates a file while it is mapped: the bytes it lost read as zeros (on pages
// never touched before, on pages already read, past a page boundary or inside a page), writing
// to them works, and the file tells that its mapping was cut short.
TEST(TruncatedMappingTest, LostBytesReadAsZerosAndTheCutIsReported)
{
    struct Case {
        const char* name;
        std::uint64_t from; // the first byte delivered
        std::uint64_t cutAt; // the file's new size
        bool touchedBefore; // every page read before the cut
    };
    const std::size_t size = 5 * kPage + 123;
    const Case cases[] = {
        { "to nothing", 0, 0, false },
        { "at a page boundary", 0, 2 * kPage, false },
        { "inside a page", 0, 2 * kPage + 77, false },
        { "inside a page already read", 0, 2 * kPage + 77, true },
        { "a range starting inside a page", kPage + 10, 3 * kPage + 5, false },
    };
    TempFiles files;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string path = files.WriteNative("in", std::string(size, 'x'));
        InputFile file
            = test.from == 0 ? InputFile::Open(path) : InputFile::OpenRange(path, test.from, size);
        const std::span<char> mapped = file.Map();
        ASSERT_EQ(mapped.size(), size - test.from);
        if (test.touchedBefore) {
            EXPECT_EQ(std::count(mapped.begin(), mapped.end(), 'x'),
                static_cast<std::ptrdiff_t>(mapped.size()));
        }
        EXPECT_FALSE(file.MappingCutShort());

        TruncateTo(path, test.cutAt);
        const std::size_t kept = static_cast<std::size_t>(test.cutAt - test.from);
        EXPECT_EQ(
            std::count(mapped.begin(), mapped.begin() + static_cast<std::ptrdiff_t>(kept), 'x'),
            static_cast<std::ptrdiff_t>(kept));
        EXPECT_EQ(
            std::count(mapped.begin() + static_cast<std::ptrdiff_t>(kept), mapped.end(), '\0'),
            static_cast<std::ptrdiff_t>(mapped.size() - kept));
        mapped.back() = 'y';
        mapped.data()[mapped.size()] = 'z'; // the byte after the end stays writable
        EXPECT_EQ(mapped.back(), 'y');
        EXPECT_TRUE(file.MappingCutShort());
    }
}

// A file that keeps its size is not reported, even when it grows meanwhile.
TEST(TruncatedMappingTest, AFileLeftWholeIsNotReported)
{
    TempFiles files;
    const std::string path = files.WriteNative("in", std::string(3 * kPage, 'x'));
    InputFile file = InputFile::Open(path);
    const std::span<char> mapped = file.Map();
    ASSERT_EQ(
        std::count(mapped.begin(), mapped.end(), 'x'), 3 * static_cast<std::ptrdiff_t>(kPage));
    TruncateTo(path, 4 * kPage);
    EXPECT_FALSE(file.MappingCutShort());
}

// Several files mapped at once, one of them truncated: only that one is cut short, and a file
// mapped after the others are gone is guarded too (their registrations were given back).
TEST(TruncatedMappingTest, OnlyTheTruncatedMappingIsReported)
{
    TempFiles files;
    const std::string bytes(4 * kPage, 'x');
    const std::string first = files.WriteNative("first", bytes);
    const std::string second = files.WriteNative("second", bytes);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        InputFile a = InputFile::Open(first);
        InputFile b = InputFile::Open(second);
        const std::span<char> mappedA = a.Map();
        const std::span<char> mappedB = b.Map();
        ASSERT_FALSE(mappedA.empty());
        ASSERT_FALSE(mappedB.empty());
        TruncateTo(second, kPage);
        EXPECT_EQ(mappedB[3 * kPage], '\0');
        EXPECT_EQ(mappedA[3 * kPage], 'x');
        EXPECT_FALSE(a.MappingCutShort());
        ASSERT_TRUE(b.MappingCutShort());
        files.WriteNative("second", bytes);
    }
}

std::string AddressLine(int number)
{
    return "user" + std::to_string(number) + "@example.org\n";
}

// A mapped file truncated by another program partway through a scan: the matches before the cut
// are delivered, nothing is made up from the zeros after it, and the scan ends with a read error
// naming the file.
TEST(TruncatedMappingTest, AScanOfAFileTruncatedMeanwhileKeepsEarlierMatchesAndFails)
{
    constexpr int kLines = 400000; // about 8 MB
    std::string bytes;
    std::vector<std::string> addresses;
    for (int line = 0; line < kLines; ++line) {
        std::string text = AddressLine(line);
        addresses.push_back(text.substr(0, text.size() - 1));
        bytes += text;
    }
    // At a page boundary the next byte looked at faults; inside a page the rest of it reads as
    // zeros and no fault comes, so only the file's size tells.
    const std::uint64_t middle = bytes.size() / 2 / kPage * kPage;
    TempFiles files;
    for (const std::uint64_t cutAt : { middle, middle + 5 }) {
        SCOPED_TRACE(cutAt);
        const std::string path = files.WriteNative("in", bytes);
        TPattern engine;
        PrepareAddressEngine(engine);
        BlockScanOptions options;
        options.blockSize = 64 << 10;
        options.smallestMappedFile = 1;
        BlockScanner scanner(options);
        InputFile file = InputFile::Open(path);
        std::vector<std::string> matches;
        bool cut = false;
        BlockScanner::Listeners listeners;
        listeners.afterBlock = [&](std::uint64_t bytesRead) {
            if (!cut && bytesRead >= bytes.size() / 4) {
                cut = true;
                TruncateTo(path, cutAt);
            }
        };
        try {
            scanner.Scan(
                file, engine, [&](std::string_view m) { matches.emplace_back(m); }, listeners);
            ADD_FAILURE() << "the truncation went unreported";
        } catch (const FileOpenError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find("truncated while being read"), std::string::npos) << message;
        }
        ASSERT_TRUE(cut);
        // Every address whose line ended before the cut, in order, then at most the start of
        // the line the cut fell in.
        const auto whole = static_cast<std::size_t>(
            std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cutAt), '\n'));
        ASSERT_GE(matches.size(), whole);
        ASSERT_LE(matches.size(), whole + 1);
        EXPECT_TRUE(std::equal(addresses.begin(),
            addresses.begin() + static_cast<std::ptrdiff_t>(whole), matches.begin()));
        if (matches.size() > whole) {
            EXPECT_EQ(addresses[whole].rfind(matches.back(), 0), 0u) << matches.back();
        }
    }
}

} // namespace
} // namespace quillmere
