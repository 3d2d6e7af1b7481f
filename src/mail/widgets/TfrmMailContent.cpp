#include "TfrmMailContent.h"

#include "Desktop.h"
#include "Scaling.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <exception>

namespace quillmere {

namespace {

// The layout in pixels at 96 dots per inch; the window's place on the screen as designed.
constexpr int kClientWidth = 483;
constexpr int kClientHeight = 305;
constexpr int kDesignedLeft = 198;
constexpr int kDesignedTop = 223;
constexpr int kFontPointSize = 8;
constexpr int kCaptionGap = 4;

// A window placed where no screen shows it could not be reached: it is brought onto the screen
// nearest to where it was meant to be, as the system does when it restores a window placement.
QPoint OnSomeScreen(const QRect& frame)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        if (screen->availableGeometry().intersects(frame))
            return frame.topLeft();
    const QScreen* nearest = QGuiApplication::screenAt(frame.center());
    if (!nearest)
        nearest = QGuiApplication::primaryScreen();
    if (!nearest)
        return frame.topLeft();
    const QRect area = nearest->availableGeometry();
    return { std::clamp(
                 frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())),
        std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())) };
}

} // namespace

TfrmMailContent::TfrmMailContent(Desktop& desktop, const QString& settingsPath, QWidget* parent)
    : QDialog(parent)
    , m_desktop(desktop)
    , FormSettings1(*this, QStringLiteral("TfrmMailContent"),
          QFile::encodeName(settingsPath).toStdString(),
          {
              { QStringLiteral("txtSubject"), QStringLiteral("Text"),
                  [this] { return txtSubject->text(); },
                  [this](const QString& text) { txtSubject->setText(text); }, {}, {} },
              { QStringLiteral("txtMessage"), QStringLiteral("Lines"), {}, {},
                  [this] { return MessageLines(); },
                  [this](
                      const QStringList& lines) { txtMessage->setPlainText(lines.join(u'\n')); } },
              { QStringLiteral("txtAttachments"), QStringLiteral("Text"),
                  [this] { return txtAttachments->text(); },
                  [this](const QString& text) { txtAttachments->setText(text); }, {}, {} },
          })
{
    setObjectName(QStringLiteral("frmMailContent"));
    setWindowTitle(QStringLiteral("Mail Content"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font = QApplication::font();
    font.setPointSize(kFontPointSize);
    setFont(font);
    BuildComponents();
    move(kDesignedLeft, kDesignedTop);
}

TfrmMailContent::~TfrmMailContent()
{
    if (!FormSettings1.Restored() || FormSettings1.Saved())
        return;
    try {
        FormSettings1.Save(true);
    } catch (const std::exception& error) {
        ShowError(&error);
    } catch (...) {
        ShowError(nullptr);
    }
}

void TfrmMailContent::BuildComponents()
{
    const auto scaled = [this](int pixels) { return ScaledPixels(*this, pixels); };
    setFixedSize(scaled(kClientWidth), scaled(kClientHeight));

    const auto place
        = [&](QWidget* widget, const char* name, int left, int top, int width, int height) {
              widget->setObjectName(QString::fromLatin1(name));
              widget->setGeometry(scaled(left), scaled(top), scaled(width), scaled(height));
          };
    Label1 = new QLabel(QStringLiteral("Subject :"), this);
    place(Label1, "Label1", 8, 16, 42, 13);
    Label3 = new QLabel(QStringLiteral("Attachments"), this);
    place(Label3, "Label3", 8, 40, 59, 13);
    Label2 = new QLabel(QStringLiteral("Message :"), this);
    place(Label2, "Label2", 8, 64, 49, 13);
    // The captions were measured for a narrower font than most desktops have: each is as wide as
    // its text needs, from its designed place.
    for (QLabel* label : { Label1, Label3, Label2 })
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());

    txtSubject = new QLineEdit(this);
    place(txtSubject, "txtSubject", 72, 16, 401, 21);
    txtMessage = new QTextEdit(this);
    place(txtMessage, "txtMessage", 8, 80, 465, 185);
    txtMessage->setLineWrapMode(QTextEdit::WidgetWidth);
    txtMessage->setAcceptRichText(false); // only the text is kept
    txtMessage->setTabChangesFocus(true);
    Button1 = new QPushButton(QStringLiteral("Close"), this);
    place(Button1, "Button1", 400, 272, 75, 25);
    Button1->setAutoDefault(false); // Enter in a text box does not close the form
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
    txtAttachments = new QLineEdit(this);
    place(txtAttachments, "txtAttachments", 72, 40, 401, 21);

    // A caption wider than designed would run under its text box: the two one-line boxes then
    // start after the wider caption and keep their right edge.
    const int captionsEnd = std::max(Label1->geometry().right(), Label3->geometry().right());
    const int boxesLeft = std::max(txtSubject->x(), captionsEnd + 1 + scaled(kCaptionGap));
    for (QLineEdit* box : { txtSubject, txtAttachments })
        box->setGeometry(
            boxesLeft, box->y(), box->geometry().right() + 1 - boxesLeft, box->height());

    setTabOrder(txtSubject, txtMessage);
    setTabOrder(txtMessage, Button1);
    setTabOrder(Button1, txtAttachments);
    txtSubject->setFocus();
}

void TfrmMailContent::ShowModal()
{
    exec();
}

void TfrmMailContent::setVisible(bool visible)
{
    if (visible && !isVisible())
        FormShow();
    QDialog::setVisible(visible);
}

void TfrmMailContent::done(int result)
{
    if (isVisible())
        FormClose();
    QDialog::done(result);
}

void TfrmMailContent::FormShow()
{
    try {
        FormSettings1.Restore();
    } catch (const std::exception& error) {
        ShowError(&error);
    } catch (...) {
        ShowError(nullptr);
    }
}

void TfrmMailContent::FormClose()
{
    try {
        FormSettings1.Save(false);
    } catch (const std::exception& error) {
        ShowError(&error);
    } catch (...) {
        ShowError(nullptr);
    }
}

void TfrmMailContent::ShowError(const std::exception* error)
{
    m_desktop.ShowApplicationError(
        error ? QString::fromUtf8(error->what()) : QStringLiteral("Unknown error"));
}

QStringList TfrmMailContent::MessageLines() const
{
    QStringList lines;
    QTextDocument* document = txtMessage->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString paragraph = block.text();
        if (paragraph.isEmpty()) {
            if (block.next().isValid())
                lines << QString();
            continue; // an empty last paragraph is no line
        }
        layout->blockBoundingRect(block); // lays the paragraph out if that is still to be done
        const QTextLayout* text = block.layout();
        if (!text || text->lineCount() == 0) {
            lines << paragraph;
            continue;
        }
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            part.remove(QChar::LineSeparator);
            lines << part;
        }
    }
    return lines;
}

WindowPlacement TfrmMailContent::Placement() const
{
    WindowPlacement placement;
    const Qt::WindowStates states = windowState();
    placement.flags = m_flags;
    if (states.testFlag(Qt::WindowMinimized) && states.testFlag(Qt::WindowMaximized))
        placement.flags |= WindowPlacement::kRestoreToMaximized;
    placement.showState = states.testFlag(Qt::WindowMinimized) ? WindowShowState::Minimized
        : states.testFlag(Qt::WindowMaximized)                 ? WindowShowState::Maximized
                                                               : WindowShowState::Normal;
    placement.minPosition = m_minPosition;
    placement.maxPosition = m_maxPosition;
    QRect frame = frameGeometry();
    if (placement.showState != WindowShowState::Normal) {
        // The frame around the normal geometry: as far from it as the frame is now.
        const QRect client = geometry();
        frame = normalGeometry().adjusted(frame.left() - client.left(), frame.top() - client.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom());
    }
    placement.normalPosition
        = { frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height() };
    return placement;
}

void TfrmMailContent::SetPlacement(const WindowPlacement& placement)
{
    m_flags = placement.flags & ~WindowPlacement::kRestoreToMaximized;
    m_minPosition = placement.minPosition;
    m_maxPosition = placement.maxPosition;
    const PlacementRect& normal = placement.normalPosition;
    // The form keeps its own size; only its place changes.
    move(OnSomeScreen(
        QRect(normal.left, normal.top, frameGeometry().width(), frameGeometry().height())));
}

void TfrmMailContent::SetShowState(WindowShowState state)
{
    Qt::WindowStates states = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    // A modal form that opened minimised would leave the program with no window to click, as the
    // main window waits for it: it opens in its normal state instead.
    if (state == WindowShowState::Maximized)
        states |= Qt::WindowMaximized;
    setWindowState(states);
}

ScreenFacts TfrmMailContent::Screen() const
{
    const QScreen* where = screen();
    if (!where)
        return {};
    return { where->geometry().width(), where->geometry().height(),
        qRound(where->logicalDotsPerInch()) };
}

int TfrmMailContent::FrameThickness() const
{
    return (frameGeometry().width() - geometry().width()) / 2;
}

} // namespace quillmere
