// A file that fails partway through, as a disk with a bad sector or a network share that drops
// does: the test executable is linked with `--wrap=read`, so every read of the scanning code comes
// here first, and reads of the chosen file fail with EIO once a set number of its bytes has been
// handed out.
#include "AddressScanner.h"
#include "CommandFixture.h"
#include "HarvestCommands.h"
#include "InputFile.h"

#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern "C" ssize_t __real_read(int descriptor, void* buffer, size_t size);

namespace {

std::atomic<ino_t> g_failingInode { 0 };
std::atomic<std::size_t> g_bytesBeforeFailure { 0 };

} // namespace

extern "C" ssize_t __wrap_read(int descriptor, void* buffer, size_t size)
{
    struct stat status { };
    const ino_t failing = g_failingInode.load();
    if (failing == 0 || fstat(descriptor, &status) != 0 || status.st_ino != failing)
        return __real_read(descriptor, buffer, size);
    const off_t position = lseek(descriptor, 0, SEEK_CUR);
    if (position >= 0 && static_cast<std::size_t>(position) >= g_bytesBeforeFailure.load()) {
        errno = EIO;
        return -1;
    }
    const std::size_t room = g_bytesBeforeFailure.load() - static_cast<std::size_t>(position);
    return __real_read(descriptor, buffer, std::min(size, room));
}

namespace quillmere {
namespace {

class ReadFailureTest : public CommandFixture {
protected:
    // A file of two pieces' worth of text: addresses in the first piece, more in the second, which
    // never arrives.
    QString WriteFailingFile()
    {
        std::string bytes = "first@example.org second@example.org\n";
        bytes.resize(2 * kScanPieceSize, 'x');
        bytes += "\nlost@example.org\n";
        bytes.resize(4 * kScanPieceSize, 'y');
        const QString path = WriteFiles({ bytes })[0];
        struct stat status { };
        EXPECT_EQ(stat(path.toLocal8Bit().constData(), &status), 0);
        g_bytesBeforeFailure = 2 * kScanPieceSize;
        g_failingInode = status.st_ino;
        return path;
    }

    void TearDown() override { g_failingInode = 0; }

    void ExpectReadError(void (*command)(CommandContext&), const QString& path)
    {
        m_desktop.AnswerFilesToOpen(QStringList { path });
        m_desktop.AnswerMessage(MessageAnswer::Ok);
        try {
            command(m_context);
            ADD_FAILURE() << "the read error was not reported";
        } catch (const FileOpenError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                QStringLiteral("Cannot open file \"%1\". Input/output error").arg(path));
        }
    }
};

// Load keeps the rows found before the error, as with a file that cannot be opened.
TEST_F(ReadFailureTest, LoadKeepsTheRowsFoundBeforeTheError)
{
    ExpectReadError(LoadEmailListFiles, WriteFailingFile());
    EXPECT_EQ(Rows(),
        (std::vector<Row> {
            { "first", "first@example.org" }, { "second", "second@example.org" } }));
    EXPECT_EQ(m_status.Text(), QStringLiteral("Working on File-1 ,(Found-2)"));
    EXPECT_TRUE(m_status.FinalTexts().isEmpty());
}

// The selection commands read every file before they change anything, so the list stays as it was.
TEST_F(ReadFailureTest, SelectionCommandsChangeNothing)
{
    for (auto* command : { SelectMatchingEmails, SelectMatchingEmailsAndAddNew }) {
        m_list.ClearList();
        AddRows({ { "first", "first@example.org" }, { "z", "z@example.org", true } });
        ExpectReadError(command, WriteFailingFile());
        EXPECT_EQ(Rows(),
            (std::vector<Row> {
                { "first", "first@example.org" }, { "z", "z@example.org", true } }));
    }
}

} // namespace
} // namespace quillmere
