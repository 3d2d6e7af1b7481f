#include "BlockScanner.h"

#include "AddressScanner.h"
#include "InputFile.h"
#include "PatternEngine.h"
#include "ReadTextFile.h"
#include "TempFiles.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace quillmere {
namespace {

std::vector<std::string> ScanWhole(const QString& path)
{
    TPattern engine;
    PrepareAddressEngine(engine);
    std::vector<std::string> matches;
    ScanText(engine, ReadTextFile(path), [&](std::string_view m) { matches.emplace_back(m); });
    return matches;
}

std::vector<std::string> ScanBlocks(
    const QString& path, ZeroByteRule rule, std::size_t blockSize, bool mapped = false)
{
    TPattern engine;
    PrepareAddressEngine(engine);
    std::vector<std::string> matches;
    InputFile file = InputFile::Open(QFile::encodeName(path).toStdString());
    BlockScanner(BlockScanOptions {
                     rule, blockSize, mapped ? std::uint64_t { 1 } : BlockScanOptions::kNeverMap })
        .Scan(file, engine, [&](std::string_view m) { matches.emplace_back(m); });
    return matches;
}

// Subjects made of the bytes that decide where addresses start and end: address characters,
// "@", dots, every kind of line break, zero bytes, separators and an 8-bit letter.
std::string RandomSubject(std::mt19937& random)
{
    static const std::vector<std::string> pieces
        = { "a", "Z", "0", "_", "-", ".", "@", "@", "\r", "\n", "\r\n", std::string(1, '\0'), " ",
              ",", "\xE9", "ab.cd", "x@y.z", "user@example.com", "..", "-@-.-" };
    std::string subject;
    const int count = static_cast<int>(random() % 400);
    for (int i = 0; i < count; ++i)
        subject += pieces[random() % pieces.size()];
    return subject;
}

// The block scanner is only trustworthy if cutting blocks, skipping the line-end conversion
// and applying the zero-byte rule on the fly never change a match.
TEST(BlockScannerTest, FindsTheSameMatchesAsReadingTheWholeFile)
{
    std::mt19937 random(2026);
    TempFiles files;
    for (int round = 0; round < 300; ++round) {
        const std::string subject = RandomSubject(random);
        const QString path = files.Write(QStringLiteral("subject"), subject);
        std::string lineBroken = subject;
        std::replace(lineBroken.begin(), lineBroken.end(), '\0', '\n');
        const QString lineBrokenPath = files.Write(QStringLiteral("line-broken"), lineBroken);

        const std::vector<std::string> textMatches = ScanWhole(path);
        const std::vector<std::string> binaryMatches = ScanWhole(lineBrokenPath);
        for (const std::size_t blockSize : { 1, 2, 7, 64, 1 << 20 }) {
            ASSERT_EQ(ScanBlocks(path, ZeroByteRule::EndsText, blockSize), textMatches)
                << "round " << round << ", blocks of " << blockSize;
            ASSERT_EQ(ScanBlocks(path, ZeroByteRule::LineBreak, blockSize), binaryMatches)
                << "round " << round << ", blocks of " << blockSize;
            ASSERT_EQ(ScanBlocks(path, ZeroByteRule::EndsText, blockSize, true), textMatches)
                << "round " << round << ", mapped, blocks of " << blockSize;
        }
    }
}

// The shapes that make a block scanner work hardest, at sizes around the block sizes: long runs
// of address characters across blocks, a run whose "@" falls on a block's last byte, addresses
// straddling two blocks, and runs that can only be cut after a dead "@".
std::vector<std::pair<std::string, std::string>> HardShapes()
{
    const auto repeat = [](const std::string& unit, std::size_t size) {
        std::string text;
        while (text.size() < size)
            text += unit;
        text.resize(size);
        return text;
    };
    const auto run = [](std::size_t size) {
        std::string text(size, 'a');
        for (std::size_t i = 0; i < size; ++i)
            text[i] = "abcdefghijklmnopqrstuvwxyz0123456789"[(i * 7) % 36];
        return text;
    };
    std::vector<std::pair<std::string, std::string>> shapes;
    for (const std::size_t size : { 1, 2, 3, 15, 16, 17, 31, 63, 64, 65, 127, 128, 129, 1000 }) {
        const std::string n = std::to_string(size);
        shapes.emplace_back("run, break, address " + n, run(size) + "\none@address.org\n");
        shapes.emplace_back("run, break, x@y " + n, run(size) + "\n" + repeat("x@y", 3 * size));
        shapes.emplace_back("a@b.c.c... " + n, "a@b" + repeat(".c", size));
        shapes.emplace_back("a@ repeated " + n, repeat("a@", size));
        shapes.emplace_back("run then @ " + n, run(size) + "@\nend@of.run");
        shapes.emplace_back("run then address " + n, run(size) + "@host.example\n");
        shapes.emplace_back("address after " + n, std::string(size, ' ') + "x@y.z tail@x.org");
        shapes.emplace_back("dotted runs " + n, repeat("x@y.", size) + "z @q.r");
        shapes.emplace_back("lines without @ " + n, repeat("ab cd\n", 4 * size) + "q@r.st");
        shapes.emplace_back("runs between addresses " + n,
            "a@b.cd " + run(size) + "\r" + run(size) + "\r\n" + run(size) + "x@y.zz\n");
        shapes.emplace_back("address before runs " + n,
            "pre x@y.org" + run(2 * size) + "\n" + run(size) + "\nend@x.org" + run(size));
    }
    return shapes;
}

TEST(BlockScannerTest, HardShapesAcrossBlockBoundaries)
{
    TempFiles files;
    for (const auto& [name, bytes] : HardShapes()) {
        const QString path = files.Write(QStringLiteral("shape"), bytes);
        const std::vector<std::string> whole = ScanWhole(path);
        for (const std::size_t blockSize : { 2, 3, 5, 16, 64 }) {
            ASSERT_EQ(ScanBlocks(path, ZeroByteRule::EndsText, blockSize), whole)
                << name << ", blocks of " << blockSize;
            ASSERT_EQ(ScanBlocks(path, ZeroByteRule::LineBreak, blockSize), whole)
                << name << ", blocks of " << blockSize;
            ASSERT_EQ(ScanBlocks(path, ZeroByteRule::EndsText, blockSize, true), whole)
                << name << ", mapped, blocks of " << blockSize;
        }
    }
}

// A file open for a range of its bytes gives the matches of exactly those bytes, read or mapped,
// however the range falls on the pages.
TEST(BlockScannerTest, ARangeOfAFileGivesTheMatchesOfItsBytes)
{
    TempFiles files;
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::string bytes;
    for (int i = 0; bytes.size() < 3 * pageSize; ++i)
        bytes += "u" + std::to_string(i) + "@x.org "
            + std::string(static_cast<std::size_t>(i % 50), 'q');
    const std::string path = files.WriteNative("ranged", bytes);
    for (const std::size_t from :
        { std::size_t { 0 }, std::size_t { 7 }, pageSize, pageSize + 3 }) {
        for (const std::size_t to : { 2 * pageSize + 11, bytes.size(), bytes.size() + 99 }) {
            const std::string part = bytes.substr(from, to - from);
            const std::vector<std::string> expected
                = ScanWhole(files.Write(QStringLiteral("part"), part));
            for (const bool mapped : { false, true }) {
                TPattern engine;
                PrepareAddressEngine(engine);
                std::vector<std::string> matches;
                InputFile file = InputFile::OpenRange(path, from, to);
                EXPECT_EQ(file.SizeHint(), part.size());
                BlockScanner(BlockScanOptions { ZeroByteRule::EndsText, 16,
                                 mapped ? std::uint64_t { 1 } : BlockScanOptions::kNeverMap })
                    .Scan(file, engine, [&](std::string_view m) { matches.emplace_back(m); });
                EXPECT_EQ(matches, expected) << from << ".." << to << (mapped ? " mapped" : "");
            }
        }
    }
}

// A mapped file is first searched for an "@" before its zero byte; without one it is done at once.
TEST(BlockScannerTest, MappedFilesWithoutAnAtSignBeforeTheirEndGiveNothing)
{
    TempFiles files;
    const std::string cases[] = { "no address here, not a single at sign\r\n",
        std::string("ann.lee") + '\0' + "x@y.z after the end",
        std::string("x@y.z") + '\0' + "a@b.c", "ann.lee\nbob@example.org" };
    for (const std::string& bytes : cases) {
        const QString path = files.Write(QStringLiteral("in"), bytes);
        // Blocks of two bytes: the first holds no cut, so the rest of the file is mapped.
        EXPECT_EQ(ScanBlocks(path, ZeroByteRule::EndsText, 2, true), ScanWhole(path)) << bytes;
    }
}

TEST(BlockScannerTest, ReportsProgressUpToEveryByteOfTheFile)
{
    TempFiles files;
    const std::string bytes = std::string("a@b.c\n") + '\0' + "d@e.f\nghij";
    const QString path = files.Write(QStringLiteral("in"), bytes);
    TPattern engine;
    PrepareAddressEngine(engine);
    InputFile file = InputFile::Open(QFile::encodeName(path).toStdString());
    std::vector<std::uint64_t> progress;
    BlockScanner scanner(BlockScanOptions { ZeroByteRule::LineBreak, 4 });
    BlockScanner::Listeners listeners;
    listeners.afterBlock = [&](std::uint64_t bytesRead) { progress.push_back(bytesRead); };
    const std::uint64_t total = scanner.Scan(
        file, engine, [](std::string_view) {}, listeners);
    EXPECT_EQ(total, bytes.size());
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), total);
}

// Files large enough to be read on a helper thread give the matches of one pass too, in both
// zero-byte rules, read ahead or mapped, with or without a long line.
TEST(BlockScannerTest, ReadingAheadFindsTheSameMatches)
{
    std::mt19937 random(5);
    TempFiles files;
    std::string withZeros;
    while (withZeros.size() < BlockScanOptions::kReadAheadFrom + 3 * kScanPieceSize)
        withZeros += RandomSubject(random);
    for (const bool longLine : { false, true }) {
        if (longLine)
            withZeros += std::string(2 * kScanPieceSize, 'q') + "@long.example.org\n" + "a@x.yz";
        // Where a zero byte ends the text, the file has none, or the text would end at once.
        std::string withoutZeros = withZeros;
        std::replace(withoutZeros.begin(), withoutZeros.end(), '\0', ' ');
        std::string lineBroken = withZeros;
        std::replace(lineBroken.begin(), lineBroken.end(), '\0', '\n');
        const std::pair<ZeroByteRule, const std::string*> cases[]
            = { { ZeroByteRule::EndsText, &withoutZeros },
                  { ZeroByteRule::LineBreak, &withZeros } };
        for (const auto& [rule, bytes] : cases) {
            const QString path = files.Write(QStringLiteral("large"), *bytes);
            const std::vector<std::string> whole = ScanWhole(files.Write(QStringLiteral("whole"),
                rule == ZeroByteRule::LineBreak ? lineBroken : withoutZeros));
            ASSERT_GT(whole.size(), 1000u);

            // Mapped when the bytes may stay as they are, or read ahead all through.
            for (const std::uint64_t smallestMapped :
                { BlockScanOptions().smallestMappedFile, BlockScanOptions::kNeverMap }) {
                TPattern engine;
                PrepareAddressEngine(engine);
                std::vector<std::string> matches;
                InputFile file = InputFile::Open(QFile::encodeName(path).toStdString());
                BlockScanOptions options;
                options.zeroBytes = rule;
                options.readAhead = true;
                options.smallestMappedFile = smallestMapped;
                BlockScanner(options).Scan(
                    file, engine, [&](std::string_view m) { matches.emplace_back(m); });
                EXPECT_EQ(matches, whole) << (longLine ? "long line, " : "")
                                          << static_cast<int>(rule) << ", " << smallestMapped;
            }
        }
    }
}

// Pieces are searched in place with a NUL written after each: in the buffer, or in the private
// mapping a long line switches to. The file must never change, and a line that runs to a file end
// at a page boundary (where no byte follows in the mapping) must still be scanned.
TEST(BlockScannerTest, SearchingInPlaceLeavesTheFileAsItWas)
{
    TempFiles files;
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (const std::size_t size : { pageSize, 2 * pageSize, 2 * pageSize + 100 }) {
        // One long line of address characters with addresses at both ends, ending at the file end.
        std::string bytes = "first@example.org ";
        bytes += std::string(size - bytes.size() - 16, 'a');
        bytes += "@last.example.org";
        bytes.resize(size);
        const QString path = files.Write(QStringLiteral("long-line"), bytes);
        const std::vector<std::string> whole = ScanWhole(path);
        ASSERT_FALSE(whole.empty());
        for (const bool mapped : { false, true }) {
            EXPECT_EQ(ScanBlocks(path, ZeroByteRule::EndsText, 64, mapped), whole)
                << size << (mapped ? " mapped" : " read");
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll().toStdString(), bytes) << size;
        }
    }
}

// The commands pump messages before every match; that holds whether the file is read or mapped,
// and across block boundaries.
TEST(BlockScannerTest, RunsTheBeforeMatchHookOnceBeforeEachMatch)
{
    TempFiles files;
    std::string bytes;
    for (int i = 0; i < 200; ++i)
        bytes += "line " + std::to_string(i) + " u" + std::to_string(i) + "@x.org\r\n";
    const QString path = files.Write(QStringLiteral("in"), bytes);
    for (const bool mapped : { false, true }) {
        TPattern engine;
        PrepareAddressEngine(engine);
        InputFile file = InputFile::Open(QFile::encodeName(path).toStdString());
        std::string trace;
        BlockScanner::Listeners listeners;
        listeners.beforeMatch = [&] { trace += 'p'; };
        BlockScanner(BlockScanOptions { ZeroByteRule::EndsText, 256,
                         mapped ? std::uint64_t { 1 } : BlockScanOptions::kNeverMap })
            .Scan(
                file, engine, [&](std::string_view) { trace += 'm'; }, listeners);
        std::string expected;
        for (int i = 0; i < 200; ++i)
            expected += "pm";
        EXPECT_EQ(trace, expected) << (mapped ? "mapped" : "read");
    }
}

} // namespace
} // namespace quillmere
