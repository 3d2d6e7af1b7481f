// quillmere-harvest --part K/N and --merge, run as separate processes: the merged part lists must
// be the output of one run over the same inputs, byte for byte, with the same exit status.
#include "ToolProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

using Result = quillmere::ToolResult;

// Inputs with every kind of line end, zero bytes (which end a file's text unless --binary), repeats
// in other letter cases, long lines and files of many lines, so that parts start and end inside
// files and inside lines.
const std::vector<std::pair<std::string, std::string>> kFixtureFiles = {
    { "one.txt", "Ann <ann@example.com>\r\nbob@x.org, ANN@EXAMPLE.COM\n" },
    { "two.txt", "x@y\rcarl@z.net\0dora@after.nul\n"s },
    { "empty.txt", "" },
    { "none.txt", "no addresses here\r\n" },
    { "select.txt", "BOB@X.ORG zed@z.zz bob@x.org dora@after.nul\0late@select.nul"s },
    { "tree/b.txt", "b@tree.org" },
    { "tree/a/z.txt", "az@tree.org\0hidden@tree.org"s },
    { "tree/a.txt", "a@tree.org" },
    { "long.txt",
        std::string(3000, 'a') + "@long.org " + "first@long.org\n" + "x@a@b@c@"
            + std::string(500, 'q') + ".org\n" },
};

class PartMergeToolTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    void Write(const std::string& name, const std::string& bytes)
    {
        const QString path = m_dir.filePath(QString::fromStdString(name));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
            static_cast<qint64>(bytes.size()));
    }

    std::string Read(const std::string& name)
    {
        QFile file(m_dir.filePath(QString::fromStdString(name)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }

    void WriteFixtures()
    {
        for (const auto& [name, bytes] : kFixtureFiles)
            Write(name, bytes);
    }

    // Runs the tool in the test's folder; `stdoutFile` (in that folder) takes standard output.
    Result Run(const std::vector<std::string>& arguments, const std::string& stdoutFile = {})
    {
        return quillmere::RunTool(QStringLiteral(QUILLMERE_HARVEST_TOOL), m_dir.path(), arguments,
            {},
            stdoutFile.empty() ? QString() : m_dir.filePath(QString::fromStdString(stdoutFile)));
    }

    // Runs every part of `arguments` cut into `count` and returns the names of their lists, which
    // start with `name`.
    std::vector<std::string> RunParts(
        const std::vector<std::string>& arguments, int count, const std::string& name = "part")
    {
        std::vector<std::string> lists;
        for (int k = 1; k <= count; ++k) {
            std::vector<std::string> part = arguments;
            part.push_back("--part=" + std::to_string(k) + "/" + std::to_string(count));
            lists.push_back(name + "-" + std::to_string(k) + ".list");
            const Result result = Run(part, lists.back());
            EXPECT_TRUE(result.status == 0 || result.status == 2) << result.err;
        }
        return lists;
    }

    // Merges the lists, given in reverse to show that the parts put themselves in order.
    Result Merge(std::vector<std::string> lists)
    {
        std::vector<std::string> arguments = { "--merge" };
        arguments.insert(arguments.end(), lists.rbegin(), lists.rend());
        return Run(arguments);
    }

    // Every cut from 1 to 7 parts gives the single run's output and exit status.
    void ExpectPartsMatchSingleRun(const std::vector<std::string>& arguments)
    {
        const Result single = Run(arguments);
        for (int count = 1; count <= 7; ++count) {
            const Result merged = Merge(RunParts(arguments, count));
            EXPECT_EQ(merged.out, single.out) << count << " parts";
            EXPECT_EQ(merged.status, single.status) << count << " parts: " << merged.err;
        }
    }

    QTemporaryDir m_dir;
};

// The options that change what the merge must keep and write.
const std::vector<std::vector<std::string>> kOptionSets = {
    {},
    { "--binary" },
    { "--select", "select.txt" },
    { "--select", "select.txt", "--add" },
    { "--binary", "--select", "select.txt", "--select", "two.txt", "--add", "--dump", "1" },
    { "--dump", "0" },
    { "--binary", "--dump", "-1" },
};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(PartMergeToolTest, FixturesInAnyNumberOfPartsGiveTheSingleRunsOutput)
{
    WriteFixtures();
    const std::vector<std::string> files
        = { "one.txt", "two.txt", "empty.txt", "none.txt", "long.txt", "one.txt" };
    for (const std::vector<std::string>& options : kOptionSets) {
        SCOPED_TRACE(testing::PrintToString(options));
        ExpectPartsMatchSingleRun(Join(options, files));
    }
    ExpectPartsMatchSingleRun({ "-r", "tree", "two.txt" });
}

// Random text from pieces that matter to the cuts: addresses in both letter cases, line breaks,
// zero bytes, bytes that belong to addresses and bytes that do not, "@" runs.
std::string RandomText(std::mt19937& random, int pieces)
{
    static const std::vector<std::string> kPieces = { "ann@example.com", "ANN@Example.COM",
        "bob@x.org", "a@b.cc", " ", "\n", "\r\n", "\r", "\0"s, "x", "@", ".", "-", "zed@z.zz",
        "foo.bar@baz.qux.com", "a@a@a@a.bb", "\xe9", ",", "<", "e@f.gh" };
    std::string text;
    for (int i = 0; i < pieces; ++i)
        text += kPieces[random() % kPieces.size()];
    return text;
}

TEST_F(PartMergeToolTest, RandomFileSetsInAnyNumberOfPartsGiveTheSingleRunsOutput)
{
    std::mt19937 random(20261213);
    for (int set = 0; set < 4; ++set) {
        SCOPED_TRACE("file set " + std::to_string(set));
        std::vector<std::string> files;
        const int fileCount = 1 + static_cast<int>(random() % 5);
        for (int i = 0; i < fileCount; ++i) {
            files.push_back("set" + std::to_string(set) + "-" + std::to_string(i) + ".bin");
            static const int kSizes[] = { 0, 1, 8, 60, 400 };
            Write(files.back(), RandomText(random, kSizes[random() % 5]));
        }
        Write("select.txt", RandomText(random, 80));
        const std::vector<std::string>& options = kOptionSets[set % kOptionSets.size()];
        ExpectPartsMatchSingleRun(Join(options, files));
        ExpectPartsMatchSingleRun(Join(kOptionSets[(set + 4) % kOptionSets.size()], files));
    }
}

// One long file whose text a zero byte ends early: the later parts lie wholly after it and must
// add nothing, however many parts go on inside the same file.
// A decoded file cannot be taken up in the middle of its bytes: a UTF-16 text cut at an odd byte,
// or a compressed stream cut anywhere, would decode to noise. Each goes whole to one part.
TEST_F(PartMergeToolTest, DecodedFilesGoWholeToOnePart)
{
    WriteFixtures();
    std::string utf16 = "\xFF\xFE";
    for (int line = 0; line < 200; ++line) {
        const std::string text = "wide" + std::to_string(line) + "@utf16.org, ";
        for (const char c : text)
            utf16 += std::string { c, '\0' };
    }
    Write("wide.txt", utf16);
    const std::vector<std::string> arguments
        = { "-z", "one.txt", "wide.txt", "long.txt", "--select", "wide.txt", "--add" };
    const Result single = Run(arguments);
    ASSERT_NE(single.out.find("wide199@utf16.org"), std::string::npos) << single.out;
    ExpectPartsMatchSingleRun(arguments);
    ExpectPartsMatchSingleRun({ "-z", "wide.txt" });
}

TEST_F(PartMergeToolTest, ZeroByteEndsTheTextForEveryLaterPartOfTheFile)
{
    std::string text = "before@zero.org\n";
    for (int i = 0; i < 2000; ++i)
        text += "line " + std::to_string(i) + (i == 5 ? "\0"s : ""s) + " after" + std::to_string(i)
            + "@zero.org\n";
    Write("big.txt", text);
    Write("next.txt", "next@file.org\n");
    for (const std::vector<std::string>& options :
        { std::vector<std::string> {}, std::vector<std::string> { "--binary" } }) {
        const Result single = Run(Join(options, { "big.txt", "next.txt" }));
        for (const int count : { 2, 7, 40 }) {
            const Result merged = Merge(RunParts(Join(options, { "big.txt", "next.txt" }), count));
            EXPECT_EQ(merged.out, single.out) << count;
            EXPECT_EQ(merged.status, single.status) << count;
        }
    }
    EXPECT_EQ(Run({ "big.txt", "next.txt" }).out,
        "EmailName,EmailAddress\r\nbefore,before@zero.org\r\nafter0,after0@zero.org\r\n"
        "after1,after1@zero.org\r\nafter2,after2@zero.org\r\nafter3,after3@zero.org\r\n"
        "after4,after4@zero.org\r\nnext,next@file.org\r\n");
}

TEST_F(PartMergeToolTest, UnreadableFilesAreReportedOnceAndTheMergeFailsLikeTheSingleRun)
{
    WriteFixtures();
    const std::vector<std::string> arguments = { "one.txt", "gone.txt", "-r", "tree", "missing" };
    const Result single = Run(arguments);
    ASSERT_EQ(single.status, 2);
    std::string errors;
    std::vector<std::string> lists;
    for (int k = 1; k <= 3; ++k) {
        lists.push_back("part-" + std::to_string(k) + ".list");
        const Result part
            = Run(Join(arguments, { "--part", std::to_string(k) + "/3" }), lists.back());
        errors += part.err;
    }
    EXPECT_EQ(errors, single.err);
    const Result merged = Merge(lists);
    EXPECT_EQ(merged.out, single.out);
    EXPECT_EQ(merged.status, 2);
}

// Lists that are not the N parts of one run, whole: the merge says why, writes nothing and fails.
TEST_F(PartMergeToolTest, BrokenOrForeignListsAreErrorsNeverSuccess)
{
    WriteFixtures();
    const std::vector<std::string> lists = RunParts({ "one.txt", "two.txt", "long.txt" }, 3);
    const std::vector<std::string> other = RunParts({ "one.txt", "two.txt" }, 3, "other");
    const std::string whole = Read(lists[2]);
    const std::size_t firstRun = whole.find("\nrun ");
    ASSERT_NE(firstRun, std::string::npos);
    Write("no-end.list", whole.substr(0, whole.size() - 4));
    Write("cut-in-run.list", whole.substr(0, whole.find('\n', firstRun + 1) + 1));
    Write("cut-in-header.list", whole.substr(0, firstRun / 2));
    Write("later-version.list", "quillmere-harvest part list 2" + whole.substr(whole.find('\n')));
    Write("more-after-end.list", whole + "stray@x.org\n");
    Write("not-a-list.list", Read("one.txt"));
    Write("empty.list", "");
    struct Case {
        std::vector<std::string> lists;
        std::string message;
    };
    const std::vector<Case> cases = {
        { { lists[0], lists[1], "no-end.list" }, "breaks off" },
        { { lists[0], lists[1], "cut-in-run.list" }, "breaks off inside a run" },
        { { lists[0], lists[1], "cut-in-header.list" }, "breaks off" },
        { { lists[0], lists[1], "later-version.list" }, "format 2" },
        { { lists[0], lists[1], "more-after-end.list" }, "more after its end mark" },
        { { lists[0], lists[1], "not-a-list.list" }, "not a part list" },
        { { lists[0], lists[1], "empty.list" }, "breaks off" },
        { { lists[0], lists[2] }, "2 part lists given, the run was cut into 3" },
        { { lists[0], lists[1], lists[1] }, "part 3 of 3 is missing or given twice" },
        { { lists[0], other[1], lists[2] }, "different runs" },
        { { lists[0], lists[1], "nowhere.list" }, "nowhere.list: No such file or directory" },
    };
    for (const Case& c : cases) {
        const Result merged = Merge(c.lists);
        EXPECT_EQ(merged.out, "") << c.message;
        EXPECT_NE(merged.err.find(c.message), std::string::npos) << merged.err;
        EXPECT_EQ(merged.status, 2) << c.message;
    }
    EXPECT_EQ(Merge(lists).status, 0);
}

TEST_F(PartMergeToolTest, WrongPartsAndMergeOptionsAreUsageErrors)
{
    WriteFixtures();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        { { "--part", "0/3", "one.txt" }, "--part needs K/N" },
        { { "--part", "4/3", "one.txt" }, "--part needs K/N" },
        { { "--part", "1/0", "one.txt" }, "--part needs K/N" },
        { { "--part", "1", "one.txt" }, "--part needs K/N" },
        { { "--part", "1/100001", "one.txt" }, "--part needs K/N" },
        { { "--part=a/b", "one.txt" }, "--part needs K/N" },
        { { "--merge" }, "--merge needs the part lists" },
        { { "--merge", "--part", "1/2", "x.list" }, "it takes no --part" },
        { { "--merge", "--dump", "1", "x.list" }, "give them to --part" },
        { { "--merge", "--select", "one.txt", "x.list" }, "give them to --part" },
    };
    for (const auto& [arguments, message] : cases) {
        const Result result = Run(arguments);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_EQ(result.status, 64) << message;
    }
}

} // namespace
