/*
 * Drives the mail-content form on the offscreen platform against a settings file in a temporary
 * folder. The tests cover its layout, captions, tab order, and how it stores and restores its
 * texts and window place. Each run makes a fresh TfrmMailContent over the scripted desktop and the
 * file path. Closing the form saves to the file. Destroying it saves only if it was shown and no
 * save has succeeded since. A failed write is reported through the desktop as an application
 * error. The file is read back through ProfileReader to check its sections and keys.
 */
#include "ProfileReader.h"
#include "QStringPrinter.h"
#include "ScriptedDesktop.h"
#include "TempFiles.h"
#include "TfrmMailContent.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace quillmere {
namespace {

// The mail-content form on the offscreen platform, its settings file in a temporary folder. Each
// "run" of the program is a form of its own, made and destroyed as the program does.
class MailContentFormTest : public testing::Test {
protected:
    // Assigning to the unique_ptr destroys any form left from an earlier run, but only after the
    // new one has been built. The tests call EndRun first to keep the runs apart.
    TfrmMailContent& StartRun()
    {
        m_form = std::make_unique<TfrmMailContent>(m_desktop, Path());
        return *m_form;
    }
    void EndRun() { m_form.reset(); }

    // Every run uses this one path, so a later run reads what an earlier one wrote.
    QString Path() const { return m_files.Path(QStringLiteral("quillmere.INI")); }

    std::string Contents() const
    {
        QFile file(Path());
        // A missing or unopenable file reads as the marker "(no file)", so comparisons against
        // expected text fail visibly instead of matching an empty string.
        if (!file.open(QIODevice::ReadOnly))
            return "(no file)";
        return file.readAll().toStdString();
    }
    ProfileReader File() const { return ProfileReader(Contents()); }

    // Widgets are looked up by object name. If a name changes in the form, these return null.
    QLineEdit* Subject() const
    {
        return m_form->findChild<QLineEdit*>(QStringLiteral("txtSubject"));
    }
    QLineEdit* Attachments() const
    {
        return m_form->findChild<QLineEdit*>(QStringLiteral("txtAttachments"));
    }
    QTextEdit* Message() const
    {
        return m_form->findChild<QTextEdit*>(QStringLiteral("txtMessage"));
    }

    void Show() { m_form->show(); }
    void Close() { m_form->close(); }

    // The primary screen's logical dots per inch, rounded. It is compared with the PixelsPerInch
    // value stored in the file.
    int ScreenPixelsPerInch() const
    {
        return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    }

    TempFiles m_files;
    ScriptedDesktop m_desktop;
    std::unique_ptr<TfrmMailContent> m_form;
};

TEST_F(MailContentFormTest, LayoutCaptionsAndTabOrder)
{
    TfrmMailContent& form = StartRun();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Mail Content"));
    EXPECT_EQ(form.objectName(), QStringLiteral("frmMailContent"));
    // 198,223 is where the form opens when no place is stored.
    EXPECT_EQ(form.pos(), QPoint(198, 223));
    for (const auto& [name, caption] : { std::pair { "Label1", "Subject :" },
             std::pair { "Label3", "Attachments" }, std::pair { "Label2", "Message :" } }) {
        const auto* label = form.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromLatin1(caption));
    }
    // A caption never runs under its text box, whatever the desktop's font.
    EXPECT_LT(
        form.findChild<QLabel*>(QStringLiteral("Label1"))->geometry().right(), Subject()->x());
    EXPECT_LT(
        form.findChild<QLabel*>(QStringLiteral("Label3"))->geometry().right(), Attachments()->x());
    // The subject box and the message box end at the same right edge.
    EXPECT_EQ(Subject()->geometry().right(), Message()->geometry().right());
    const auto* close = form.findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    EXPECT_EQ(Message()->lineWrapMode(), QTextEdit::WidgetWidth);
    // The form cannot be resized or maximised.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    form.show();
    form.activateWindow();
    // Focus only settles once the window is active, so the tab walk waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), Subject());
    std::vector<QString> order;
    // Focus is recorded before each of four Tab presses, so the list holds the starting widget and
    // the three that follow it.
    for (int i = 0; i < 4; ++i) {
        order.push_back(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order,
        (std::vector<QString> { QStringLiteral("txtSubject"), QStringLiteral("txtMessage"),
            QStringLiteral("Button1"), QStringLiteral("txtAttachments") }));
    Close();
}

TEST_F(MailContentFormTest, NeverShownWritesNothing)
{
    StartRun();
    Subject()->setText(QStringLiteral("typed but never shown"));
    EndRun();
    // A form that was never shown writes no file at all when destroyed, even with typed text.
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(MailContentFormTest, SubjectIsTrimmedInTheFileAndWhenShownAgain)
{
    StartRun();
    Show();
    Subject()->setText(QStringLiteral("  Hello there \t"));
    Close();
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(File().Read("TfrmMailContent", "txtSubject_Text"), "Hello there");
    // Visible is stored as "0" after a close.
    EXPECT_EQ(File().Read("TfrmMailContent", "Visible"), "0");
    Show();
    // The trimmed subject is what the next show restores.
    EXPECT_EQ(Subject()->text(), QStringLiteral("Hello there"));
    Close();
}

TEST_F(MailContentFormTest, QuotedSubjectGetsOneMorePairAndReadsBackAsTyped)
{
    StartRun();
    Show();
    Subject()->setText(QStringLiteral("\"Quoted subject\""));
    Attachments()->setText(QStringLiteral("'a.txt'"));
    Close();
    EndRun();
    // On disk, a value that starts and ends with a double quote gets one more pair, so "Quoted
    // subject" in quotes becomes ""Quoted subject"". A single-quoted value is wrapped in double
    // quotes. Reading removes one pair again.
    EXPECT_NE(Contents().find("txtSubject_Text=\"\"Quoted subject\"\"\r\n"), std::string::npos);
    EXPECT_NE(Contents().find("txtAttachments_Text=\"'a.txt'\"\r\n"), std::string::npos);

    StartRun();
    Show();
    EXPECT_EQ(Subject()->text(), QStringLiteral("\"Quoted subject\""));
    EXPECT_EQ(Attachments()->text(), QStringLiteral("'a.txt'"));
    Close();
}

TEST_F(MailContentFormTest, ThreeLineMessageAndThenAnEmptiedOne)
{
    StartRun();
    Show();
    Message()->setPlainText(QStringLiteral("one\ntwo\nthree\n"));
    Close();
    const ProfileReader stored = File();
    // The trailing newline adds no fourth item. The section holds exactly four keys: Count plus
    // Item0 to Item2.
    EXPECT_EQ(stored.Read("TfrmMailContent.txtMessage_Lines", "Count"), "3");
    EXPECT_EQ(stored.Read("TfrmMailContent.txtMessage_Lines", "Item0"), "one");
    EXPECT_EQ(stored.Read("TfrmMailContent.txtMessage_Lines", "Item1"), "two");
    EXPECT_EQ(stored.Read("TfrmMailContent.txtMessage_Lines", "Item2"), "three");
    EXPECT_EQ(stored.KeyCount("TfrmMailContent.txtMessage_Lines"), 4u);

    Show();
    EXPECT_EQ(Message()->toPlainText(), QStringLiteral("one\ntwo\nthree"));
    Message()->clear();
    Close();
    // An emptied message removes the whole lines section instead of writing Count=0.
    EXPECT_EQ(Contents().find("txtMessage_Lines"), std::string::npos);
    Show();
    EXPECT_EQ(Message()->toPlainText(), QString());
    Close();
    EndRun();

    // In a new run the message box keeps its own (empty) text.
    StartRun();
    Show();
    EXPECT_EQ(Message()->toPlainText(), QString());
    Close();
}

// A paragraph that the box wraps is stored as the box shows it, one line per row of text.
TEST_F(MailContentFormTest, WrappedParagraphIsStoredAsTheLinesTheBoxShows)
{
    StartRun();
    Show();
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words << QStringLiteral("word%1").arg(i);
    Message()->setPlainText(words.join(u' '));
    // MessageLines gives the rows as wrapped at the box's width. Joining them with nothing between
    // them rebuilds the paragraph, so each wrapped row keeps the space it broke at.
    const QStringList lines = m_form->MessageLines();
    Close();
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(QString()), words.join(u' '));
    // The stored Count is the number of wrapped rows, not the single paragraph.
    EXPECT_EQ(File().ReadInteger("TfrmMailContent.txtMessage_Lines", "Count", 0), lines.size());
}

TEST_F(MailContentFormTest, LongSubjectComesBackCutTo2047Characters)
{
    StartRun();
    Show();
    Subject()->setText(QString(3000, u's'));
    Close();
    EndRun();
    StartRun();
    Show();
    // 3000 characters are typed, but only 2047 come back in the next run.
    EXPECT_EQ(Subject()->text(), QString(2047, u's'));
    Close();
}

TEST_F(MailContentFormTest, FormVersionBelowZeroSkipsTheRestoreAndTheCloseWritesZero)
{
    m_files.WriteNative(
        "quillmere.INI", "[TfrmMailContent]\r\nFormVersion=-1\r\ntxtSubject_Text=stored\r\n");
    StartRun();
    Show();
    // With FormVersion below zero, the stored subject is not restored.
    EXPECT_EQ(Subject()->text(), QString());
    Close();
    // The close writes FormVersion 0 and the empty subject over the old values.
    EXPECT_EQ(File().Read("TfrmMailContent", "FormVersion"), "0");
    EXPECT_EQ(File().Read("TfrmMailContent", "txtSubject_Text"), "");
}

// The window goes back to its stored place when the pixels per inch are the same; at other pixels
// per inch it stays where it was designed, and the texts are restored either way.
TEST_F(MailContentFormTest, PlaceRestoredOnlyAtTheSamePixelsPerInch)
{
    // Runs once at the screen's own pixels per inch and once at 48 more, so only the first run
    // matches.
    for (const int pixelsPerInch : { ScreenPixelsPerInch(), ScreenPixelsPerInch() + 48 }) {
        m_files.WriteNative("quillmere.INI",
            "[TfrmMailContent]\r\nPixelsPerInch=" + std::to_string(pixelsPerInch)
                + "\r\nNormPos=40,50,60,70\r\ntxtSubject_Text=stored\r\n");
        TfrmMailContent& form = StartRun();
        const QSize size = form.size();
        Show();
        const bool same = pixelsPerInch == ScreenPixelsPerInch();
        EXPECT_EQ(form.pos(), same ? QPoint(40, 50) : QPoint(198, 223)) << pixelsPerInch;
        EXPECT_EQ(form.size(), size) << "the form keeps its own size";
        EXPECT_EQ(Subject()->text(), QStringLiteral("stored"));
        Close();
        EndRun();
    }
}

TEST_F(MailContentFormTest, SaveWritesThePlaceOfTheWindow)
{
    TfrmMailContent& form = StartRun();
    Show();
    form.move(30, 40);
    Close();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Screen size suffix, e.g. "(1024x768)". It names a second NormPos key tied to that
    // resolution, stored alongside the plain one.
    const std::string suffix = "(" + std::to_string(screen->geometry().width()) + "x"
        + std::to_string(screen->geometry().height()) + ")";
    const QRect frame = form.frameGeometry();
    // Left, top, right and bottom of the frame. Moved to 30,40 with a 200x100 frame, it gives
    // "30,40,230,140".
    const std::string normPos
        = "30,40," + std::to_string(30 + frame.width()) + "," + std::to_string(40 + frame.height());
    const ProfileReader stored = File();
    EXPECT_EQ(stored.Read("TfrmMailContent", "NormPos" + suffix), normPos);
    EXPECT_EQ(stored.Read("TfrmMailContent", "NormPos"), normPos);
    // ShowCmd is "1" after this normal close; StoredMinimisedStateOpensNormally stores 2 for a
    // minimised window.
    EXPECT_EQ(stored.Read("TfrmMailContent", "ShowCmd"), "1");
    EXPECT_EQ(stored.ReadInteger("TfrmMailContent", "PixelsPerInch", 0), ScreenPixelsPerInch());
    EXPECT_TRUE(stored.Read("TfrmMailContent", "MinMaxPos" + suffix).has_value());
}

// A place on a screen that is no longer there would leave the form out of reach.
TEST_F(MailContentFormTest, PlaceOffEveryScreenIsBroughtOntoTheScreen)
{
    // -5000,9000 with a zero-size rectangle lies off every screen. After showing, the frame must
    // overlap the primary screen's available area.
    m_files.WriteNative("quillmere.INI", "[TfrmMailContent]\r\nNormPos=-5000,9000,0,0\r\n");
    TfrmMailContent& form = StartRun();
    Show();
    EXPECT_TRUE(
        QGuiApplication::primaryScreen()->availableGeometry().intersects(form.frameGeometry()))
        << form.frameGeometry().x() << "," << form.frameGeometry().y();
    Close();
}

// A modal form that opened minimised would leave nothing to click: it opens normally.
TEST_F(MailContentFormTest, StoredMinimisedStateOpensNormally)
{
    m_files.WriteNative("quillmere.INI", "[TfrmMailContent]\r\nShowCmd=2\r\n");
    TfrmMailContent& form = StartRun();
    Show();
    EXPECT_FALSE(form.isMinimized());
    Close();
}

TEST_F(MailContentFormTest, UnwritableFileIsReportedTheFormClosesAndProgramEndTriesAgain)
{
    // A folder placed at the settings path makes every write to it fail.
    std::filesystem::create_directory(QFile::encodeName(Path()).toStdString());
    StartRun();
    Show();
    Subject()->setText(QStringLiteral("lost"));
    // Exactly one application error is expected, for the close's failed save.
    m_desktop.ExpectApplicationError();
    Close();
    EXPECT_FALSE(m_form->isVisible());
    // Saved() stays false after the failure, so destroying the form will still try to save.
    EXPECT_FALSE(m_form->Settings().Saved());
    ASSERT_EQ(m_desktop.Calls().size(), 1u);
    EXPECT_EQ(m_desktop.Calls()[0].text, QStringLiteral("Unable to write to %1.").arg(Path()));

    // Destroying the form tries the save again and reports the same message a second time.
    m_desktop.ExpectApplicationError();
    EndRun();
    ASSERT_EQ(m_desktop.Calls().size(), 2u);
    EXPECT_EQ(m_desktop.Calls()[1].text, QStringLiteral("Unable to write to %1.").arg(Path()));
}

// Shown, then hidden without a close: the program's end saves, marked as made while destroyed.
TEST_F(MailContentFormTest, ProgramEndSavesAFormShownAndNotSavedSince)
{
    StartRun();
    Show();
    Subject()->setText(QStringLiteral("at the end"));
    // Hiding is not closing, so nothing has been written yet.
    m_form->hide();
    EXPECT_FALSE(QFile::exists(Path()));
    EndRun();
    EXPECT_EQ(File().Read("TfrmMailContent", "txtSubject_Text"), "at the end");
    EXPECT_EQ(File().Read("TfrmMailContent", "Visible"), "1");
}

TEST_F(MailContentFormTest, ProgramEndDoesNotSaveAgainAfterAClose)
{
    StartRun();
    Show();
    Close();
    // The file is removed after the close, to show that destroying the form does not write it
    // again.
    QFile::remove(Path());
    EndRun();
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(MailContentFormTest, CloseButtonClosesAndSaves)
{
    StartRun();
    Show();
    Subject()->setText(QStringLiteral("by button"));
    QTest::mouseClick(m_form->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(File().Read("TfrmMailContent", "txtSubject_Text"), "by button");
}

TEST_F(MailContentFormTest, ShowModalRestoresAndReturnsWhenTheFormCloses)
{
    m_files.WriteNative("quillmere.INI", "[TfrmMailContent]\r\ntxtSubject_Text=modal\r\n");
    StartRun();
    QString seen;
    // A zero-delay timer runs inside ShowModal's event loop once the form is up. It records the
    // restored subject, changes it, and closes the form, which makes ShowModal return.
    QTimer::singleShot(0, m_form.get(), [&] {
        seen = Subject()->text();
        Subject()->setText(QStringLiteral("changed"));
        Close();
    });
    m_form->ShowModal();
    EXPECT_EQ(seen, QStringLiteral("modal"));
    EXPECT_EQ(File().Read("TfrmMailContent", "txtSubject_Text"), "changed");
}

} // namespace
} // namespace quillmere
