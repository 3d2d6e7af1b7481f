/*
 * Runs the quillmere-harvest tool as a separate process over fixture files that a Python script
 * writes into a fresh temporary folder. Each case's standard output, error text and exit status
 * are compared with what it expects. The fixture class makes the files with Make, runs the tool in
 * the folder with Run, and builds with Full the absolute paths that error messages name. The
 * parameterised suites cover decodable formats, broken or oversized input and decode-limit values,
 * and the plain tests cover option handling.
 */
#include "ToolProcess.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// quillmere-harvest --decode over fixtures that tests/tools/data/make_decode_fixtures.py makes in
// a temporary folder: each case makes only the files it names.
using Result = quillmere::ToolResult;

class DecodeToolTest : public testing::Test {
protected:
    // Every case writes into this folder, so a folder that could not be made stops the test at
    // once.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    void Make(const std::vector<std::string>& files)
    {
        // The script gets the folder first, then the names of the files to make.
        QStringList arguments { QStringLiteral(QUILLMERE_DECODE_FIXTURES), m_dir.path() };
        for (const std::string& file : files)
            arguments << QString::fromStdString(file);
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), arguments);
        ASSERT_TRUE(python.waitForFinished(60000));
        // A failing script stops the test and shows the script's error output.
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    }

    Result Run(const std::vector<std::string>& arguments)
    {
        // Running inside the folder lets cases name their files relatively.
        return quillmere::RunTool(QStringLiteral(QUILLMERE_HARVEST_TOOL), m_dir.path(), arguments);
    }

    std::string Full(const std::string& name) const
    {
        // Error messages name the file by its absolute path, so expected messages are built from
        // this.
        return QDir(m_dir.path()).absoluteFilePath(QString::fromStdString(name)).toStdString();
    }

    QTemporaryDir m_dir;
};

// The CSV of rows whose addresses are `addresses`, in that order.
std::string Csv(const std::vector<std::string>& addresses)
{
    std::string csv = "EmailName,EmailAddress\r\n";
    for (const std::string& address : addresses)
        csv += address.substr(0, address.find('@')) + "," + address + "\r\n";
    return csv;
}

struct DecodeCase {
    const char* name;
    std::vector<std::string> files; // made, then harvested with --decode in this order
    std::vector<std::string> addresses;
};

// Makes GoogleTest's log show the case name rather than the bytes of the struct.
void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << c.name;
}

class DecodeToolCases : public DecodeToolTest, public testing::WithParamInterface<DecodeCase> { };

TEST_P(DecodeToolCases, FindsTheAddressesInside)
{
    const DecodeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Make(c.files));
    // On more threads too: the files must still be decoded, not scanned raw side by side.
    for (const char* jobs : { "-j1", "-j2" }) {
        std::vector<std::string> arguments { "--decode", jobs };
        // The files follow the options, in the order the case lists them.
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        const Result result = Run(arguments);
        // Both thread counts must give the same output byte for byte, with no error text and
        // status 0.
        EXPECT_EQ(result.out, Csv(c.addresses)) << jobs;
        EXPECT_EQ(result.err, "") << jobs;
        EXPECT_EQ(result.status, 0) << jobs;
    }
}

const std::vector<std::string> kText = { "ann@example.com", "bob@x.org" };
const std::string kWide = "wide@utf16.org";

// Each case names the fixtures to make and the addresses expected, in output order. FileAfterFile
// expects each of kText's addresses only once, although both text.gz and text.zip hold them.
INSTANTIATE_TEST_SUITE_P(Formats, DecodeToolCases,
    testing::Values(DecodeCase { "Gzip", { "text.gz" }, kText },
        DecodeCase { "Bzip2", { "text.bz2" }, kText }, DecodeCase { "Xz", { "text.xz" }, kText },
        DecodeCase { "Zstd", { "text.zst" }, kText }, DecodeCase { "Zip", { "text.zip" }, kText },
        DecodeCase { "Tar", { "text.tar" }, kText }, DecodeCase { "TarGz", { "text.tgz" }, kText },
        DecodeCase { "SevenZip", { "text.7z" }, kText },
        DecodeCase { "PlainTextAsItIs", { "plain.txt" }, { "raw@plain.org" } },
        DecodeCase { "WordDocument", { "letter.docx" }, { "docx@office.org" } },
        DecodeCase {
            "MembersInArchiveOrder", { "order.zip" }, { "first@order.org", "second@order.org" } },
        DecodeCase {
            "MembersNeverRunTogether", { "join.zip" }, { "end@one.org", "start@two.org" } },
        DecodeCase { "NestedFourDeepButNotFive", { "nested.zip" }, { "four@deep.org" } },
        DecodeCase { "ZippedMailboxWithBase64Html", { "mailbox.zip" },
            { "ann@example.com", "bob@x.org", "html@base64.org" } },
        DecodeCase { "MailAttachmentsOpened", { "attached.eml" },
            { "carl@z.net", "zipped@attachment.org", "after@parts.org" } },
        DecodeCase { "QuotedPrintableSplitAddress", { "split.eml" },
            { "carl@z.net", "john.doe@example.com" } },
        DecodeCase { "Utf16LittleEndianWithMark", { "le-bom.txt" }, { kWide } },
        DecodeCase { "Utf16BigEndianWithMark", { "be-bom.txt" }, { kWide } },
        DecodeCase { "Utf16LittleEndianWithoutMark", { "le.txt" }, { kWide } },
        DecodeCase { "Utf16BigEndianWithoutMark", { "be.txt" }, { kWide } },
        DecodeCase { "Utf16OfOddLength", { "odd.txt" }, { kWide, "odd@utf16.org" } },
        DecodeCase { "PdfFlateStream", { "doc.pdf" }, { "pdf@flate.org" } },
        DecodeCase { "FileAfterFile", { "text.gz", "plain.txt", "text.zip" },
            { "ann@example.com", "bob@x.org", "raw@plain.org" } }),
    [](const testing::TestParamInfo<DecodeCase>& param) { return param.param.name; });

TEST_F(DecodeToolTest, WithoutDecodeTheBytesAreScannedRaw)
{
    // Without --decode, the compressed and UTF-16 fixtures are expected to yield no address: only
    // the CSV header and status 1.
    ASSERT_NO_FATAL_FAILURE(Make({ "text.gz", "le.txt" }));
    const Result result = Run({ "text.gz", "le.txt" });
    EXPECT_EQ(result.out, Csv({}));
    EXPECT_EQ(result.status, 1);
}

TEST_F(DecodeToolTest, SelectFilesAreDecodedToo)
{
    ASSERT_NO_FATAL_FAILURE(Make({ "plain.txt", "text.gz", "text.zip" }));
    // -z is given together with --select. The expected output has no CSV header, one address per
    // line ending in CR LF, each of kText's addresses once, and nothing from plain.txt.
    const Result result = Run({ "-z", "plain.txt", "text.gz", "--select", "text.zip" });
    EXPECT_EQ(result.out, "ann@example.com\r\nbob@x.org\r\n");
    EXPECT_EQ(result.status, 0);
}

// Hostile input: the fault is reported naming file and member, what could be decoded is
// harvested, and the exit status says that not everything was.
struct HostileCase {
    const char* name;
    std::vector<std::string> arguments; // the files among them are made first
    std::vector<std::string> addresses;
    std::string file;
    std::string message; // the start of what follows `Decoding "FULL PATH"`
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostileCases : public DecodeToolTest, public testing::WithParamInterface<HostileCase> { };

TEST_P(HostileCases, AreReportedAndTheRestHarvested)
{
    const HostileCase& c = GetParam();
    std::vector<std::string> files;
    for (const std::string& argument : c.arguments) {
        // Only arguments containing a dot are fixture names, so option words such as
        // "--decode-limit" and "1K" are not passed to the script.
        if (argument.find('.') != std::string::npos)
            files.push_back(argument);
    }
    ASSERT_NO_FATAL_FAILURE(Make(files));
    std::vector<std::string> arguments { "--decode" };
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const Result result = Run(arguments);
    EXPECT_EQ(result.out, Csv(c.addresses));
    // For example, in BombMemberTheOthersKept the error text must start with: quillmere-harvest:
    // Decoding "FULL PATH/bomb.zip", member "blank.txt": cut off...
    const std::string expected = "quillmere-harvest: Decoding \"" + Full(c.file) + "\"" + c.message;
    // Only the start is compared, so whatever follows the expected message may vary.
    EXPECT_EQ(result.err.substr(0, expected.size()), expected) << result.err;
    // Status 2 is the one that says not everything was decoded; the addresses that were found
    // still reach standard output.
    EXPECT_EQ(result.status, 2);
}

const std::string kBomb = "cut off: decoded size passes 1000 times the compressed size plus 64 MB";

// The message is what follows the quoted path: ": REASON" for the file itself, or ", member
// "NAME": REASON" for one member of an archive.
INSTANTIATE_TEST_SUITE_P(Cases, HostileCases,
    testing::Values(HostileCase { "BombStream", { "bomb.bz2", "plain.txt" }, { "raw@plain.org" },
                        "bomb.bz2", ": " + kBomb },
        HostileCase { "BombMemberTheOthersKept", { "bomb.zip" },
            { "before@bomb.org", "after@bomb.org" }, "bomb.zip",
            ", member \"blank.txt\": " + kBomb },
        HostileCase { "DecodeLimit", { "--decode-limit", "1K", "big.gz", "plain.txt" },
            { "early@limit.org", "raw@plain.org" }, "big.gz",
            ": cut off: the decoded total passes the limit of 1024 bytes (--decode-limit); the "
            "rest of the file is skipped" },
        HostileCase { "TruncatedZip", { "truncated.zip" }, { "kept@trunc.org" }, "truncated.zip",
            ", member \"lost.bin\": ZIP decompression failed" },
        HostileCase { "TruncatedGzip", { "truncated.gz" }, { "start@trunc.org" }, "truncated.gz",
            ": truncated gzip input" },
        HostileCase { "WrongChecksum", { "badcrc.zip" }, { "crc@bad.org", "good@crc.org" },
            "badcrc.zip", ", member \"bad.txt\": ZIP bad CRC" },
        HostileCase { "EncryptedMember", { "encrypted.zip", "plain.txt" }, { "raw@plain.org" },
            "encrypted.zip", ", member \"secret.txt\": encrypted, not decoded" },
        HostileCase { "GarbageAfterTheMagic", { "garbage.zip", "plain.txt" }, { "raw@plain.org" },
            "garbage.zip", ": Truncated ZIP file header" }),
    [](const testing::TestParamInfo<HostileCase>& param) { return param.param.name; });

TEST_F(DecodeToolTest, ShortOptionGroupsAndStandardInput)
{
    ASSERT_NO_FATAL_FAILURE(Make({ "text.gz" }));
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    // The tool's standard input is fed straight from text.gz, so "-" must read and decode that
    // stream.
    process.setStandardInputFile(m_dir.filePath(QStringLiteral("text.gz")));
    process.start(
        QStringLiteral(QUILLMERE_HARVEST_TOOL), { QStringLiteral("-az"), QStringLiteral("-") });
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), Csv(kText));
    EXPECT_EQ(process.exitCode(), 0);
}

struct LimitCase {
    const char* name;
    std::string limit;
    bool accepted;
};

class DecodeLimitValues : public DecodeToolTest, public testing::WithParamInterface<LimitCase> { };

TEST_P(DecodeLimitValues, AreSizesWithOptionalUnits)
{
    ASSERT_NO_FATAL_FAILURE(Make({ "plain.txt" }));
    const Result result = Run({ "-z", "--decode-limit", GetParam().limit, "plain.txt" });
    // An accepted size lets the run succeed. A rejected one must exit with status 64 and name the
    // option in the error text.
    if (GetParam().accepted) {
        EXPECT_EQ(result.status, 0) << result.err;
    } else {
        EXPECT_EQ(result.status, 64);
        EXPECT_NE(result.err.find("--decode-limit needs a size"), std::string::npos) << result.err;
    }
}

// A unit may follow the number with or without "iB" ("4K", "16GiB"). Zero, a negative number, an
// unknown unit, a missing number and "99999999999T" are refused.
INSTANTIATE_TEST_SUITE_P(Values, DecodeLimitValues,
    testing::Values(LimitCase { "Bytes", "100", true }, LimitCase { "Kilo", "4K", true },
        LimitCase { "GibiWithSuffix", "16GiB", true }, LimitCase { "Tera", "1T", true },
        LimitCase { "Zero", "0", false }, LimitCase { "UnknownUnit", "5X", false },
        LimitCase { "NoNumber", "G", false }, LimitCase { "Overflow", "99999999999T", false },
        LimitCase { "Negative", "-1", false }),
    [](const testing::TestParamInfo<LimitCase>& param) { return param.param.name; });

TEST_F(DecodeToolTest, HelpNamesTheOptions)
{
    const Result result = Run({ "--help" });
    // The help text must list the short and long decode options and the limit option's argument.
    EXPECT_NE(result.out.find("-z, --decode"), std::string::npos);
    EXPECT_NE(result.out.find("--decode-limit SIZE"), std::string::npos);
}

} // namespace
