/*
 * Drives the real QtDesktop's open and save dialogs, message boxes, input box and event pump. The
 * fixture hands every dialog to m_next, which each test sets just before the call it answers.
 * SetUp writes three empty files into a temporary folder so the file dialogs select real files,
 * and ChooseFiles logs each open dialog's starting name into m_startNames.
 */
#include "QtDesktop.h"

#include "InputBox.h"
#include "QStringPrinter.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// The real desktop with its dialogs answered in place of the user: each test's runner plays the
// user's part on the dialog it is given and returns the dialog's result, so nothing waits.

namespace quillmere {
namespace {

class QtDesktopTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A temporary folder that could not be made stops the test before any file is written.
        ASSERT_TRUE(m_folder.isValid());
        for (const char* name : { "a.txt", "b.txt", "c.txt" }) {
            QFile file(Path(name));
            // Opening for writing creates the empty file, which is closed when file leaves scope.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    QString Path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    // Answers the next open dialog with `files` (none: Cancel) and notes the name it started with.
    QtDesktop::DialogRunner ChooseFiles(const QStringList& files)
    {
        return [this, files](QDialog& dialog) {
            // The reference cast throws std::bad_cast if QtDesktop showed some other kind of
            // dialog.
            auto& fileDialog = dynamic_cast<QFileDialog&>(dialog);
            m_startNames += fileDialog.selectedFiles().join(u';');
            if (files.isEmpty())
                return int(QDialog::Rejected);
            // The names selected below are bare, so the dialog must look in the temporary folder
            // to resolve them.
            fileDialog.setDirectory(m_folder.path());
            QStringList quoted;
            for (const QString& file : files)
                quoted += u'"' + QFileInfo(file).fileName() + u'"';
            // Several files are selected as quoted names separated by spaces, e.g. "b.txt"
            // "c.txt".
            fileDialog.selectFile(quoted.join(u' '));
            return int(QDialog::Accepted);
        };
    }

    QTemporaryDir m_folder;
    QStringList m_startNames;
    QtDesktop::DialogRunner m_next;
    // The runner reads m_next only when a dialog is shown, so each test can set it just before the
    // call that needs it. With m_next empty, that call throws std::bad_function_call.
    QtDesktop m_desktop { [this](QDialog& dialog) { return m_next(dialog); } };
};

TEST_F(QtDesktopTest, OpenDialogRemembersTheFirstChosenFileUntilAskedToClear)
{
    // The second field is clearFileName: false keeps the first file chosen last time as the next
    // starting name.
    const OpenFilesRequest keep { QStringLiteral("All Files|*.*"), false };
    const OpenFilesRequest clear { QStringLiteral("All Files|*.*"), true };

    m_next = ChooseFiles({ Path("b.txt"), Path("c.txt") });
    EXPECT_EQ(m_desktop.ChooseFilesToOpen(keep), (QStringList { Path("b.txt"), Path("c.txt") }));
    m_next = ChooseFiles({ Path("a.txt") });
    EXPECT_EQ(m_desktop.ChooseFilesToOpen(keep), QStringList { Path("a.txt") });
    m_next = ChooseFiles({}); // cancelled: the remembered name stays
    EXPECT_EQ(m_desktop.ChooseFilesToOpen(keep), std::nullopt);
    m_next = ChooseFiles({});
    EXPECT_EQ(m_desktop.ChooseFilesToOpen(clear), std::nullopt);

    // Trace: the first dialog starts with no file name. The second starts with b.txt, the first of
    // b and c. The third starts with a.txt. Cancelling keeps a.txt, yet the fourth starts empty
    // because its request asks to clear.
    ASSERT_EQ(m_startNames.size(), 4);
    EXPECT_FALSE(m_startNames[0].contains(QStringLiteral(".txt")));
    EXPECT_EQ(m_startNames[1], Path("b.txt"));
    EXPECT_EQ(m_startNames[2], Path("a.txt"));
    EXPECT_FALSE(m_startNames[3].contains(QStringLiteral(".txt")));
}

TEST_F(QtDesktopTest, SaveDialogGivesThePathWithTheDefaultExtension)
{
    m_next = [this](QDialog& dialog) {
        auto& fileDialog = dynamic_cast<QFileDialog&>(dialog);
        fileDialog.setDirectory(m_folder.path());
        // Only "list" is typed; the returned path must carry the default extension, giving
        // list.csv.
        fileDialog.selectFile(QStringLiteral("list"));
        return int(QDialog::Accepted);
    };
    SaveFileRequest request;
    request.filters = { QStringLiteral("All Files|*.*"), QStringLiteral("CSV File|*.csv") };
    request.filterIndex = 2;
    request.defaultExtension = QStringLiteral("csv");
    EXPECT_EQ(m_desktop.ChooseFileToSave(request), Path("list.csv"));

    m_next = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_EQ(m_desktop.ChooseFileToSave(request), std::nullopt);
}

struct ButtonCase {
    QMessageBox::StandardButton clicked;
    MessageAnswer answer;
};

TEST_F(QtDesktopTest, MessageBoxAnswerIsTheButtonClicked)
{
    for (const ButtonCase c : { ButtonCase { QMessageBox::Yes, MessageAnswer::Yes },
             ButtonCase { QMessageBox::No, MessageAnswer::No } }) {
        m_next = [c](QDialog& dialog) {
            // Clicking the standard button finishes the box with that button's code as its result,
            // which QtDesktop turns into the MessageAnswer.
            dynamic_cast<QMessageBox&>(dialog).button(c.clicked)->click();
            return dialog.result();
        };
        EXPECT_EQ(m_desktop.ShowMessage(
                      MessageKind::Information, QStringLiteral("Sure ?"), MessageButtons::YesNo),
            c.answer);
    }
}

TEST_F(QtDesktopTest, ErrorBoxShowsTheMessageByTheFullStopRule)
{
    QString shown;
    m_next = [&](QDialog& dialog) {
        shown = dynamic_cast<QMessageBox&>(dialog).text();
        return int(QDialog::Accepted);
    };
    m_desktop.ShowApplicationError(QStringLiteral("Disk full"));
    // A message without a closing full stop is shown with one added.
    EXPECT_EQ(shown, QStringLiteral("Disk full."));
}

TEST_F(QtDesktopTest, InputBoxGivesTheTypedTextOnOkAndNothingOnCancel)
{
    m_next = [](QDialog& dialog) {
        auto& box = dynamic_cast<InputBox&>(dialog);
        EXPECT_EQ(box.Entry()->selectedText(), QStringLiteral("0"));
        box.Entry()->insert(QStringLiteral("12")); // typing replaces the selected preset
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(m_desktop.AskText(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("0")),
        QStringLiteral("12"));

    m_next = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_EQ(m_desktop.AskText(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("0")),
        std::nullopt);
}

TEST_F(QtDesktopTest, PumpingProcessesWhatIsPendingOncePerInterval)
{
    int handled = 0;
    QObject receiver;
    const auto post = [&] {
        // A queued call waits in the event queue, so handled only grows when a pump processes
        // events.
        QMetaObject::invokeMethod(
            &receiver, [&] { ++handled; }, Qt::QueuedConnection);
    };

    post();
    m_desktop.ProcessMessages();
    EXPECT_EQ(handled, 1);

    // A pump right after another may leave events for the next one; once the interval is over,
    // nothing stays pending.
    post();
    m_desktop.ProcessMessages();
    // The coarse clock ticks every few milliseconds; 20 ms more covers its coarsest tick.
    QThread::msleep(QtDesktop::kMinPumpIntervalMs + 20);
    // With the interval over, this pump must run the call that the previous pump may have left.
    m_desktop.ProcessMessages();
    EXPECT_EQ(handled, 2);
}

} // namespace
} // namespace quillmere
