/*
 * Builds the main window and routes its input. The constructor sets the title, flags and font,
 * places the captions, the status label and the address list, builds the menu from the menu table,
 * then binds the command table. Each menu slot and the list's double-click call Dispatch, which
 * hands the command's list effect and its function to the runner. The runner's busy callback
 * switches the list-changing actions off and back on. Dropped files load through the same runner
 * as a list-changing job, closing asks the exit question, and the first show centres the window.
 */
#include "MainWindow.h"

#include "AddressListView.h"
#include "Desktop.h"
#include "DroppedFiles.h"
#include "FittedLabel.h"
#include "HarvestCommands.h"
#include "MainMenuTable.h"
#include "Scaling.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <algorithm>
#include <vector>

namespace quillmere {

namespace {

// The layout of the window in pixels at 96 dots per inch.
constexpr int kClientWidth = 365;
constexpr int kClientHeight = 356;
constexpr int kFontPointSize = 8;
constexpr int kCaptionGap = 6;

// A shortcut that the key does not run appears only after a tab in the text. For example, Send
// Email gets its caption, a tab and the native text of Ctrl+S, while its action binds no key.
QString ActionText(const MainMenuEntry& entry)
{
    QString text = QString::fromUtf16(entry.caption);
    // A shortcut the key does not run is only written into the menu text.
    if (!entry.keyRuns && entry.shortcut != QKeyCombination())
        text += u'\t' + QKeySequence(entry.shortcut).toString(QKeySequence::NativeText);
    return text;
}

} // namespace

// Members initialise in the header's declaration order. That order puts lbStatus before m_status,
// which wraps the label, and puts the list, the status line, the desktop and the counter before
// the context that refers to them. The label starts without a parent; BuildComponents gives it
// one.
TfrmMain::TfrmMain(Desktop& desktop, QWidget* parent)
    : QMainWindow(parent)
    , m_desktop(desktop)
    , lbStatus(new FittedLabel(QStringLiteral("None")))
    , m_status(*lbStatus)
    , m_context { m_list, m_status, m_desktop, m_foundCounter }
    , m_runner(m_desktop, [this](bool busy) { SetListChangingActionsEnabled(!busy); })
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quillmere 1.0 - Tarnwick"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font = QApplication::font();
    font.setPointSize(kFontPointSize);
    setFont(font);

    BuildComponents();
    BuildMenu();
    // Bound after the menu is built; the window is passed in so the dialogs that commands show
    // belong to it.
    m_commands = ProgramCommands(*this);
    setAcceptDrops(true);

    // Fixed size: the client area below the menu bar, nothing to resize or maximise.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // activate applies the fixed size at once, so the window has its final size before showEvent
    // centres it.
    layout()->activate();
}

TfrmMain::~TfrmMain() = default;

int TfrmMain::Scaled(int pixels) const
{
    return ScaledPixels(*this, pixels);
}

void TfrmMain::BuildComponents()
{
    auto* client = new QWidget(this);
    client->setFixedSize(Scaled(kClientWidth), Scaled(kClientHeight));
    setCentralWidget(client);

    QFont bold = font();
    bold.setBold(true);
    // Labels start without a parent and are placed here. adjustSize fits each label to its text,
    // so geometry().right() in keepApart is where the text ends.
    const auto placeLabel = [&](QLabel* label, const char* name, int left, int top) {
        label->setParent(client);
        label->setObjectName(QString::fromLatin1(name));
        label->move(Scaled(left), Scaled(top));
        label->adjustSize();
    };
    Label1 = new QLabel(QStringLiteral("Grabbed Emails"));
    Label1->setFont(bold);
    placeLabel(Label1, "Label1", 8, 8);
    Label3 = new QLabel(QStringLiteral("Status :"));
    Label3->setFont(bold);
    placeLabel(Label3, "Label3", 104, 8);
    placeLabel(lbStatus, "lbStatus", 152, 8);
    // The captions were placed for a narrower font than most desktops have: a caption that would
    // run into the next one pushes it right, just enough to keep a gap.
    const auto keepApart = [&](QLabel* left, QLabel* right) {
        // The label moves only right. For example, at 96 dpi, if Label1 ends at x 110, Label3
        // moves from 104 to 110 + 1 + 6 = 117; if it already starts beyond that, it stays where it
        // is.
        right->move(
            std::max(right->x(), left->geometry().right() + 1 + Scaled(kCaptionGap)), right->y());
    };
    keepApart(Label1, Label3);
    keepApart(Label3, lbStatus);
    // The status line reaches to the window's right edge; a longer text is drawn narrower there.
    lbStatus->setFixedWidth(client->width() - lbStatus->x());

    EmailListBox = new AddressListView(m_list, client);
    EmailListBox->setObjectName(QStringLiteral("EmailListBox"));
    EmailListBox->setGeometry(Scaled(8), Scaled(24), Scaled(348), Scaled(324));
    EmailListBox->setFocus();
    // A double-click runs the same slot as Edit Selected Email, so it passes through Dispatch
    // under the same busy rules.
    connect(
        EmailListBox, &AddressListView::RowsDoubleClicked, this, &TfrmMain::mnuItemEditEmailClick);
}

void TfrmMain::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setNativeMenuBar(false); // the menu belongs to the window, as its layout expects

    const auto entries = MainMenuEntries();
    std::vector<QMenu*> menus; // menus[d] takes the entries of depth d + 1
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MainMenuEntry& entry = entries[i];
        const QString caption = QString::fromUtf16(entry.caption);
        // Drops every menu at this entry's depth or deeper, so menus.back() is the parent one
        // level up. For example, after the depth-2 "Custom", the depth-1 "-" cuts menus to one
        // entry, the File menu.
        menus.resize(static_cast<std::size_t>(entry.depth));
        // The entry opens a menu when the next entry is deeper. For example, "Dump Emails to
        // TextFile" is followed by the depth-2 "10 Mails".
        const bool opensMenu = i + 1 < entries.size() && entries[i + 1].depth > entry.depth;

        QAction* action = nullptr;
        if (opensMenu) {
            // After resize(0), depth-0 entries find menus empty and go on the bar.
            QMenu* menu = menus.empty() ? bar->addMenu(caption) : menus.back()->addMenu(caption);
            menu->setObjectName(QString::fromLatin1(entry.name));
            menus.push_back(menu);
            action = menu->menuAction();
        } else if (caption == u"-") {
            // Separators in the table sit only at depth 1 or 2, where menus holds their parent.
            action = menus.back()->addSeparator();
        } else {
            action = menus.back()->addAction(ActionText(entry));
            // Only shortcuts that the key runs are bound; ActionText has already written the
            // others into the text.
            if (entry.keyRuns)
                action->setShortcut(entry.shortcut);
            if (entry.handler)
                connect(action, &QAction::triggered, this, entry.handler);
            // Records each list-changing action together with its state in the table, so that
            // switching it back on restores that state.
            if (entry.command && EffectOf(*entry.command) == ListEffect::ChangesList)
                m_listChangingActions.push_back({ action, entry.enabled });
        }
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setVisible(entry.visible);
        // Submenu actions get the flags as well, so a hidden menu such as Export hides everything
        // under it.
        action->setEnabled(entry.enabled);
    }
}

// Called by the runner's callback: false turns off every recorded action, and true gives each one
// back the state it has in the menu tree.
void TfrmMain::SetListChangingActionsEnabled(bool enabled)
{
    // An action disabled in the menu tree stays disabled.
    for (const auto& [action, enabledInMenu] : m_listChangingActions)
        action->setEnabled(enabled && enabledInMenu);
}

// The job looks up the function only when it runs, so a ReplaceCommand made earlier takes effect.
// An empty entry still passes through the runner but runs nothing.
void TfrmMain::Dispatch(MainCommand command)
{
    m_runner.Run(EffectOf(command), [&] {
        const CommandFunction& function = m_commands[Index(command)];
        if (function)
            function(m_context);
    });
}

void TfrmMain::ReplaceCommand(MainCommand command, CommandFunction function)
{
    m_commands[Index(command)] = std::move(function);
}

void TfrmMain::FormCreate()
{
    // Runs About through Dispatch like the menu item; main calls this before the window is shown.
    mnuItemAboutClick();
}

bool TfrmMain::FormCloseQuery()
{
    // True only for Yes; any other answer keeps the window open.
    return m_desktop.ShowMessage(MessageKind::Information,
               QStringLiteral("Do You Really want to Exit ?"), MessageButtons::YesNo)
        == MessageAnswer::Yes;
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // Every close path, including the title bar button and the Exit item's close(), reaches this
    // question.
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TfrmMain::showEvent(QShowEvent* event)
{
    // Centres only on the first show, so later showings keep the position the user chose.
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* where = screen()) {
            QRect frame = frameGeometry();
            // The whole frame, title bar included, is centred within the screen's available area.
            frame.moveCenter(where->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QMainWindow::showEvent(event);
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    // While a command runs, a load could not start: the drop is refused where the user sees it.
    if (!m_runner.Busy() && !DroppedFiles(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event)
{
    // The list is read again from the drop itself rather than kept from dragEnterEvent.
    const QStringList files = DroppedFiles(event->mimeData()->urls());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // The load starts once the drop is over, so the file manager is not kept waiting.
    QMetaObject::invokeMethod(
        this,
        [this, files] {
            // Runs as a list-changing job, so the runner treats a dropped load like a load from
            // the menu.
            m_runner.Run(ListEffect::ChangesList, [&] { LoadFiles(m_context, files); });
        },
        Qt::QueuedConnection);
}

// The menu handlers: each runs its command through the dispatch point.
void TfrmMain::mnuItemOpenClick()
{
    Dispatch(MainCommand::LoadEmailListFiles);
}
void TfrmMain::mnuItemSaveCSVFileClick()
{
    Dispatch(MainCommand::SaveToCsvFile);
}
void TfrmMain::N10Mails1Click()
{
    Dispatch(MainCommand::DumpTenMails);
}
void TfrmMain::N25Mails1Click()
{
    Dispatch(MainCommand::DumpTwentyFiveMails);
}
void TfrmMain::N501Click()
{
    Dispatch(MainCommand::DumpFiftyMails);
}
void TfrmMain::N1001Click()
{
    Dispatch(MainCommand::DumpHundredMails);
}
void TfrmMain::Custom1Click()
{
    Dispatch(MainCommand::DumpCustom);
}
void TfrmMain::mnuItemExitClick()
{
    // close() goes through closeEvent, so Exit also asks the exit question.
    close();
}
void TfrmMain::OpenEmail1Click()
{
    Dispatch(MainCommand::OpenEmail);
}
void TfrmMain::EditMailContent1Click()
{
    Dispatch(MainCommand::EditMailContent);
}
void TfrmMain::mnuItemEditEmailClick()
{
    Dispatch(MainCommand::EditSelectedEmail);
}
void TfrmMain::mnuItemDeleteSelectedEmailsClick()
{
    Dispatch(MainCommand::DeleteSelectedEmails);
}
void TfrmMain::mnuItemClearEmailsClick()
{
    Dispatch(MainCommand::ClearAllEmails);
}
void TfrmMain::SendEmail1Click()
{
    Dispatch(MainCommand::SendEmail);
}
void TfrmMain::SelectMatchingEmails1Click()
{
    Dispatch(MainCommand::SelectMatchingEmails);
}
void TfrmMain::SelectMachingEmailsandAdd1Click()
{
    Dispatch(MainCommand::SelectMatchingEmailsAndAdd);
}
void TfrmMain::DBase1Click()
{
    Dispatch(MainCommand::DBase);
}
void TfrmMain::OtherTarnwickProducts1Click()
{
    Dispatch(MainCommand::OtherTarnwickProducts);
}
void TfrmMain::RequestSupport1Click()
{
    Dispatch(MainCommand::RequestSupport);
}
void TfrmMain::mnuItemAboutClick()
{
    Dispatch(MainCommand::About);
}

} // namespace quillmere
