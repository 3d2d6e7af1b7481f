/*
 * Checks that ReadTextFile turns a file's bytes into text whose every line ends in CR LF, stopping
 * at the first zero byte, and that CrLfText gives the same text when fed the bytes one at a time.
 * One table of cases drives both parameterized tests: each case holds the raw bytes and the text
 * expected back. The other tests check the FileOpenError message for a missing file, for a
 * relative path, which is shown joined to the current folder, and for a folder.
 */
#include "ReadTextFile.h"

#include "CaseName.h"
#include "CrLfText.h"
#include "InputFile.h"
#include "TempFiles.h"

#include <QDir>
#include <gtest/gtest.h>
#include <string>

namespace quillmere {
namespace {

using namespace std::string_literals;

// One row of the table: name labels the case when printed, bytes are written to disk or fed in,
// and text is the expected result.
struct TextCase {
    const char* name;
    std::string bytes;
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReadTextFileCases : public testing::TestWithParam<TextCase> { };

TEST_P(ReadTextFileCases, GivesCrLfLinesUpToTheFirstZeroByte)
{
    const TextCase& c = GetParam();
    TempFiles files;
    EXPECT_EQ(ReadTextFile(files.Write(QStringLiteral("in.txt"), c.bytes)), c.text);
}

// A CR at the end of one piece and the LF at the start of the next are one line end.
TEST_P(ReadTextFileCases, GivesTheSameTextWhenTheBytesComeOneByOne)
{
    const TextCase& c = GetParam();
    // One byte per Append puts a CR and its LF in separate calls, so CrLfText must carry a
    // trailing CR across calls, and Take must still end an unterminated last line.
    CrLfText text;
    for (const char byte : c.bytes)
        text.Append(std::string_view(&byte, 1));
    EXPECT_EQ(text.Take(), c.text);
}

// Cases with a zero byte use the s suffix so the std::string keeps the bytes after it; "ab\0cd\n"s
// holds six bytes and must give "ab\r\n". A CR seen before the zero still ends its line, and a
// last line without an end gets one, while an empty file stays empty.
INSTANTIATE_TEST_SUITE_P(Cases, ReadTextFileCases,
    testing::Values(TextCase { "Empty", "", "" }, TextCase { "LastLineWithoutEnd", "a", "a\r\n" },
        TextCase { "LoneCr", "a\rb\r", "a\r\nb\r\n" },
        TextCase { "LoneLf", "a\nb\n", "a\r\nb\r\n" },
        TextCase { "CrLf", "a\r\nb\r\n", "a\r\nb\r\n" },
        TextCase { "CrThenCrLfIsTwoEnds", "a\r\r\nb", "a\r\n\r\nb\r\n" },
        TextCase { "LfThenCrIsTwoEnds", "a\n\rb", "a\r\n\r\nb\r\n" },
        TextCase { "OnlyALineEnd", "\n", "\r\n" },
        TextCase { "ZeroByteInTheMiddle", "ab\0cd\n"s, "ab\r\n" },
        TextCase { "ZeroByteFirst", "\0abc\n"s, "" },
        TextCase { "ZeroByteAfterCr", "a\r\0\nb"s, "a\r\n" },
        TextCase { "ZeroByteAfterALine", "x\n\0y"s, "x\r\n" },
        TextCase { "EightBitBytesStay", "\xE9\xFF\x81", "\xE9\xFF\x81\r\n" }),
    CaseName());

TEST(ReadTextFileTest, MissingFileGivesTheOpenErrorWithTheFullPath)
{
    TempFiles files;
    const QString path = files.Path(QStringLiteral("gone.txt"));
    // FAIL returns from the test, so it is reached only when no exception was thrown.
    try {
        ReadTextFile(path);
        FAIL() << "no error";
    } catch (const FileOpenError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
            QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(path));
    }
}

TEST(ReadTextFileTest, RelativePathIsShownInFull)
{
    try {
        ReadTextFile(QStringLiteral("no-such-folder/list.txt"));
        FAIL() << "no error";
    } catch (const FileOpenError& error) {
        // The expected path is the current folder joined with the relative one.
        EXPECT_EQ(QString::fromUtf8(error.what()),
            QStringLiteral("Cannot open file \"%1/no-such-folder/list.txt\". No such file or "
                           "directory")
                .arg(QDir::currentPath()));
    }
}

TEST(ReadTextFileTest, FolderGivesTheOpenErrorInsteadOfAText)
{
    TempFiles files;
    try {
        ReadTextFile(files.Folder());
        FAIL() << "no error";
    } catch (const FileOpenError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
            QStringLiteral("Cannot open file \"%1\". Is a directory").arg(files.Folder()));
    }
}

} // namespace
} // namespace quillmere
