/*
 * Tests the output side: CsvWriter and TextDumpWriter against the shared table of export cases,
 * ParseChunkSize against a table of inputs, the texts IoErrorText and IoErrorCodeText give, and
 * OutputStream's buffering, emptying of an existing file and WriteError failures. Each writer test
 * writes through an OutputStream to a temporary file, closes it, and compares the bytes read back
 * by FileBytes with the expected ones.
 */
#include "CaseName.h"
#include "ChunkSize.h"
#include "CsvWriter.h"
#include "ExportCases.h"
#include "OutputStream.h"
#include "TempFiles.h"
#include "TextDumpWriter.h"
#include "WriteError.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sstream>

namespace quillmere {
namespace {

std::string FileBytes(const std::string& path)
{
    // Binary mode, so CR LF and eight-bit bytes come back exactly as written.
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// The writers alone, on a file: the same table the Save and Dump commands and the command-line
// harvester are held to.
class WriterCases : public testing::TestWithParam<ExportCase> { };

TEST_P(WriterCases, WriteTheExpectedBytes)
{
    const ExportCase& c = GetParam();
    TempFiles files;
    const std::string path = files.Path(QStringLiteral("out.txt")).toStdString();
    OutputStream out(path);
    // An empty chunkSize marks a CSV case, which writes name and address per row; otherwise the
    // text is parsed as the chunk size and only the addresses are written in dump form.
    if (c.chunkSize.empty()) {
        CsvWriter csv(out);
        for (const ExportRow& row : c.rows)
            csv.WriteRow(row.name, row.address);
    } else {
        const std::optional<std::int32_t> chunkSize = ParseChunkSize(c.chunkSize);
        ASSERT_TRUE(chunkSize);
        TextDumpWriter dump(out, *chunkSize);
        for (const ExportRow& row : c.rows)
            dump.WriteAddress(row.address);
    }
    // Close comes before reading back, so bytes still held in the stream's buffer reach the file.
    out.Close();
    EXPECT_EQ(FileBytes(path), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, WriterCases, testing::ValuesIn(ExportCases()), CaseName());

struct ChunkSizeCase {
    const char* name;
    const char* text;
    // std::nullopt means the text must be rejected.
    std::optional<std::int32_t> value;
};

class ChunkSizeCases : public testing::TestWithParam<ChunkSizeCase> { };

TEST_P(ChunkSizeCases, ReadAsTheInputBoxTakesThem)
{
    EXPECT_EQ(ParseChunkSize(GetParam().text), GetParam().value);
}

// Leading spaces are allowed, but not tabs or trailing spaces; one sign may stand directly before
// the digits. Hex takes $, x, X or 0x and up to eight digits read as a 32-bit pattern, so
// $FFFFFFFF is -1 and $80000000 the smallest value, and a minus negates that pattern: -$FFFFFFFF
// is -(-1) = 1. Nine hex digits fail even when the first is zero, and decimal must fit
// std::int32_t. The smallest is written as -2147483647 - 1 because 2147483648 does not fit an int
// literal.
const ChunkSizeCase kChunkSizes[] = {
    { "Decimal", "10", 10 },
    { "Zero", "0", 0 },
    { "LeadingZeros", "007", 7 },
    { "LeadingSpaces", "   25", 25 },
    { "Plus", "+3", 3 },
    { "Minus", "-1", -1 },
    { "SpaceThenSign", "  -12", -12 },
    { "Largest", "2147483647", 2147483647 },
    { "Smallest", "-2147483648", -2147483647 - 1 },
    { "DollarHex", "$10", 16 },
    { "LowerX", "x1f", 31 },
    { "UpperX", "X1F", 31 },
    { "ZeroX", "0x10", 16 },
    { "ZeroUpperX", "0XaB", 171 },
    { "EightHexDigitsArePattern", "$FFFFFFFF", -1 },
    { "HexSignBit", "$80000000", -2147483647 - 1 },
    { "NegativeHex", "-$10", -16 },
    { "NegativeHexPattern", "-$FFFFFFFF", 1 },
    { "Empty", "", std::nullopt },
    { "OnlySpaces", "   ", std::nullopt },
    { "TrailingLetters", "12abc", std::nullopt },
    { "TrailingSpace", "12 ", std::nullopt },
    { "SpaceAfterSign", "- 1", std::nullopt },
    { "SignAlone", "-", std::nullopt },
    { "TwoSigns", "+-1", std::nullopt },
    { "DollarAlone", "$", std::nullopt },
    { "ZeroXAlone", "0x", std::nullopt },
    { "NineHexDigits", "$100000000", std::nullopt },
    { "NineHexDigitsLeadingZero", "$0FFFFFFFF", std::nullopt },
    { "HexWithBadDigit", "$1G", std::nullopt },
    { "DecimalTooLarge", "2147483648", std::nullopt },
    { "DecimalTooSmall", "-2147483649", std::nullopt },
    { "HugeDecimal", "99999999999999999999999", std::nullopt },
    { "Fraction", "1.5", std::nullopt },
    { "LeadingTab", "\t5", std::nullopt },
    { "HexAfterDecimalDigit", "1x5", std::nullopt },
};

INSTANTIATE_TEST_SUITE_P(Table, ChunkSizeCases, testing::ValuesIn(kChunkSizes), CaseName());

TEST(IoErrorTexts, NameTheProgramsCodesAndTheRestByNumber)
{
    // IoErrorText maps error numbers onto the program's texts, several onto one: ENOSPC and EDQUOT
    // both give "Disk full".
    EXPECT_EQ(IoErrorText(ENOSPC), "Disk full");
    EXPECT_EQ(IoErrorText(EDQUOT), "Disk full");
    EXPECT_EQ(IoErrorText(ENOENT), "Invalid filename");
    EXPECT_EQ(IoErrorText(ENOTDIR), "Invalid filename");
    EXPECT_EQ(IoErrorText(EMFILE), "Too many open files");
    EXPECT_EQ(IoErrorText(EACCES), "File access denied");
    EXPECT_EQ(IoErrorText(EROFS), "File access denied");
    EXPECT_EQ(IoErrorText(EISDIR), "File access denied");
    EXPECT_EQ(IoErrorText(ENXIO), "File not found");
    // An error number the table does not know is named by its number, even where that number is
    // one of the program's own codes (EIO is 5, which as a code is "File access denied").
    EXPECT_EQ(IoErrorText(EIO), "I/O error 5");
    EXPECT_EQ(IoErrorText(EPIPE), "I/O error 32");

    // IoErrorCodeText takes the program's own codes instead; an unknown code is likewise named by
    // its number.
    EXPECT_EQ(IoErrorCodeText(2), "File not found");
    EXPECT_EQ(IoErrorCodeText(3), "Invalid filename");
    EXPECT_EQ(IoErrorCodeText(4), "Too many open files");
    EXPECT_EQ(IoErrorCodeText(5), "File access denied");
    EXPECT_EQ(IoErrorCodeText(100), "Read beyond end of file");
    EXPECT_EQ(IoErrorCodeText(101), "Disk full");
    EXPECT_EQ(IoErrorCodeText(106), "Invalid numeric input");
    EXPECT_EQ(IoErrorCodeText(1117), "I/O error 1117");
}

// Tests run as root, where permission bits stop nothing; these paths fail for everyone.
TEST(OutputStreamFailures, CreatingInAMissingFolderOrBelowAFile)
{
    TempFiles files;
    const std::string regularFile = files.WriteNative("plain.txt", "x");
    // One path lies under a folder that does not exist, the other uses a regular file as a folder;
    // both must make the constructor throw.
    for (const std::string& path :
        { files.Path(QStringLiteral("missing/out.csv")).toStdString(), regularFile + "/out.csv" }) {
        try {
            OutputStream out(path);
            ADD_FAILURE() << "created " << path;
        } catch (const WriteError& error) {
            EXPECT_STREQ(error.what(), "Invalid filename") << path;
        }
    }
}

TEST(OutputStreamFailures, AFullDiskFailsTheCloseOfAShortFileAndTheWriteOfALongOne)
{
    {
        // /dev/full accepts the open, but writes to it fail with ENOSPC. A short write stays in
        // the buffer, so the failure shows only at Close, and ErrorNumber keeps the original
        // error.
        OutputStream out(std::string("/dev/full"));
        out.Write("a@b.c\r\n");
        try {
            out.Close();
            ADD_FAILURE() << "closed without an error";
        } catch (const WriteError& error) {
            EXPECT_STREQ(error.what(), "Disk full");
            EXPECT_EQ(error.ErrorNumber(), ENOSPC);
        }
    }
    OutputStream out(std::string("/dev/full"));
    const std::string row(1000, 'x');
    // Handing over at least twice kBufferSize bytes in 1000-byte rows forces a flush before Close,
    // so Write itself must throw.
    EXPECT_THROW(for (std::size_t written = 0; written <= 2 * OutputStream::kBufferSize;
                      written += row.size()) out.Write(row),
        WriteError);
    // Once failed, the stream takes nothing more.
    EXPECT_THROW(out.Close(), WriteError);
}

TEST(OutputStream, BytesArriveInOrderWithNothingHeldBackAfterClose)
{
    TempFiles files;
    const std::string path = files.Path(QStringLiteral("big.txt")).toStdString();
    std::string expected;
    {
        OutputStream out(path);
        // Pieces of every size, some larger than the buffer, crossing its end at odd places.
        for (std::size_t size = 1; expected.size() < 3 * OutputStream::kBufferSize;
             size = size * 3 + 1) {
            // Sizes run 1, 4, 13, 40, 121 and so on; taken modulo kBufferSize + 7, a piece can be
            // up to six bytes longer than the buffer. The letter varies with size, so misordered
            // pieces show, and the single-character Write of ',' is checked alongside.
            const std::string piece(
                size % (OutputStream::kBufferSize + 7), static_cast<char>('a' + size % 26));
            out.Write(piece);
            out.Write(',');
            expected += piece + ',';
        }
        out.Close();
        // Checked while out is still in scope, so Close alone must have written everything,
        // without help from the destructor.
        EXPECT_EQ(FileBytes(path), expected);
    }
    // An existing file is emptied first.
    OutputStream out(path);
    out.Write("new");
    out.Close();
    // The shorter new content must replace the old file whole, with no leftover bytes after it.
    EXPECT_EQ(FileBytes(path), "new");
}

TEST(OutputStream, PassesOnWhatIsBufferedWhenAWriterStopsForAnotherError)
{
    TempFiles files;
    const std::string path = files.Path(QStringLiteral("part.txt")).toStdString();
    {
        OutputStream out(path);
        out.Write("a@b.c,");
        // the writer ends here without closing, as when another error stops it
    }
    // The stream was destroyed without Close, yet its buffered bytes must still reach the file.
    EXPECT_EQ(FileBytes(path), "a@b.c,");
}

} // namespace
} // namespace quillmere
