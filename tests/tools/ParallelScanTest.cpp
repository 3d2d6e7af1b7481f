#include "ParallelScan.h"

#include "AddressScanner.h"
#include "AddressSet.h"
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

// What the harvester makes of a scan: the rows in order, the problems, the files finished.
struct Outcome {
    std::vector<std::string> rows;
    std::vector<std::string> problems;
    int filesDone = 0;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << outcome.rows.size() << " rows, " << outcome.problems.size() << " problems, "
         << outcome.filesDone << " files";
}

std::vector<std::string> RowsOf(const AddressSet& set)
{
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < set.Size(); ++i)
        rows.emplace_back(set.At(i));
    return rows;
}

// The reference: each file read whole (the test support's reader, zero bytes as the program
// takes them) and scanned in one pass, one file after the other.
Outcome OnePassEach(const std::vector<std::string>& paths, ZeroByteRule rule, TempFiles& files)
{
    TPattern engine;
    PrepareAddressEngine(engine);
    AddressSet rows;
    Outcome outcome;
    for (const std::string& path : paths) {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly)) {
            outcome.problems.push_back(path);
        } else {
            std::string bytes = file.readAll().toStdString();
            if (rule == ZeroByteRule::LineBreak)
                std::replace(bytes.begin(), bytes.end(), '\0', '\n');
            const std::string text = ReadTextFile(files.Write(QStringLiteral("copy"), bytes));
            ScanText(engine, text, [&](std::string_view match) { rows.Insert(match); });
        }
        ++outcome.filesDone;
    }
    outcome.rows = RowsOf(rows);
    return outcome;
}

Outcome Parallel(const std::vector<std::string>& paths, ZeroByteRule rule, unsigned threads,
    std::uint64_t partSize)
{
    ParallelScanOptions options;
    options.scan.zeroBytes = rule;
    options.scan.blockSize = 16; // blocks end inside lines: every path of the block scanner
    options.scan.smallestMappedFile = 64;
    options.threads = threads;
    options.partSize = partSize;
    AddressSet rows;
    Outcome outcome;
    ScanInParallel(paths, options,
        { .onAddress = [&](std::string_view address) { rows.Insert(address); },
            .onProblem =
                [&](const std::string& message) {
                    // Only the path: the reason is the system's text.
                    const std::size_t open = message.find('"');
                    outcome.problems.push_back(
                        message.substr(open + 1, message.find('"', open + 1) - open - 1));
                },
            .onBytes = {},
            .onFileDone = [&] { ++outcome.filesDone; } });
    outcome.rows = RowsOf(rows);
    return outcome;
}

std::string Repeat(const std::string& unit, std::size_t size)
{
    std::string text;
    while (text.size() < size)
        text += unit;
    text.resize(size);
    return text;
}

// Files of the shapes that are hard to split: long runs across parts, a run ending in "@" at a
// part's last byte, addresses straddling parts, runs cut only after dead "@"s, zero bytes, the
// same address in other letter cases in later files, and a file that cannot be opened.
std::vector<std::string> HardFiles(TempFiles& files, std::mt19937& random)
{
    const std::vector<std::string> units
        = { "a", "Q", "7", "@", ".", "-", "x@y.z", " ", "\n", "\r\n", std::string(1, '\0'), ",",
              "\xE9", "User@Example.ORG", "user@example.org", "a@", ".c", "x@y" };
    std::vector<std::string> paths;
    for (int f = 0; f < 12; ++f) {
        std::string bytes;
        switch (f % 4) {
        case 0:
            bytes = Repeat("abc123", 40 + f) + "\none@address.org\n" + Repeat("x@y", 90);
            break;
        case 1:
            bytes = "a@b" + Repeat(".c", 60 + f) + " " + Repeat("a@", 70 + f);
            break;
        case 2:
            bytes = Repeat("zq", 63 + f) + "@\n" + Repeat("run", 50) + "@host.example ";
            break;
        default:
            for (int i = static_cast<int>(random() % 200); i > 0; --i)
                bytes += units[random() % units.size()];
        }
        paths.push_back(files.WriteNative("file" + std::to_string(f), bytes));
        if (f == 5)
            paths.push_back(files.Folder().toStdString() + "/missing");
    }
    return paths;
}

// The parts of one file and the files themselves are scanned side by side; what arrives must make
// exactly the rows of one pass over each file in turn, for every way of splitting.
TEST(ParallelScanTest, GivesTheRowsOfOnePassOverEachFileInTurn)
{
    std::mt19937 random(31);
    TempFiles files;
    for (int round = 0; round < 6; ++round) {
        const std::vector<std::string> paths = HardFiles(files, random);
        for (const ZeroByteRule rule : { ZeroByteRule::EndsText, ZeroByteRule::LineBreak }) {
            const Outcome expected = OnePassEach(paths, rule, files);
            ASSERT_FALSE(expected.rows.empty());
            for (const unsigned threads : { 1u, 2u, 3u }) {
                for (const std::uint64_t partSize : { 1, 2, 7, 16, 64, 1 << 20 }) {
                    ASSERT_EQ(Parallel(paths, rule, threads, partSize), expected)
                        << "round " << round << ", " << threads << " threads, parts of " << partSize
                        << (rule == ZeroByteRule::LineBreak ? ", binary" : "");
                }
            }
        }
    }
}

// Parts larger than the look for a cut near each nominal offset: where a run of address
// characters covers the look, the parts on either side go together; a file with no place to cut
// at all is scanned by one thread; the rows are those of one pass all the same.
TEST(ParallelScanTest, RunsWhereTheFileWouldBeCutJoinItsParts)
{
    constexpr std::size_t kPart = std::size_t { 512 } << 10;
    // Addresses met nowhere else in the files, so that a lost or doubled byte shows.
    const auto addresses = [](const std::string& name, std::size_t size) {
        std::string text;
        for (int k = 0; text.size() < size; ++k)
            text += name + std::to_string(k) + "@host" + std::to_string(k % 7) + ".org, ";
        return text;
    };
    TempFiles files;
    std::vector<std::string> paths;
    // "a@" over the whole look at 1 MiB, the first place to cut soon after it; a run over the
    // start of the look at 2 MiB, ending in "@" and a place to cut within that look.
    paths.push_back(files.WriteNative("runs",
        addresses("p", 1000 << 10) + Repeat("a@", 400 << 10) + "b.c " + addresses("Q", 500 << 10)
            + Repeat("q", 300 << 10) + "@\n" + addresses("r", 700 << 10)));
    paths.push_back(files.WriteNative("one match", "a@b" + Repeat(".c", 2 << 20)));
    paths.push_back(files.WriteNative("small", "P1@HOST1.ORG x@y.z"));
    paths.push_back(files.WriteNative(
        "letters then at", Repeat("abc", 3 << 20) + "@\n" + addresses("s", 4000)));
    for (const ZeroByteRule rule : { ZeroByteRule::EndsText, ZeroByteRule::LineBreak }) {
        const Outcome expected = OnePassEach(paths, rule, files);
        ASSERT_GT(expected.rows.size(), 3000u);
        for (const unsigned threads : { 2u, 3u })
            EXPECT_EQ(Parallel(paths, rule, threads, kPart), expected) << threads << " threads";
    }
}

// More parts than the threads keep in flight: the results are handed on in order all the same.
TEST(ParallelScanTest, ManyFilesArriveInTheirOrder)
{
    TempFiles files;
    std::vector<std::string> paths;
    for (int f = 0; f < 300; ++f) {
        paths.push_back(files.WriteNative("many" + std::to_string(f),
            "u" + std::to_string(f % 97) + "@x.org U" + std::to_string(f) + "@X.ORG"));
    }
    EXPECT_EQ(Parallel(paths, ZeroByteRule::EndsText, 2, 1 << 20),
        OnePassEach(paths, ZeroByteRule::EndsText, files));
}

// Another program truncates a large file while its parts are scanned: the rows found before
// the parts that lost bytes are kept, in order, nothing is made up from the zeros, and the file
// is reported once as truncated while being read.
TEST(ParallelScanTest, AFileTruncatedWhileScannedIsReportedAfterItsEarlierRows)
{
    std::string bytes;
    std::vector<std::string> addresses;
    while (bytes.size() < (std::size_t { 16 } << 20)) {
        addresses.push_back("person" + std::to_string(addresses.size()) + "@example.org");
        bytes += addresses.back() + "\n";
    }
    TempFiles files;
    const std::string path = files.WriteNative("large", bytes);
    ParallelScanOptions options;
    options.scan.smallestMappedFile = 1; // each part mapped
    options.threads = 2;
    options.partSize = std::uint64_t { 1 } << 20;
    // The caller hands on parts in order and the workers run only a few parts ahead: the first
    // part handed on comes long before the last parts are opened.
    bool truncated = false;
    std::vector<std::string> rows;
    std::vector<std::string> problems;
    ScanInParallel({ path }, options,
        { .onAddress = [&](std::string_view address) { rows.emplace_back(address); },
            .onProblem = [&](const std::string& message) { problems.push_back(message); },
            .onBytes =
                [&](std::uint64_t) {
                    if (!truncated)
                        truncated = ::truncate(path.c_str(), 8 << 20) == 0;
                },
            .onFileDone = {} });
    ASSERT_TRUE(truncated);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(path), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("truncated while being read"), std::string::npos) << problems[0];
    // At least the first part's rows; each row the file's next address, the last one possibly
    // cut short where the bytes ran out.
    ASSERT_GE(rows.size(), (std::size_t { 1 } << 20) / addresses.back().size() - 1);
    ASSERT_LT(rows.size(), addresses.size());
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        ASSERT_EQ(rows[i], addresses[i]) << i;
    EXPECT_EQ(addresses[rows.size() - 1].rfind(rows.back(), 0), 0u) << rows.back();
}

} // namespace
} // namespace quillmere
