#include "TfrmEditEmail.h"

#include "Scaling.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace quillmere {

namespace {

constexpr int kClientWidth = 306;
constexpr int kClientHeight = 130;
constexpr int kFontPointSize = 8;
constexpr int kCaptionGap = 4;

} // namespace

TfrmEditEmail::TfrmEditEmail(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditEmail"));
    setWindowTitle(QStringLiteral("Edit Email"));
    // A dialog border: fixed size, the close button alone in the title bar.
    setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont font = QApplication::font();
    font.setPointSize(kFontPointSize);
    setFont(font);
    setFixedSize(Scaled(kClientWidth), Scaled(kClientHeight));

    const auto place = [this](QWidget* widget, const char* name, int left, int top) {
        widget->setParent(this);
        widget->setObjectName(QString::fromLatin1(name));
        widget->move(Scaled(left), Scaled(top));
    };
    const auto placeSized
        = [&](QWidget* widget, const char* name, int left, int top, int width, int height) {
              place(widget, name, left, top);
              widget->resize(Scaled(width), Scaled(height));
          };

    // The frame first, so the controls inside it are drawn over it.
    Bevel1 = new QFrame;
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    placeSized(Bevel1, "Bevel1", 8, 24, 289, 70);

    Label3 = new QLabel(QStringLiteral("Edit Selected Email Address"));
    QFont bold = font;
    bold.setBold(true);
    Label3->setFont(bold);
    placeSized(Label3, "Label3", 8, 6, 160, 13);
    // The caption was sized for a narrower font: it may grow, never cut its text.
    Label3->resize(std::max(Label3->width(), Label3->sizeHint().width()), Label3->height());

    Label1 = new QLabel(QStringLiteral("Name"));
    place(Label1, "Label1", 16, 36);
    Label1->adjustSize();
    Label2 = new QLabel(QStringLiteral("Email Address"));
    place(Label2, "Label2", 16, 68);
    Label2->adjustSize();

    // The boxes take texts of any length: an address a load found may be longer than Qt's
    // default limit, and an unchanged OK must write it back whole.
    txtName = new QLineEdit;
    txtName->setMaxLength(std::numeric_limits<int>::max());
    placeSized(txtName, "txtName", 88, 32, 121, 21);
    txtEmailAddress = new QLineEdit;
    txtEmailAddress->setMaxLength(std::numeric_limits<int>::max());
    placeSized(txtEmailAddress, "txtEmailAddress", 88, 64, 201, 21);

    // The captions were placed for a narrower font: when one would run into its box, both boxes
    // start a little further right (keeping their right edges, inside the frame), so no caption is
    // covered.
    const int captionsEnd = std::max(Label1->geometry().right(), Label2->geometry().right());
    const int boxesLeft = std::max(txtName->x(), captionsEnd + 1 + Scaled(kCaptionGap));
    for (QLineEdit* box : { txtName, txtEmailAddress })
        box->setGeometry(QRect(QPoint(boxesLeft, box->y()), box->geometry().bottomRight()));

    Button1 = new QPushButton(QStringLiteral("OK"));
    placeSized(Button1, "Button1", 240, 102, 59, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"));
    placeSized(Button2, "Button2", 160, 102, 58, 25);
    connect(Button1, &QPushButton::clicked, this, &TfrmEditEmail::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmEditEmail::Button2Click);

    // Tab order: name, address, OK, Cancel; the name box has the focus first.
    setTabOrder(txtName, txtEmailAddress);
    setTabOrder(txtEmailAddress, Button1);
    setTabOrder(Button1, Button2);
    txtName->setFocus();
}

int TfrmEditEmail::Scaled(int pixels) const
{
    return ScaledPixels(*this, pixels);
}

void TfrmEditEmail::Button1Click()
{
    accept();
}

void TfrmEditEmail::Button2Click()
{
    reject();
}

void TfrmEditEmail::keyPressEvent(QKeyEvent* event)
{
    // Esc is bound to no button here; QDialog would take it for Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmEditEmail::showEvent(QShowEvent* event)
{
    // Centred on the screen, not on the main window.
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* where = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(where->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(event);
}

} // namespace quillmere
