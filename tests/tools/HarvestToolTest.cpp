/*
 * Runs the harvester as a separate process in a temporary folder of fixture files and checks its
 * exact standard output, standard error and exit status. SetUp writes the fixtures before each
 * test, and Run starts the tool in that folder so that relative names find them. Three
 * parameterised tables cover output bytes, the export table shared with the program, and
 * command-line errors. Single tests cover unreadable inputs, a full disk, partly read standard
 * input, one thread against two, symbolic links, help and version. The statuses expected are 0
 * when something is found, 1 when nothing is, 2 on a read or write problem and 64 for a wrong
 * command line.
 */
#include "CaseName.h"
#include "ExportCases.h"
#include "ToolProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The fixture set: a few files with every kind of line end, a zero byte, repeats in other letter
// cases, and a folder tree whose byte-wise path order differs from a naive listing.
const std::vector<std::pair<const char*, std::string>> kFixtureFiles = {
    { "one.txt", "Ann <ann@example.com>\r\nbob@x.org, ANN@EXAMPLE.COM\n" },
    { "two.txt", "x@y\rcarl@z.net\0dora@after.nul\n"s },
    { "none.txt", "no addresses here\r\n" },
    { "select.txt", "BOB@X.ORG zed@z.zz bob@x.org" },
    { "tree/b.txt", "b@tree.org" },
    { "tree/a/z.txt", "az@tree.org" },
    { "tree/a.txt", "a@tree.org" },
    { "tree/B.txt", "capital-b@tree.org" },
    { "tree/a-b.txt", "a-b@tree.org" },
};

using Result = quillmere::ToolResult;

class HarvestToolTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A temporary folder can fail to be made; stopping here keeps the loop from writing
        // fixtures to an empty path.
        ASSERT_TRUE(m_dir.isValid());
        for (const auto& [name, bytes] : kFixtureFiles) {
            const QString path = m_dir.filePath(QString::fromUtf8(name));
            // Creates parent folders for nested names such as "tree/a/z.txt"; for top-level names
            // the parent is the temporary folder, which already exists.
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Writes by length rather than as a C string, so the zero byte in two.txt and the
            // bytes after it reach the file; the s suffix keeps them in the std::string too.
            file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        }
    }

    // Runs the tool in the fixture folder. `stdoutFile` redirects standard output to a file.
    Result Run(const std::vector<std::string>& arguments, const std::string& input = {},
        const QString& stdoutFile = {})
    {
        // The working folder is the fixture folder, so names like "one.txt" resolve there; the
        // tool's path comes from the QUILLMERE_HARVEST_TOOL macro.
        return quillmere::RunTool(
            QStringLiteral(QUILLMERE_HARVEST_TOOL), m_dir.path(), arguments, input, stdoutFile);
    }

    // Gives the absolute path of a fixture name, as the tool prints it in its error messages.
    std::string Full(const std::string& name) const
    {
        return QDir(m_dir.path()).absoluteFilePath(QString::fromStdString(name)).toStdString();
    }

    QTemporaryDir m_dir;
};

// The table header that starts every table output; select mode without --add writes bare addresses
// and no header.
const std::string kHeader = "EmailName,EmailAddress\r\n";

// One run of the tool: `name` becomes the test's name, `input` goes to standard input and `out`
// and `status` are the exact bytes and exit status expected.
struct ToolCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
    int status;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const ToolCase& c, std::ostream* out)
{
    *out << c.name;
}

class HarvestToolCases : public HarvestToolTest, public testing::WithParamInterface<ToolCase> { };

TEST_P(HarvestToolCases, WritesTheExpectedBytes)
{
    const ToolCase& c = GetParam();
    const Result result = Run(c.arguments, c.input);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, HarvestToolCases,
    testing::Values(
        ToolCase { "FilesInOrderFirstSpellingWins", { "one.txt", "two.txt" }, "",
            kHeader + "ann,ann@example.com\r\nbob,bob@x.org\r\ncarl,carl@z.net\r\n", 0 },
        ToolCase { "ZeroByteEndsTheText", { "two.txt" }, "", kHeader + "carl,carl@z.net\r\n", 0 },
        ToolCase { "BinaryScansPastZeroBytes", { "--binary", "two.txt" }, "",
            kHeader + "carl,carl@z.net\r\ndora,dora@after.nul\r\n", 0 },
        ToolCase { "NothingFoundIsTheHeaderAlone", { "none.txt" }, "", kHeader, 1 },
        ToolCase { "StandardInput", { "-" }, "to: Eve@Mail.example\nEVE@mail.example",
            kHeader + "Eve,Eve@Mail.example\r\n", 0 },
        ToolCase { "StandardInputBetweenFiles", { "none.txt", "-", "one.txt" }, "bob@x.org\r\n",
            kHeader + "bob,bob@x.org\r\nann,ann@example.com\r\n", 0 },
        ToolCase { "RecursiveInByteOrderOfPaths", { "-r", "tree" }, "",
            kHeader
                + "capital-b,capital-b@tree.org\r\na-b,a-b@tree.org\r\na,a@tree.org\r\n"
                  "az,az@tree.org\r\nb,b@tree.org\r\n",
            0 },
        ToolCase { "SelectWritesTheSelectedAddresses", { "one.txt", "--select", "select.txt" }, "",
            "bob@x.org\r\n", 0 },
        ToolCase { "SelectAddWritesTheWholeList",
            { "one.txt", "--select=select.txt", "--select", "two.txt", "--add" }, "",
            kHeader + "ann,ann@example.com\r\nbob,bob@x.org\r\nzed,zed@z.zz\r\ncarl,carl@z.net\r\n",
            0 },
        ToolCase { "SelectNothingMatches", { "one.txt", "--select", "none.txt" }, "", "", 1 }),
    [](const testing::TestParamInfo<ToolCase>& param) { return param.param.name; });

// gone.txt does not exist and tree is a folder without -r; each is reported with its absolute path
// and the system's reason, and the readable files are still harvested, but the status is 2.
TEST_F(HarvestToolTest, UnreadableFileIsReportedAndTheOthersHarvested)
{
    const Result result = Run({ "one.txt", "gone.txt", "tree", "two.txt" });
    EXPECT_EQ(result.out, kHeader + "ann,ann@example.com\r\nbob,bob@x.org\r\ncarl,carl@z.net\r\n");
    EXPECT_EQ(result.err,
        "quillmere-harvest: Cannot open file \"" + Full("gone.txt")
            + "\". No such file or directory\n" + "quillmere-harvest: Cannot open file \""
            + Full("tree") + "\". Is a directory\n");
    EXPECT_EQ(result.status, 2);
}

TEST_F(HarvestToolTest, FullDiskIsNeverASuccess)
{
    // Both the table output and the --dump 0 output must notice the failed write.
    for (const std::vector<std::string>& arguments :
        { std::vector<std::string> { "one.txt" }, { "--dump", "0", "one.txt" } }) {
        // Writing to /dev/full fails with "no space left", so a run that would otherwise exit 0
        // must report it and exit 2.
        const Result result = Run(arguments, "", QStringLiteral("/dev/full"));
        EXPECT_EQ(result.err, "quillmere-harvest: cannot write the output: Disk full\n");
        EXPECT_EQ(result.status, 2);
    }
}

// The export table shared with the program's Save and Dump commands: the harvester writes the same
// bytes for the same rows. Its rows are harvested from a file that holds their addresses, so only
// the cases whose names are the harvested ones apply.
class HarvestToolExportCases : public HarvestToolTest,
                               public testing::WithParamInterface<quillmere::ExportCase> { };

// Feeds the case's addresses one per line on standard input and expects the program's exact export
// bytes; a non-empty chunk size adds --dump with that value.
TEST_P(HarvestToolExportCases, WriteTheProgramsBytes)
{
    const quillmere::ExportCase& c = GetParam();
    std::string addresses;
    for (const quillmere::ExportRow& row : c.rows)
        addresses += row.address + "\n";
    std::vector<std::string> arguments = { "-" };
    if (!c.chunkSize.empty())
        arguments = { "--dump", c.chunkSize, "-" };
    const Result result = Run(arguments, addresses);
    EXPECT_EQ(result.out, c.bytes);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

// Keeps only the export cases that NamesAreHarvested accepts.
std::vector<quillmere::ExportCase> HarvestableCases()
{
    std::vector<quillmere::ExportCase> cases;
    for (const quillmere::ExportCase& c : quillmere::ExportCases()) {
        if (quillmere::NamesAreHarvested(c))
            cases.push_back(c);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HarvestToolExportCases, testing::ValuesIn(HarvestableCases()), quillmere::CaseName());

TEST_F(HarvestToolTest, DumpWithSelectAndAddWritesTheWholeList)
{
    // Expects the same list as SelectAddWritesTheWholeList for one.txt and select.txt (ann, bob,
    // zed), written in the dump form with chunk size 1 and no header.
    const Result result = Run({ "one.txt", "--select", "select.txt", "--add", "--dump=1" });
    EXPECT_EQ(result.out, "ann@example.com,bob@x.org\r\n\r\nzed@z.zz,");
    EXPECT_EQ(result.status, 0);
}

// Standard input that a command before the harvester has partly read: only the bytes from the
// inherited read position on are harvested, whether they are read, read ahead or mapped (a line
// longer than a block in a file of a megabyte or more).
TEST_F(HarvestToolTest, StandardInputStartsAtTheInheritedReadPosition)
{
    // head -c 16 reads exactly these 16 bytes, so the tool's inherited read position is just past
    // this address.
    const std::string consumed = "skip@before.org\n"; // 16 bytes, read by head
    // A 3 MiB line makes the file large enough to be mapped and the line longer than a block.
    const std::string longLine(std::size_t { 3 } << 20, 'a');
    const std::vector<std::pair<const char*, std::string>> rests = {
        { "short", "keep@after.org\n" },
        { "long line", longLine + "\nkeep@after.org\n" },
        { "long line, address at its end", longLine + "@after.org keep@after.org" },
    };
    for (const auto& [name, rest] : rests) {
        const QString path = m_dir.filePath(QStringLiteral("partly-read.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const std::string bytes = consumed + rest;
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        for (const char* options : { "-j1", "-j1 --binary", "-j2", "-j2 --binary" }) {
            QProcess process;
            process.setStandardInputFile(path);
            // The shell runs head, then replaces itself with the tool: $0 is the tool's path, and
            // $1 is left unquoted so "-j1 --binary" splits into two options.
            process.start(QStringLiteral("/bin/sh"),
                { QStringLiteral("-c"), QStringLiteral("head -c 16 >/dev/null && exec \"$0\" $1 -"),
                    QStringLiteral(QUILLMERE_HARVEST_TOOL), QString::fromLatin1(options) });
            ASSERT_TRUE(process.waitForFinished(30000));
            const std::string out = process.readAllStandardOutput().toStdString();
            // The skipped address must be absent and the later one present, for each kind of rest
            // and each option set.
            EXPECT_EQ(out.find("skip@before.org"), std::string::npos) << name << " " << options;
            EXPECT_NE(out.find("keep@after.org"), std::string::npos) << name << " " << options;
            EXPECT_EQ(process.exitCode(), 0) << name << " " << options;
        }
    }
}

// -j 2 scans files, and parts of a large file, side by side: standard output, standard error
// and the exit status are those of -j 1, with and without --binary and --select.
TEST_F(HarvestToolTest, TwoThreadsWriteWhatOneWrites)
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("many")));
    // Names run 000 to 149; u(f % 37) repeats across files and U(f)@X.ORG differs from the
    // lower-case form only in letter case, so duplicates cross files and threads.
    for (int f = 0; f < 150; ++f) {
        QFile file(m_dir.filePath(QStringLiteral("many/%1.txt").arg(f, 3, 10, QLatin1Char('0'))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("u%1@x.org Ann <U%2@X.ORG>\n").arg(f % 37).arg(f).toLatin1());
    }
    // Larger than the parts a file is split into: runs of address characters across part
    // boundaries, runs ending in "@", dead "@"s, zero bytes and addresses in between.
    std::string big;
    // Builds about 20 MiB in rounds of five kinds of text, so the file spans several parts.
    for (int i = 0; big.size() < (std::size_t { 20 } << 20); ++i) {
        switch (i % 5) {
        case 0:
            // A 2 MiB run of 'r' ending in "@", longer than a part.
            big += std::string(std::size_t { 1 } << 21, 'r') + "@\n";
            break;
        case 1:
            // 20000 "a@" pairs form one long run full of dead "@"s before "b.c" ends it.
            for (int k = 0; k < 20000; ++k)
                big += "a@";
            big += "b.c\n";
            break;
        case 2:
            // Only once the text passes 12 MiB is a zero byte added, then case 2 falls through to
            // plain addresses.
            if (big.size() > (std::size_t { 12 } << 20)) // the text ends in the second part
                big += std::string(1, '\0');
            [[fallthrough]];
        default:
            for (int k = 0; k < 30000; ++k)
                big += "w" + std::to_string(k * 7 % 4099) + "@host" + std::to_string(i) + ".org, ";
        }
    }
    QFile file(m_dir.filePath(QStringLiteral("big.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(big.data(), static_cast<qint64>(big.size()));
    file.close();

    // gone.txt makes standard error and status 2 part of the comparison; the third command mixes
    // big.txt into both the harvest and the selection.
    const std::vector<std::vector<std::string>> commands = {
        { "-r", "many", "gone.txt", "big.txt", "one.txt" },
        { "--binary", "big.txt", "-r", "many", "two.txt" },
        { "one.txt", "big.txt", "--select", "big.txt", "--select", "many/007.txt", "--add" },
    };
    for (const std::vector<std::string>& command : commands) {
        std::vector<std::string> one = { "-j", "1" };
        std::vector<std::string> two = { "-j2" };
        one.insert(one.end(), command.begin(), command.end());
        two.insert(two.end(), command.begin(), command.end());
        const Result single = Run(one);
        const Result parallel = Run(two);
        // More than 150 lines shows that the single-thread run really harvested the folder, so
        // equal outputs are not trivially empty.
        EXPECT_GT(std::count(single.out.begin(), single.out.end(), '\n'), 150) << command[0];
        EXPECT_EQ(parallel.out, single.out) << command[0];
        EXPECT_EQ(parallel.err, single.err) << command[0];
        EXPECT_EQ(parallel.status, single.status) << command[0];
    }
}

// A folder is listed without following links (nothing twice, no loop), with one thread or two.
TEST_F(HarvestToolTest, RecursiveListingSkipsLinks)
{
    const QDir dir(m_dir.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("linked/sub")));
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("tree/b.txt")),
        dir.filePath(QStringLiteral("linked/sub/inner.txt"))));
    ASSERT_TRUE(QFile::link(
        dir.filePath(QStringLiteral("one.txt")), dir.filePath(QStringLiteral("linked/file"))));
    ASSERT_TRUE(QFile::link(
        dir.filePath(QStringLiteral("tree")), dir.filePath(QStringLiteral("linked/a"))));
    ASSERT_TRUE(QFile::link(
        dir.filePath(QStringLiteral("linked")), dir.filePath(QStringLiteral("linked/loop"))));
    for (const char* jobs : { "-j1", "-j2" }) {
        const Result result = Run({ jobs, "-r", "linked" });
        EXPECT_EQ(result.out, kHeader + "b,b@tree.org\r\n") << jobs;
        EXPECT_EQ(result.err, "") << jobs;
        EXPECT_EQ(result.status, 0) << jobs;
    }
}

// `message` needs only to appear somewhere in standard error, not match it whole.
struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

void PrintTo(const UsageCase& c, std::ostream* out)
{
    *out << c.name;
}

class HarvestUsageCases : public HarvestToolTest, public testing::WithParamInterface<UsageCase> { };

TEST_P(HarvestUsageCases, WrongCommandLinesExitWith64)
{
    const Result result = Run(GetParam().arguments);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_EQ(result.status, 64);
}

// "-rx" accepts r and reports x alone; 2147483648 is 2^31, one past the largest 32-bit signed
// value, and is rejected like "12abc".
INSTANTIATE_TEST_SUITE_P(Cases, HarvestUsageCases,
    testing::Values(UsageCase { "NoFile", {}, "no FILE to harvest" },
        UsageCase { "UnknownOption", { "--frobnicate", "one.txt" }, "unknown option --frobnicate" },
        UsageCase { "UnknownShortOption", { "-rx", "one.txt" }, "unknown option -x" },
        UsageCase { "AddWithoutSelect", { "--add", "one.txt" }, "--add needs --select" },
        UsageCase { "SelectWithoutFile", { "one.txt", "--select" }, "--select needs a value" },
        UsageCase {
            "DumpNotANumber", { "--dump", "12abc", "one.txt" }, "--dump needs a whole number" },
        UsageCase { "DumpOutOfRange", { "--dump", "2147483648", "one.txt" },
            "--dump needs a whole number" },
        UsageCase { "NoThreads", { "-j", "0", "one.txt" }, "-j needs a number of threads" },
        UsageCase {
            "ThreadsNotANumber", { "--jobs=2x", "one.txt" }, "-j needs a number of threads" },
        UsageCase { "ThreadsWithoutValue", { "one.txt", "-j" }, "-j needs a value" },
        UsageCase { "DumpWithSelectAlone", { "--dump", "3", "one.txt", "--select", "two.txt" },
            "with --select it needs --add" }),
    [](const testing::TestParamInfo<UsageCase>& param) { return param.param.name; });

TEST_F(HarvestToolTest, HelpExplainsTheOptions)
{
    const Result result = Run({ "--help" });
    // rfind from position 0 returns 0 only when the output starts with the usage line.
    EXPECT_EQ(result.out.rfind("Usage: quillmere-harvest", 0), 0u) << result.out;
    EXPECT_EQ(result.status, 0);
}

TEST_F(HarvestToolTest, VersionNamesTheProgramAndNeedsNoFile)
{
    // --version is given without any FILE, yet it exits 0.
    const Result result = Run({ "--version" });
    EXPECT_EQ(result.out, "quillmere-harvest 1.0\n");
    EXPECT_EQ(result.status, 0);
}

} // namespace
