/*
 * Builds the About dialog. The constructor sets the title, the frame buttons, an 8-point copy of
 * the application font and a fixed size, then BuildComponents creates every child. Sizes are given
 * in 96-dpi pixels and pass through Scaled. Labels are placed inside the group box by small
 * helpers; then the comment caption and address are repositioned and labels are grown to the
 * height of the desktop font. ShowAboutDialog builds a dialog on the stack, moves it to Placement
 * and hands it to the runner, so it is destroyed when the runner returns.
 */
#include "AboutMsg.h"

#include "GreenTick.h"
#include "HandCursors.h"
#include "HtmlControls.h"
#include "Scaling.h"
#include "UrlLabels.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace quillmere {

namespace {

// The layout in pixels at 96 dots per inch.
constexpr int kClientWidth = 396;
constexpr int kClientHeight = 355;
constexpr int kFontPointSize = 8;
// The smallest gap, at 96 dpi, kept between the comment caption and the address, and between that
// pair and the group box's right edge.
constexpr int kCaptionGap = 6;

const QString kSupportAddress = QStringLiteral("help@tarnwick.example.com");

// The four promotional entries: a bold title as the link, then a description that breaks where
// the line-break tag stands.
const QString kProducts[] = {
    QStringLiteral("<a href = \"https://www.tarnwick.example.com/ledgerlark.html\">"
                   "<b>LedgerLark</b></a> - Household accounts that balance"
                   "<br>themselves, one receipt at a time."),
    QStringLiteral("<a href = \"https://www.tarnwick.example.com/snipquill.html\">"
                   "<b>SnipQuill</b></a> - Keeps every text you copy and brings"
                   "<br>it back with two keys."),
    QStringLiteral("<a href = \"https://www.tarnwick.example.com/tallyfern.html\">"
                   "<b>TallyFern</b></a> - Counts the hours of each project"
                   "<br>and writes the invoice for you."),
    QStringLiteral("<a href = \"https://www.tarnwick.example.com/driftmark.html\">"
                   "<b>DriftMark</b></a> - One tidy shelf for the bookmarks"
                   "<br>of all your browsers."),
};

} // namespace

TfrmAbout::TfrmAbout(Desktop& desktop, QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Quillmere"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The font must be set before BuildComponents, because the bold and underlined copies start
    // from font() and label heights are measured with it.
    QFont uiFont = QApplication::font();
    uiFont.setPointSize(kFontPointSize);
    setFont(uiFont);
    // A fixed size means the user cannot resize the dialog, so the absolute child geometry below
    // never needs to reflow.
    setFixedSize(Scaled(kClientWidth), Scaled(kClientHeight));
    BuildComponents(desktop);
}

TfrmAbout::~TfrmAbout() = default;

int TfrmAbout::Scaled(int pixels) const
{
    return ScaledPixels(*this, pixels);
}

void TfrmAbout::BuildComponents(Desktop& desktop)
{
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(Scaled(8), Scaled(8), Scaled(377), Scaled(307));

    QFont bold = font();
    bold.setBold(true);
    // Reparenting to GroupBox1 makes every position relative to the group box rather than to the
    // dialog; each of the four numbers is scaled on its own.
    const auto place
        = [&](QWidget* widget, const char* name, int left, int top, int width, int height) {
              widget->setParent(GroupBox1);
              widget->setObjectName(QString::fromLatin1(name));
              widget->setGeometry(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
          };
    // The label is created without a parent; place gives it GroupBox1 as its parent.
    const auto staticLabel = [&](const QString& caption, bool isBold) {
        auto* label = new QLabel(caption);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        if (isBold)
            label->setFont(bold);
        return label;
    };
    const auto urlLabel = [&](const QString& caption, const QString& url) {
        auto* label = new TUrlLabel(desktop, GroupBox1);
        label->SetAutoSize(false);
        label->SetAlignment(TAlignment::taCenter);
        label->SetTransparent(true);
        label->SetCaption(caption);
        label->SetURL(url);
        return label;
    };
    const auto htmlLabel = [&](const QString& caption) {
        auto* label = new THtmlLabel(desktop, GroupBox1);
        label->SetAutoSize(false);
        label->SetTransparent(true);
        label->SetWordWrap(true);
        // The hand cursor covers the whole label, not only the link text inside it.
        label->setCursor(ScreenCursor(QM_HANDPOINT));
        QFont underlined = font();
        underlined.setUnderline(true);
        label->setFont(underlined);
        label->SetFontColor(clBlack);
        label->SetCaption(caption);
        return label;
    };

    lbProgramName = staticLabel(QStringLiteral("Quillmere 1.0"), true);
    place(lbProgramName, "lbProgramName", 16, 16, 349, 13);
    Label1 = staticLabel(QStringLiteral("Program designed and developed by"), false);
    place(Label1, "Label1", 10, 35, 364, 17);
    UrlLabel1
        = urlLabel(QStringLiteral("Dorian Vell"), QStringLiteral("mailto:") + kSupportAddress);
    place(UrlLabel1, "UrlLabel1", 16, 48, 337, 13);
    UrlLabel3 = urlLabel(QStringLiteral("https://www.tarnwick.example.com"),
        QStringLiteral("https://tools.tarnwick.example.org"));
    place(UrlLabel3, "UrlLabel3", 3, 67, 362, 18);
    lbFullversionInfo = staticLabel(QStringLiteral("Checkout Other Tarnwick Products"), true);
    lbFullversionInfo->setWordWrap(true);
    place(lbFullversionInfo, "lbFullversionInfo", 72, 107, 225, 17);

    lbBuyURL = htmlLabel(kProducts[0]);
    place(lbBuyURL, "lbBuyURL", 16, 130, 349, 27);
    UrlLabel4 = htmlLabel(kProducts[1]);
    place(UrlLabel4, "UrlLabel4", 16, 169, 349, 26);
    HtmlLabel1 = htmlLabel(kProducts[2]);
    place(HtmlLabel1, "HtmlLabel1", 16, 207, 349, 26);
    HtmlLabel2 = htmlLabel(kProducts[3]);
    place(HtmlLabel2, "HtmlLabel2", 16, 246, 349, 25);

    Label2 = new QLabel(QStringLiteral("Send Comments and Suggestions to"));
    // The width of 172 is only a starting value: adjustSize on the next line resets it to the
    // text's natural width in the current font, but keeps the position.
    place(Label2, "Label2", 16, 284, 172, 13);
    Label2->adjustSize();
    UrlLabel2 = new TUrlLabel(desktop, GroupBox1);
    UrlLabel2->SetTransparent(true);
    UrlLabel2->SetCaption(kSupportAddress);
    UrlLabel2->SetURL(QStringLiteral("mailto:") + kSupportAddress);
    UrlLabel2->setObjectName(QStringLiteral("UrlLabel2"));
    // The caption was placed for a narrower font than most desktops have: when it would run into
    // the address, the address moves right, just enough to keep a gap.
    UrlLabel2->move(
        std::max(Scaled(194), Label2->geometry().right() + 1 + Scaled(kCaptionGap)), Scaled(284));
    // Should the pair then reach past the frame, both move left as far as the frame allows.
    const int overflow
        = UrlLabel2->geometry().right() + 1 - (GroupBox1->width() - Scaled(kCaptionGap));
    // A negative overflow gives no shift. The upper bound stops the caption from moving closer
    // than the gap to the frame's left edge. Example at scale 1: the limit is 377 - 6 = 371 and an
    // address ending at 380 overflows by 9. The caption at x 16 may move by up to 10, so both
    // labels shift by 9.
    const int shift = std::clamp(overflow, 0, Label2->x() - Scaled(kCaptionGap));
    Label2->move(Label2->x() - shift, Label2->y());
    UrlLabel2->move(UrlLabel2->x() - shift, UrlLabel2->y());

    // Text heights follow the desktop's font, which may be taller than the one the layout was made
    // for; a label never cuts its own text off at the bottom.
    for (QLabel* label : { lbProgramName, Label1, lbFullversionInfo, Label2 }) {
        // The word-wrapped title needs the height of all its lines at its current width; the
        // others need one line. Heights only grow, never shrink.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                             : label->fontMetrics().height();
        label->resize(label->width(), std::max(label->height(), needed));
    }
    for (TUrlLabel* label : { UrlLabel1, UrlLabel3 })
        label->resize(label->width(), std::max(label->height(), label->fontMetrics().height()));

    btThanks = new QPushButton(QStringLiteral("Ok"), this);
    btThanks->setObjectName(QStringLiteral("btThanks"));
    btThanks->setGeometry(Scaled(305), Scaled(321), Scaled(80), Scaled(24));
    btThanks->setIcon(GreenTick());
    btThanks->setIconSize(QSize(Scaled(16), Scaled(16)));
    // Being the default button lets Enter click Ok from anywhere in the dialog.
    btThanks->setDefault(true);
    btThanks->setAutoDefault(true);
    connect(btThanks, &QPushButton::clicked, this, &TfrmAbout::btThanksClick);
    setTabOrder(GroupBox1, btThanks);
    btThanks->setFocus();
}

void TfrmAbout::btThanksClick()
{
    close();
}

void TfrmAbout::keyPressEvent(QKeyEvent* event)
{
    // No button of the dialog cancels, so Escape closes nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QPoint TfrmAbout::Placement() const
{
    // The owner's top-level window gives both the screen and the centre used below.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* where = owner ? owner->screen() : screen();
    if (!where)
        where = QGuiApplication::primaryScreen();
    // When no screen is found at all, an empty rectangle at the origin only keeps the result from
    // going negative.
    const QRect desktop = where ? where->availableGeometry() : QRect(0, 0, 0, 0);
    QRect placed(QPoint(0, 0), frameGeometry().size());
    placed.moveCenter(
        owner && owner->isVisible() ? owner->frameGeometry().center() : desktop.center());
    // Only the left and top edges are clamped, so the dialog may still reach past the right or
    // bottom edge. Example: a desktop left of 0 and a centred left of -50 give 0.
    return { std::max(placed.left(), desktop.left()), std::max(placed.top(), desktop.top()) };
}

void ShowAboutDialog(QWidget& owner, Desktop& desktop, const AboutRunner& run)
{
    // The owner becomes the parent, so the modal dialog stays over it; the stack object ends when
    // this function returns.
    TfrmAbout dialog(desktop, &owner);
    dialog.move(dialog.Placement());
    run(dialog);
}

} // namespace quillmere
