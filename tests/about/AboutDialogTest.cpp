/*
 * Tests the About dialog through its child widgets, each looked up by object name. The checks
 * cover captions, fonts and link styles, the four promotional HTML entries, the keys that close
 * the dialog, a new dialog for each showing, and where the dialog is placed. Every dialog is built
 * with the fixture's ScriptedDesktop and has m_owner as its parent. Opened links are read back
 * from the desktop's Calls(). Before acting, a test calls ExpectOpenLink once for each open it
 * expects.
 */
#include "AboutMsg.h"
#include "HtmlControls.h"
#include "MarkupText.h"
#include "QStringPrinter.h"
#include "ScriptedDesktop.h"
#include "UrlLabels.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace quillmere {
namespace {

// Searches all the dialog's descendants, since findChild is recursive by default. It returns null
// when no child of type T has that name.
template <typename T> T* Find(const QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

// Each test gets a fresh desktop and owner. In the placement test, m_owner is also the main window
// that the dialog centres over.
class AboutDialogTest : public testing::Test {
protected:
    ScriptedDesktop m_desktop;
    QWidget m_owner;
};

// Equal minimum and maximum sizes, together with the missing minimise and maximise hints, make the
// dialog a fixed box.
TEST_F(AboutDialogTest, CaptionsFontsAndLinks)
{
    TfrmAbout dialog(m_desktop, &m_owner);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Quillmere"));
    EXPECT_EQ(dialog.font().pointSize(), 8);
    EXPECT_EQ(dialog.font().family(), QApplication::font().family());
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(Find<QLabel>(dialog, "lbProgramName")->text(), QStringLiteral("Quillmere 1.0"));
    EXPECT_TRUE(Find<QLabel>(dialog, "lbProgramName")->font().bold());
    EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text(),
        QStringLiteral("Program designed and developed by"));
    EXPECT_EQ(Find<QLabel>(dialog, "lbFullversionInfo")->text(),
        QStringLiteral("Checkout Other Tarnwick Products"));
    EXPECT_EQ(
        Find<QLabel>(dialog, "Label2")->text(), QStringLiteral("Send Comments and Suggestions to"));

    const auto* developer = Find<TUrlLabel>(dialog, "UrlLabel1");
    const auto* web = Find<TUrlLabel>(dialog, "UrlLabel3");
    const auto* support = Find<TUrlLabel>(dialog, "UrlLabel2");
    ASSERT_TRUE(developer && web && support);
    // Both mail targets are compared with the support label's caption, so the developer link is
    // expected to mail the address that the support label shows.
    EXPECT_EQ(developer->URL(), QStringLiteral("mailto:") + support->Caption());
    EXPECT_EQ(support->URL(), QStringLiteral("mailto:") + support->Caption());
    EXPECT_TRUE(web->Caption().startsWith(QStringLiteral("https://")));
    // The web label's target must lie on a different host from the https address its caption
    // shows.
    EXPECT_NE(QUrl(web->URL()).host(), QUrl(web->Caption()).host()); // a second site
    // All three link labels share one plain style: blue, underlined, no shadow, unrotated, and no
    // hover effect.
    for (const TUrlLabel* label : { developer, web, support }) {
        EXPECT_EQ(label->FontColor(), clBlue);
        EXPECT_TRUE(label->font().underline());
        EXPECT_EQ(label->ShadowStyle(), TShadowStyle::ssNone);
        EXPECT_EQ(label->Angle(), 0);
        EXPECT_FALSE(label->CanHover());
    }

    const auto* ok = Find<QPushButton>(dialog, "btThanks");
    EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
    // Being the default button is what lets Return close the dialog in the keyboard test below.
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(ok->icon().isNull());
}

// Each entry must split into exactly two lines under MarkupLines. It must begin with a
// double-quoted https link written with blanks around the equals sign, and its cursor must have
// its hot spot at (6, 0).
TEST_F(AboutDialogTest, PromotionalEntriesAreTwoLineLinksThatBreakAtTheTag)
{
    TfrmAbout dialog(m_desktop, &m_owner);
    for (const char* name : { "lbBuyURL", "UrlLabel4", "HtmlLabel1", "HtmlLabel2" }) {
        const auto* entry = Find<THtmlLabel>(dialog, name);
        ASSERT_NE(entry, nullptr) << name;
        const QString caption = entry->Caption();
        EXPECT_EQ(MarkupLines(caption.toStdU16String()).size(), 2u) << name;
        EXPECT_TRUE(caption.startsWith(QStringLiteral("<a href = \"https://"))) << name;
        EXPECT_EQ(entry->cursor().hotSpot(), QPoint(6, 0)) << name;
        EXPECT_TRUE(entry->WordWrap());
        // The link is the bold title at the start of the first line.
        const auto link = entry->LinkAt({ 2, entry->fontMetrics().height() / 2 });
        ASSERT_TRUE(link.has_value()) << name;
        EXPECT_TRUE(link->contains(QStringLiteral(".example.com/"))) << name;
    }
}

// Escape leaves the dialog showing. Return hides it, and the result is Rejected, so Ok closes the
// dialog without accepting it.
TEST_F(AboutDialogTest, EnterClosesAndEscapeDoesNot)
{
    TfrmAbout dialog(m_desktop, &m_owner);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// ShowAboutDialog hands each dialog to an AboutRunner in place of a modal loop; this runner clicks
// the developer link once and returns 0. Each of the two showings must get its own dialog,
// parented to m_owner, with the link still unvisited and blue even though the previous showing
// visited it.
TEST_F(AboutDialogTest, EachShowingIsANewDialogWithUnvisitedLinks)
{
    std::vector<const QDialog*> shown;
    const AboutRunner clickTheDeveloper = [&](QDialog& dialog) {
        shown.push_back(&dialog);
        EXPECT_EQ(dialog.parentWidget(), &m_owner);
        dialog.show();
        auto* developer = Find<TUrlLabel>(dialog, "UrlLabel1");
        EXPECT_FALSE(developer->Visited());
        EXPECT_EQ(developer->FontColor(), clBlue);
        // The click is at mid-width, 3 pixels from the top, so it lands on the caption text.
        QTest::mouseClick(developer, Qt::LeftButton, {}, QPoint(developer->width() / 2, 3));
        EXPECT_TRUE(developer->Visited());
        EXPECT_TRUE(dialog.isVisible()); // opening a link leaves the dialog open
        return 0;
    };
    // One expected open for each of the two showings.
    m_desktop.ExpectOpenLink();
    m_desktop.ExpectOpenLink();
    ShowAboutDialog(m_owner, m_desktop, clickTheDeveloper);
    ShowAboutDialog(m_owner, m_desktop, clickTheDeveloper);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(m_owner.findChildren<TfrmAbout*>().isEmpty()); // destroyed after each showing
    // Both clicks opened the same target.
    EXPECT_EQ(m_desktop.Calls().at(1).text, m_desktop.Calls().at(0).text);
}

// While m_owner is hidden, Placement() must centre the dialog on the available screen area. Once
// the owner is shown, the dialog must centre over the owner's frame. Both checks allow 2 pixels in
// Manhattan distance. The inner block destroys the first dialog before the owner is shown.
TEST_F(AboutDialogTest, CentredOnTheScreenBeforeTheMainWindowShowsAndOverItAfter)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        TfrmAbout dialog(m_desktop, &m_owner);
        QRect placed(dialog.Placement(), dialog.frameGeometry().size());
        EXPECT_LE((placed.center() - screen.center()).manhattanLength(), 2);
    }
    m_owner.setGeometry(screen.left() + 20, screen.top() + 30, 600, 500);
    m_owner.show();
    TfrmAbout dialog(m_desktop, &m_owner);
    QRect placed(dialog.Placement(), dialog.frameGeometry().size());
    EXPECT_LE((placed.center() - m_owner.frameGeometry().center()).manhattanLength(), 2);

    // Centring over an owner pushed up and left would put the dialog's corner off the screen, so
    // Placement must keep its top-left corner within the available area.
    m_owner.move(screen.left() - 500, screen.top() - 400); // mostly off the desktop
    EXPECT_GE(dialog.Placement().x(), screen.left());
    EXPECT_GE(dialog.Placement().y(), screen.top());
}

} // namespace
} // namespace quillmere
