/*
 * Checks how the factory functions set up message boxes, the open and save file dialogs and the
 * input box: titles, icons, buttons, default and escape buttons, filter text, starting names and
 * the 255-character entry limit. Parameterised suites read their cases from tables, named through
 * CaseName or a PrintTo overload. The file-dialog fixture gives each test a fresh temporary folder
 * holding one empty file, mails.txt. Key presses go through QTest to shown dialogs, and the save
 * dialog's accept slot is invoked directly to see whether it closes.
 */
#include "CaseName.h"
#include "FileDialogs.h"
#include "InputBox.h"
#include "MessageBoxes.h"
#include "QStringPrinter.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The real dialogs are built and inspected (or driven by keys while shown modeless), never run
// with exec(), so no test waits for an answer.

namespace quillmere {
namespace {

using quillmere::PrintTo;

// One message-box case: the kind fixes the title and icon, and the buttons fix the standard
// buttons and which of them Enter and Esc give.
struct BoxCase {
    const char* name;
    MessageKind kind;
    MessageButtons buttons;
    QString title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons standardButtons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
};

class MessageBoxSettings : public testing::TestWithParam<BoxCase> { };

TEST_P(MessageBoxSettings, KindGivesTitleAndIconButtonsGiveDefaultAndEsc)
{
    const BoxCase& c = GetParam();
    const auto box = MakeMessageBox(c.kind, QStringLiteral("Some text"), c.buttons);
    EXPECT_EQ(box->windowTitle(), c.title);
    EXPECT_EQ(box->icon(), c.icon);
    EXPECT_EQ(box->text(), QStringLiteral("Some text"));
    EXPECT_EQ(box->standardButtons(), c.standardButtons);
    // defaultButton and escapeButton return button objects; standardButton maps them back to the
    // enum so they compare with the table.
    EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton);
    EXPECT_EQ(box->standardButton(box->escapeButton()), c.escapeButton);
    EXPECT_EQ(box->parentWidget(), nullptr); // centred on the screen, not on a window
}

INSTANTIATE_TEST_SUITE_P(Table, MessageBoxSettings,
    testing::Values(BoxCase { "InformationOk", MessageKind::Information, MessageButtons::Ok,
                        QStringLiteral("Information"), QMessageBox::Information, QMessageBox::Ok,
                        QMessageBox::Ok, QMessageBox::Ok },
        BoxCase { "InformationYesNo", MessageKind::Information, MessageButtons::YesNo,
            QStringLiteral("Information"), QMessageBox::Information,
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No },
        BoxCase { "ErrorOk", MessageKind::Error, MessageButtons::Ok, QStringLiteral("Error"),
            QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok }),
    CaseName());

// The application error box applies the same full-stop rule as ApplicationErrorText, so "Disk
// full" is shown as "Disk full.".
TEST(ApplicationErrorBox, QuillmereTitleErrorIconOkAndTheFullStopRule)
{
    const auto box = MakeApplicationErrorBox(QStringLiteral("Disk full"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Quillmere"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->text(), QStringLiteral("Disk full."));
}

struct BoxKeyCase {
    const char* name;
    Qt::Key key;
    MessageAnswer answer;
};

class ExitQuestionKeys : public testing::TestWithParam<BoxKeyCase> { };

TEST_P(ExitQuestionKeys, EnterAnswersTheDefaultYesAndEscAnswersNo)
{
    const auto box = MakeMessageBox(MessageKind::Information,
        QStringLiteral("Do You Really want to Exit ?"), MessageButtons::YesNo);
    // The box is shown so that the key click reaches it; the answer the key produced is then read
    // with AnswerOf.
    box->show();
    QTest::keyClick(box.get(), GetParam().key);
    EXPECT_EQ(AnswerOf(*box), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Table, ExitQuestionKeys,
    testing::Values(BoxKeyCase { "Enter", Qt::Key_Return, MessageAnswer::Yes },
        BoxKeyCase { "Esc", Qt::Key_Escape, MessageAnswer::No }),
    CaseName());

struct FilterCase {
    QString filter;
    QString nameFilter;
};

void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << '"' << c.filter.toStdString() << '"';
}

class NameFilters : public testing::TestWithParam<FilterCase> { };

TEST_P(NameFilters, BecomeQtNameFilters)
{
    EXPECT_EQ(QtNameFilter(GetParam().filter), GetParam().nameFilter);
}

// The "Description|patterns" form becomes "Description (patterns)", with the ';' between patterns
// turned into spaces.
INSTANTIATE_TEST_SUITE_P(Table, NameFilters,
    testing::Values(
        // "*.*" must match names without a dot too.
        FilterCase { QStringLiteral("All Files|*.*"), QStringLiteral("All Files (*)") },
        FilterCase { QStringLiteral("CSV File|*.csv"), QStringLiteral("CSV File (*.csv)") },
        FilterCase {
            QStringLiteral("Pictures|*.png;*.jpg"), QStringLiteral("Pictures (*.png *.jpg)") }));

// Each test gets its own temporary folder, removed with the fixture, holding an empty mails.txt so
// the open dialog has an existing file to preselect.
class FileDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QFile file(m_folder.filePath(QStringLiteral("mails.txt")));
        // Opening for writing creates the file, which is closed when `file` goes out of scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_folder;
};

TEST_F(FileDialogs, OpenDialogTakesSeveralExistingFilesAndStartsWithTheRememberedName)
{
    const QString remembered = m_folder.filePath(QStringLiteral("mails.txt"));
    // The request pairs a filter list with a clear flag; false keeps the remembered name as the
    // selection.
    const auto dialog = MakeOpenFilesDialog({ QStringLiteral("All Files|*.*"), false }, remembered);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog->nameFilters(), QStringList { QStringLiteral("All Files (*)") });
    EXPECT_EQ(dialog->selectedFiles(), QStringList { remembered });
}

TEST_F(FileDialogs, OpenDialogAskedToClearStartsWithoutName)
{
    const QString remembered = m_folder.filePath(QStringLiteral("mails.txt"));
    const auto dialog = MakeOpenFilesDialog({ QStringLiteral("All Files|*.*"), true }, remembered);
    EXPECT_FALSE(dialog->selectedFiles().contains(remembered));
}

struct SaveFilterCase {
    int filterIndex;
    QString selected;
};

void PrintTo(const SaveFilterCase& c, std::ostream* out)
{
    *out << "index " << c.filterIndex;
}

class SaveDialogFilterIndex : public testing::TestWithParam<SaveFilterCase> { };

// filterIndex counts from 1; index 4, past the three filters, falls back to the first.
TEST_P(SaveDialogFilterIndex, SelectsTheFilterCountingFromOne)
{
    SaveFileRequest request;
    request.filters = { QStringLiteral("All Files|*.*"), QStringLiteral("CSV File|*.csv"),
        QStringLiteral("DBase Files|*.dbf") };
    request.filterIndex = GetParam().filterIndex;
    EXPECT_EQ(MakeSaveFileDialog(request)->selectedNameFilter(), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveDialogFilterIndex,
    testing::Values(SaveFilterCase { 1, QStringLiteral("All Files (*)") },
        SaveFilterCase { 2, QStringLiteral("CSV File (*.csv)") },
        SaveFilterCase { 3, QStringLiteral("DBase Files (*.dbf)") },
        SaveFilterCase { 4, QStringLiteral("All Files (*)") }));

TEST_F(FileDialogs, SaveDialogAddsTheDefaultExtensionAndAsksBeforeOverwriting)
{
    SaveFileRequest request;
    request.filters = { QStringLiteral("All Files|*.*") };
    request.defaultExtension = QStringLiteral("csv");
    const auto dialog = MakeSaveFileDialog(request);
    // The folder and a bare name are set after construction; the dialog appends defaultExtension,
    // so "list" is reported as list.csv in that folder.
    dialog->setDirectory(m_folder.path());
    dialog->selectFile(QStringLiteral("list"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // With DontConfirmOverwrite off, the dialog asks before replacing an existing file.
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(
        dialog->selectedFiles(), QStringList { m_folder.filePath(QStringLiteral("list.csv")) });
}

TEST_F(FileDialogs, SaveDialogRefusesAFolderThatDoesNotExist)
{
    // An empty request is enough here. Accepting a path in a missing folder leaves the dialog
    // visible and not accepted, with a QMessageBox child that names the problem.
    const auto dialog = MakeSaveFileDialog({});
    dialog->selectFile(m_folder.filePath(QStringLiteral("missing/list.csv")));
    dialog->show();
    QMetaObject::invokeMethod(dialog.get(), "accept"); // what the Save button does
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    const auto* notice = dialog->findChild<QMessageBox*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->text().contains(QStringLiteral("does not exist")));
}

TEST_F(FileDialogs, SaveDialogAcceptsANewFileInAnExistingFolder)
{
    // The same steps with an existing folder: accept closes the dialog with the result Accepted.
    const auto dialog = MakeSaveFileDialog({});
    dialog->selectFile(m_folder.filePath(QStringLiteral("new.csv")));
    dialog->show();
    QMetaObject::invokeMethod(dialog.get(), "accept"); // what the Save button does
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// The preset is both shown and selected, so typing replaces it; the entry takes at most 255
// characters.
TEST(InputBoxSettings, TitlePromptPresetSelectedAndAtMost255Characters)
{
    InputBox box(QStringLiteral("Custom Email Count"),
        QStringLiteral("Please Enter the Number of Emails :"), QStringLiteral("0"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Custom Email Count"));
    EXPECT_EQ(box.Prompt(), QStringLiteral("Please Enter the Number of Emails :"));
    EXPECT_EQ(box.Entry()->text(), QStringLiteral("0"));
    EXPECT_EQ(box.Entry()->selectedText(), QStringLiteral("0"));
    EXPECT_EQ(box.Entry()->maxLength(), 255);
}

TEST(InputBoxSettings, LongerPresetIsCut)
{
    // A 300-character preset keeps only its first 255 characters.
    InputBox box(QStringLiteral("T"), QStringLiteral("P"), QString(300, u'x'));
    EXPECT_EQ(box.Entry()->text().size(), 255);
}

struct InputKeyCase {
    const char* name;
    Qt::Key key;
    QDialog::DialogCode result;
};

class InputBoxKeys : public testing::TestWithParam<InputKeyCase> { };

TEST_P(InputBoxKeys, EnterPressesOkAndEscCancel)
{
    InputBox box(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("0"));
    box.show();
    // The key goes to the entry field, as it would when the user types there; the dialog result
    // shows whether it acted as OK or as Cancel.
    QTest::keyClick(box.Entry(), GetParam().key);
    EXPECT_EQ(box.result(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Table, InputBoxKeys,
    testing::Values(InputKeyCase { "Enter", Qt::Key_Return, QDialog::Accepted },
        InputKeyCase { "Esc", Qt::Key_Escape, QDialog::Rejected }),
    CaseName());

} // namespace
} // namespace quillmere
