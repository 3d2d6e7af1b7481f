#pragma once

#include "CommandContext.h"
#include "CommandRunner.h"
#include "LabelStatusLine.h"
#include "MainCommands.h"
#include "TListTree.h"

#include <QMainWindow>
#include <utility>
#include <vector>

class QLabel;

namespace quillmere {

class AddressListView;
class Desktop;

// The program's one main window (`frmMain`): the menu bar, the "Grabbed Emails" and "Status :"
// captions, the status line `lbStatus` and the address list `EmailListBox`. It owns the list, the
// found counter and the context every command works on, and runs every command through one
// dispatch point (CommandRunner) that shows escaping errors and keeps list-changing commands from
// starting inside a running one. Closing it by any path asks "Do You Really want to Exit ?".
//
// The desktop services come from outside: the Qt dialogs in the program, a scripted desktop in
// tests.
class TfrmMain final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmMain)
public:
    explicit TfrmMain(Desktop& desktop, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The creation handler: runs the About command, before the window is first shown.
    void FormCreate();

    // The exit question; true when the window may close.
    bool FormCloseQuery();

    TListTree& List() { return m_list; }
    StatusLine& Status() { return m_status; }
    int FoundCounter() const { return m_foundCounter; }
    bool CommandRunning() const { return m_runner.Busy(); }

    // Runs `command` through the dispatch point, as its menu item would.
    void Dispatch(MainCommand command);

    // Puts another function behind a command. Start-up binds the commands of forms made after the
    // window with it; tests use it to watch which command a menu item, key or double-click
    // reaches, and to stand in for commands that throw or pump messages.
    void ReplaceCommand(MainCommand command, CommandFunction function);

public Q_SLOTS:
    void mnuItemOpenClick();
    void mnuItemSaveCSVFileClick();
    void N10Mails1Click();
    void N25Mails1Click();
    void N501Click();
    void N1001Click();
    void Custom1Click();
    void mnuItemExitClick();
    void OpenEmail1Click();
    void EditMailContent1Click();
    void mnuItemEditEmailClick();
    void mnuItemDeleteSelectedEmailsClick();
    void mnuItemClearEmailsClick();
    void SendEmail1Click();
    void SelectMatchingEmails1Click();
    void SelectMachingEmailsandAdd1Click();
    void DBase1Click();
    void OtherTarnwickProducts1Click();
    void RequestSupport1Click();
    void mnuItemAboutClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Files dropped from a file manager load as if chosen in the Load dialog.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int Scaled(int pixels) const;
    void BuildComponents();
    void BuildMenu();
    void SetListChangingActionsEnabled(bool enabled);

    Desktop& m_desktop;
    TListTree m_list;
    int m_foundCounter = 0;

    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lbStatus = nullptr;
    AddressListView* EmailListBox = nullptr;

    LabelStatusLine m_status;
    CommandContext m_context;
    CommandRunner m_runner;
    CommandTable m_commands;
    std::vector<std::pair<QAction*, bool>>
        m_listChangingActions; // with their state in the menu tree
    bool m_placed = false;
};

} // namespace quillmere
