#include "AboutMsg.h"
#include "AddressListView.h"
#include "FittedLabel.h"
#include "MainWindowFixture.h"
#include "Scaling.h"
#include "TfrmEditEmail.h"
#include "TfrmMailContent.h"
#include "UrlLabels.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>

// The windows' figures are given at 96 dots per inch. CTest runs these tests at a logical DPI of
// 96, 120 and 144 (QT_FONT_DPI with Qt's own scaling off, as desktops set for large text do):
// every control must lie inside its window, and every text must show in full.

namespace quillmere {
namespace {

// Every shown control of a window that sticks out of its parent or out of the window.
QStringList ControlsOutside(const QWidget& window)
{
    QStringList outside;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isWindow() || !control->isVisibleTo(&window))
            continue;
        const QRect inWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
        const QWidget* parent = control->parentWidget();
        if (!window.rect().contains(inWindow) || !parent->rect().contains(control->geometry()))
            outside << control->objectName() + QStringLiteral(" of ")
                    + QString::fromLatin1(control->metaObject()->className());
    }
    return outside;
}

// Labels whose text does not fit in them, word-wrapped where the label wraps.
QStringList LabelsCutShort(const QWidget& window)
{
    QStringList cut;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QRect needed = label->fontMetrics().boundingRect(label->contentsRect(),
            static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
        if (!label->contentsRect().contains(needed))
            cut << label->objectName();
    }
    return cut;
}

TEST_F(MainWindowTest, RunsAtTheLogicalDpiAsked)
{
    const QByteArray asked = qgetenv("QT_FONT_DPI");
    EXPECT_EQ(m_window.logicalDpiY(), asked.isEmpty() ? m_window.logicalDpiY() : asked.toInt());
}

TEST_F(MainWindowTest, EveryControlLiesInsideTheMainWindow)
{
    m_window.show();
    EXPECT_EQ(ControlsOutside(m_window), QStringList());
}

TEST_F(MainWindowTest, TheListsHeaderColumnsAndScrollBarsScaleWithTheWindow)
{
    AddRows(100); // enough for the vertical scroll bar
    m_window.show();
    const auto* list = m_window.findChild<AddressListView*>(QStringLiteral("EmailListBox"));
    const auto scaled = [&](int pixels) { return ScaledPixels(*list, pixels); };
    EXPECT_EQ(list->horizontalHeader()->height(), scaled(19));
    EXPECT_EQ(list->horizontalHeader()->sectionSize(0), scaled(112));
    EXPECT_EQ(list->horizontalHeader()->sectionSize(1), scaled(213));
    EXPECT_EQ(list->verticalScrollBar()->width(), scaled(17));
    EXPECT_GE(list->RowHeight(), scaled(17));
    // The two columns and the scroll bar fill the list but for its frame.
    const int filled = list->horizontalHeader()->length() + list->verticalScrollBar()->width();
    EXPECT_LE(filled, list->width());
    EXPECT_GE(filled, list->width() - scaled(8));
}

TEST_F(MainWindowTest, TheLongestStatusTextsShowInFull)
{
    m_window.show();
    auto* status = m_window.findChild<FittedLabel*>(QStringLiteral("lbStatus"));
    ASSERT_NE(status, nullptr);
    const QString n = QStringLiteral("9999999"); // ten million rows less one
    const QString texts[] = {
        QStringLiteral("Selected %1 of %1 Items..added-%1 Items.").arg(n),
        QStringLiteral("Working on Item %1 of %1").arg(n),
        QStringLiteral("Working on File-%1 ,(Found-%1)").arg(n),
        QStringLiteral("Deleting...Item %1...").arg(n),
        QStringLiteral("Saving...Item %1...").arg(n),
        QStringLiteral("Writing... Item %1...").arg(n),
        QStringLiteral("Done - Found - %1").arg(n),
    };
    for (const QString& text : texts) {
        m_window.Status().SetText(text);
        const QFont fitted = status->FittedFont();
        EXPECT_LE(
            QFontMetrics(fitted, status).horizontalAdvance(text), status->contentsRect().width())
            << text.toStdString();
        const int stretch = fitted.stretch() == QFont::AnyStretch ? 100 : fitted.stretch();
        EXPECT_GE(stretch, FittedLabel::kNarrowestStretch) << text.toStdString();
    }
    m_window.Status().SetText(QStringLiteral("None"));
    EXPECT_EQ(status->FittedFont(), status->font()); // it fits: drawn as is
}

TEST_F(MainWindowTest, EveryControlLiesInsideTheAboutDialogAndEveryTextShows)
{
    TfrmAbout dialog(m_desktop, &m_window);
    dialog.show();
    EXPECT_EQ(ControlsOutside(dialog), QStringList());
    EXPECT_EQ(LabelsCutShort(dialog), QStringList());
    for (const TUrlLabel* label : dialog.findChildren<TUrlLabel*>()) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->Caption()), label->width())
            << label->objectName().toStdString();
        EXPECT_GE(label->height(), label->fontMetrics().height())
            << label->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, EveryControlLiesInsideTheEditEmailDialogAndEveryCaptionShows)
{
    TfrmEditEmail dialog(&m_window);
    dialog.show();
    EXPECT_EQ(ControlsOutside(dialog), QStringList());
    EXPECT_EQ(LabelsCutShort(dialog), QStringList());
}

TEST_F(MainWindowTest, EveryControlLiesInsideTheMailContentFormAndEveryCaptionShows)
{
    QTemporaryDir settings;
    TfrmMailContent form(m_desktop, settings.filePath(QStringLiteral("quillmere.INI")), &m_window);
    form.show();
    EXPECT_EQ(ControlsOutside(form), QStringList());
    EXPECT_EQ(LabelsCutShort(form), QStringList());
    form.hide();
}

} // namespace
} // namespace quillmere
