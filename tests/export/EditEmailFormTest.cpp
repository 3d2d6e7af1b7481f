/*
 * Tests the edit-email form and the dialog wrapper the edit command uses. The form tests check its
 * fixed size and title-bar buttons, where each named control sits after scaling from 96 dpi, the
 * tab order, and which keys and buttons end the dialog with which result. The wrapper tests
 * replace the modal run with a callback that plays the user: it shows how each Edit builds a fresh
 * form parented to the owner, fills it with the entry, and returns the texts only when the answer
 * is Accepted.
 */
#include "CaseName.h"
#include "QStringPrinter.h"
#include "TfrmEditEmail.h"
#include "WidgetEditEmailDialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace quillmere {
namespace {

// Converts a 96 dpi design size to the widget's logical dpi and rounds it. For example, 306 pixels
// at 120 dpi is 306 × 1.25 = 382.5, which qRound makes 383.
int Scaled(const QWidget& widget, int pixels)
{
    return qRound(pixels * widget.logicalDpiY() / 96.0);
}

TEST(EditEmailForm, FixedDialogWithCloseButtonOnly)
{
    TfrmEditEmail form;
    EXPECT_EQ(form.objectName(), QStringLiteral("frmEditEmail"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit Email"));
    // Equal minimum and maximum sizes mean the user cannot resize the form.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.size(), QSize(Scaled(form, 306), Scaled(form, 130)));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(form.font().pointSize(), 8);
}

TEST(EditEmailForm, ShownCentredOnTheScreen)
{
    TfrmEditEmail form;
    form.show();
    const QPoint screenCentre = form.screen()->availableGeometry().center();
    // The frame's centre may be off the screen's centre by up to 2 pixels, counted over x and y
    // together.
    EXPECT_LE((form.frameGeometry().center() - screenCentre).manhattanLength(), 2);
}

struct ControlCase {
    const char* name;
    QRect geometry; // at 96 dpi; width and height 0 for labels that size themselves
    QString text;
    bool bold;
};

class EditEmailFormControls : public testing::TestWithParam<ControlCase> { };

TEST_P(EditEmailFormControls, SitWhereTheLayoutPutsThem)
{
    const ControlCase& c = GetParam();
    TfrmEditEmail form;
    // Controls are found by the object names listed in the table.
    const auto* widget = form.findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(widget, nullptr);
    const QRect place(Scaled(form, c.geometry.x()), Scaled(form, c.geometry.y()),
        Scaled(form, c.geometry.width()), Scaled(form, c.geometry.height()));
    if (qobject_cast<const QLineEdit*>(widget)) {
        // A box may start further right when a wider font makes its caption longer; its right
        // edge stays.
        EXPECT_GE(widget->x(), place.x());
        EXPECT_EQ(widget->geometry().right(), place.right());
        EXPECT_EQ(widget->y(), place.y());
        EXPECT_EQ(widget->height(), place.height());
    } else if (c.geometry.width() > 0 && qobject_cast<const QLabel*>(widget)) {
        // The heading may grow to fit a wider font, never shrink.
        EXPECT_EQ(widget->pos(), place.topLeft());
        EXPECT_GE(widget->width(), place.width());
        EXPECT_EQ(widget->height(), place.height());
    } else if (c.geometry.width() > 0) {
        EXPECT_EQ(widget->geometry(), place);
    } else {
        EXPECT_EQ(widget->pos(), place.topLeft());
    }
    // Only labels and buttons carry a text to compare; the frame and the edit boxes have an empty
    // text in the table.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        EXPECT_EQ(label->text(), c.text);
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        EXPECT_EQ(button->text(), c.text);
    }
    // Only the heading, Label3, is bold.
    EXPECT_EQ(widget->font().bold(), c.bold);
}

INSTANTIATE_TEST_SUITE_P(Table, EditEmailFormControls,
    testing::Values(ControlCase { "Label3", QRect(8, 6, 160, 13),
                        QStringLiteral("Edit Selected Email Address"), true },
        ControlCase { "Bevel1", QRect(8, 24, 289, 70), QString(), false },
        ControlCase { "Label1", QRect(16, 36, 0, 0), QStringLiteral("Name"), false },
        ControlCase { "txtName", QRect(88, 32, 121, 21), QString(), false },
        ControlCase { "Label2", QRect(16, 68, 0, 0), QStringLiteral("Email Address"), false },
        ControlCase { "txtEmailAddress", QRect(88, 64, 201, 21), QString(), false },
        ControlCase { "Button1", QRect(240, 102, 59, 25), QStringLiteral("OK"), false },
        ControlCase { "Button2", QRect(160, 102, 58, 25), QStringLiteral("Cancel"), false }),
    CaseName());

TEST(EditEmailForm, NoCaptionRunsIntoItsBoxAndTheBoxesStayInTheFrame)
{
    TfrmEditEmail form;
    // Each caption ends left of its box, the two boxes share a left edge, and the frame holds the
    // address box.
    EXPECT_LT(form.Label1->geometry().right(), form.txtName->x());
    EXPECT_LT(form.Label2->geometry().right(), form.txtEmailAddress->x());
    EXPECT_EQ(form.txtName->x(), form.txtEmailAddress->x());
    EXPECT_TRUE(form.Bevel1->geometry().contains(form.txtEmailAddress->geometry()));
    EXPECT_GT(form.txtName->width(), 0);
}

TEST(EditEmailForm, TabOrderIsNameAddressOkCancel)
{
    TfrmEditEmail form;
    form.show();
    // The window must be exposed and active before key clicks can move the keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    form.txtName->setFocus();
    std::vector<QWidget*> order { form.focusWidget() };
    // Four Tabs from the name box should visit the address box, OK and Cancel, then wrap back to
    // the name box.
    for (int step = 0; step < 4; ++step) {
        QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        order.push_back(form.focusWidget());
    }
    EXPECT_EQ(order,
        (std::vector<QWidget*> {
            form.txtName, form.txtEmailAddress, form.Button1, form.Button2, form.txtName }));
}

// How the user ends the dialog, and the result the command sees.
struct EndingCase {
    const char* name;
    void (*end)(TfrmEditEmail& form);
    // When true, the key or click must leave the form visible, and result is not checked.
    bool stillShown; // the key did not end the dialog
    int result;
};

class EditEmailFormEndings : public testing::TestWithParam<EndingCase> { };

TEST_P(EditEmailFormEndings, EndWithOkOrCancel)
{
    TfrmEditEmail form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.txtName->setFocus();
    GetParam().end(form);
    EXPECT_EQ(form.isVisible(), GetParam().stillShown);
    // result is read only after the dialog has ended.
    if (!GetParam().stillShown) {
        EXPECT_EQ(form.result(), GetParam().result);
    }
}

// Return in the name box acts as OK, the close box counts as Cancel, and Escape leaves the dialog
// open.
INSTANTIATE_TEST_SUITE_P(Table, EditEmailFormEndings,
    testing::Values(EndingCase { "OkButton", [](TfrmEditEmail& form) { form.Button1->click(); },
                        false, QDialog::Accepted },
        EndingCase { "CancelButton", [](TfrmEditEmail& form) { form.Button2->click(); }, false,
            QDialog::Rejected },
        EndingCase { "EnterPressesOk",
            [](TfrmEditEmail& form) { QTest::keyClick(form.txtName, Qt::Key_Return); }, false,
            QDialog::Accepted },
        EndingCase { "CloseBoxCancels", [](TfrmEditEmail& form) { form.close(); }, false,
            QDialog::Rejected },
        EndingCase { "EscapeDoesNothing",
            [](TfrmEditEmail& form) { QTest::keyClick(form.txtName, Qt::Key_Escape); }, true, 0 }),
    CaseName());

// The program's dialog for the edit command: a fresh form owned by the main window each time,
// answered here in place of the user.
TEST(WidgetEditEmailDialog, ShowsAFreshOwnedFormAndReturnsItsTextsOnOkOnly)
{
    QWidget owner;
    std::vector<std::pair<QString, QString>> shown;
    std::vector<const QWidget*> parents;
    int answer = QDialog::Accepted;
    // The callback stands in for the user: it records the texts and parent the form was given,
    // types into the name box, and returns the answer the test has set.
    WidgetEditEmailDialog dialog(owner, [&](QDialog& base) {
        auto& form = static_cast<TfrmEditEmail&>(base);
        shown.emplace_back(form.txtName->text(), form.txtEmailAddress->text());
        parents.push_back(form.parentWidget());
        form.txtName->setText(QStringLiteral("typed"));
        return answer;
    });

    const std::optional<EmailEntry> ok
        = dialog.Edit({ QStringLiteral("ann"), QStringLiteral("ann@x.org") });
    // The answer changes before the second Edit, so it runs as Cancel.
    answer = QDialog::Rejected;
    const std::optional<EmailEntry> cancelled
        = dialog.Edit({ QStringLiteral("bob"), QStringLiteral("bob@x.org") });

    // OK returns the form's texts after the typing, not the entry it was given; Cancel returns
    // nothing.
    EXPECT_EQ(ok, (EmailEntry { QStringLiteral("typed"), QStringLiteral("ann@x.org") }));
    EXPECT_EQ(cancelled, std::nullopt);
    // The second form shows its own row's texts, nothing left from the first.
    EXPECT_EQ(shown,
        (std::vector<std::pair<QString, QString>> {
            { QStringLiteral("ann"), QStringLiteral("ann@x.org") },
            { QStringLiteral("bob"), QStringLiteral("bob@x.org") } }));
    EXPECT_EQ(parents, (std::vector<const QWidget*> { &owner, &owner }));
    EXPECT_TRUE(owner.findChildren<TfrmEditEmail*>().isEmpty()); // destroyed after each showing
}

TEST(WidgetEditEmailDialog, AnUnchangedOkGivesBackTextsOfAnyLength)
{
    // A load can find an address far longer than an edit box takes by default.
    QWidget owner;
    WidgetEditEmailDialog dialog(owner, [](QDialog&) { return int(QDialog::Accepted); });
    // Both texts are longer than the 32767 characters a QLineEdit accepts by default, so the
    // returned entry shows that the boxes did not cut them.
    const EmailEntry entry { QString(40000, u'n'),
        QStringLiteral("a@") + QString(70000, u'b') + QStringLiteral(".org") };
    EXPECT_EQ(dialog.Edit(entry), entry);
}

} // namespace
} // namespace quillmere
