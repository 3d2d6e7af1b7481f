/*
 * Holds the main window's menu tree as one constant table and hands it out as a span, which the
 * window walks in order to build its menu bar. An entry followed by a deeper one becomes a menu or
 * submenu, a "-" caption becomes a separator, and every other entry becomes an action. Each row's
 * handler is the window slot its action connects to, and its command lets the window find the
 * actions that change the list, so they can be turned off while a command runs. Hidden rows and
 * rows without a handler are still built, so every object name exists in the menu.
 */
#include "MainMenuTable.h"

#include "MainWindow.h"

namespace quillmere {

namespace {

using enum MainCommand;

// The empty combination: ActionText adds no key text for it, and binding it as a shortcut binds no
// key.
constexpr QKeyCombination kNoKey {};
constexpr QKeyCombination kCtrlO = Qt::CTRL | Qt::Key_O;
constexpr QKeyCombination kCtrlS = Qt::CTRL | Qt::Key_S;
constexpr QKeyCombination kCtrlX = Qt::CTRL | Qt::Key_X;

// Named flags so that each row reads by column; their order in a row is keyRuns, visible, enabled.
constexpr bool kShown = true;
constexpr bool kHidden = false;
constexpr bool kEnabled = true;
constexpr bool kDisabled = false;
// kKeyShownOnly puts a key into the menu text without binding it: Send Email shows Ctrl+S, but the
// key stays with Save to CSV File, the only row that binds it.
constexpr bool kKeyRuns = true;
constexpr bool kKeyShownOnly = false;

// clang-format off
    const MainMenuEntry kEntries[] = {
        { 0, "File1", u"File", kNoKey, kKeyRuns, kShown, kEnabled, nullptr, {} },
        { 1, "mnuItemOpen", u"Load Email List Files", kCtrlO, kKeyRuns, kShown, kEnabled, &TfrmMain::mnuItemOpenClick, LoadEmailListFiles },
        { 1, "", u"-", kNoKey, kKeyRuns, kShown, kEnabled, nullptr, {} },
        { 1, "LoadCSVFile1", u"Load CSV File", kNoKey, kKeyRuns, kHidden, kEnabled, nullptr, {} },
        { 1, "mnuItemSaveCSVFile", u"Save to CSV File", kCtrlS, kKeyRuns, kShown, kEnabled, &TfrmMain::mnuItemSaveCSVFileClick, SaveToCsvFile },
        { 1, "DumpEmailstoTextFile1", u"Dump Emails to TextFile", kNoKey, kKeyRuns, kShown, kEnabled, nullptr, {} },
        { 2, "N10Mails1", u"10 Mails", kNoKey, kKeyRuns, kShown, kEnabled, &TfrmMain::N10Mails1Click, DumpTenMails },
        { 2, "N25Mails1", u"25 Mails", kNoKey, kKeyRuns, kShown, kEnabled, &TfrmMain::N25Mails1Click, DumpTwentyFiveMails },
        { 2, "N501", u"50 Mails", kNoKey, kKeyRuns, kShown, kEnabled, &TfrmMain::N501Click, DumpFiftyMails },
        { 2, "N1001", u"100 Mails", kNoKey, kKeyRuns, kShown, kEnabled, &TfrmMain::N1001Click, DumpHundredMails },
        { 2, "", u"-", kNoKey, kKeyRuns, kShown, kEnabled, nullptr, {} },
        { 2, "Custom1", u"Custom", kNoKey, kKeyRuns, kShown, kEnabled, &TfrmMain::Custom1Click, DumpCustom },
        { 1, "", u"-", kNoKey, kKeyRuns, kShown, kEnabled, nullptr, {} },
        { 1, "mnuItemExit", u"Exit", kCtrlX, kKeyRuns, kShown, kEnabled, &TfrmMain::mnuItemExitClick, {} },

        { 0, "Utils1", u"Utils", kNoKey, kKeyRuns, kShown, kEnabled, nullptr, {} },
        { 1, "OpenEmail1", u"Open Email", kNoKey, kKeyRuns, kHidden, kEnabled, &TfrmMain::OpenEmail1Click, OpenEmail },
        { 1, "", u"-", kNoKey, kKeyRuns, kHidden, kEnabled, nullptr, {} },
        { 1, "EditMailContent1", u"Edit Mail Content", kNoKey, kKeyRuns, kHidden, kEnabled, &TfrmMain::EditMailContent1Click, EditMailContent },
        { 1, "", u"-", kNoKey, kKeyRuns, kHidden, kEnabled, nullptr, {} },
        { 1, "AddCustomEmail1", u"Add Custom Email", Qt::Key_Insert, kKeyRuns, kHidden, kEnabled, nullptr, {} },
        { 1, "mnuItemEditEmail", u"Edit Selected Email", Qt::Key_F3, kKeyRuns, kShown, kEnabled, &TfrmMain::mnuItemEditEmailClick, EditSelectedEmail },
        { 1, "mnuItemDeleteSelectedEmails", u"Delete Selected Emails", Qt::Key_Delete, kKeyRuns, kShown, kEnabled, &TfrmMain::mnuItemDeleteSelectedEmailsClick, DeleteSelectedEmails },
        { 1, "mnuItemClearEmails", u"Clear All Emails", kNoKey, kKeyRuns, kShown, kEnabled, &TfrmMain::mnuItemClearEmailsClick, ClearAllEmails },
        { 1, "", u"-", kNoKey, kKeyRuns, kShown, kEnabled, nullptr, {} },
        { 1, "RemoveDuplicates1", u"Remove Duplicates", kNoKey, kKeyRuns, kHidden, kDisabled, nullptr, {} },
        { 1, "SendEmail1", u"Send Email", kCtrlS, kKeyShownOnly, kShown, kEnabled, &TfrmMain::SendEmail1Click, SendEmail },
        { 1, "", u"-", kNoKey, kKeyRuns, kShown, kEnabled, nullptr, {} },
        { 1, "CompareCurrentList1", u"Compare Current List", kNoKey, kKeyRuns, kHidden, kEnabled, nullptr, {} },
        { 1, "RemoveEmailsFrom1", u"Remove Emails From...", kNoKey, kKeyRuns, kHidden, kEnabled, nullptr, {} },
        { 1, "SelectMatchingEmails1", u"Select Matching Emails", kNoKey, kKeyRuns, kShown, kEnabled, &TfrmMain::SelectMatchingEmails1Click, SelectMatchingEmails },
        { 1, "SelectMachingEmailsandAdd1", u"Select Matching Emails and Add New Emails", kNoKey, kKeyRuns, kShown, kEnabled, &TfrmMain::SelectMachingEmailsandAdd1Click, SelectMatchingEmailsAndAdd },

        { 0, "Export1", u"Export", kNoKey, kKeyRuns, kHidden, kEnabled, nullptr, {} },
        { 1, "Word1", u"Word", kNoKey, kKeyRuns, kHidden, kEnabled, nullptr, {} },
        { 2, "TabledFormat1", u"Tabled Format", kNoKey, kKeyRuns, kShown, kEnabled, nullptr, {} },
        { 2, "NonTabledFormat1", u"Non Tabled Format", kNoKey, kKeyRuns, kShown, kEnabled, nullptr, {} },
        { 1, "Excel1", u"Excel", kNoKey, kKeyRuns, kHidden, kEnabled, nullptr, {} },
        { 1, "DBase1", u"DBase", kNoKey, kKeyRuns, kShown, kEnabled, &TfrmMain::DBase1Click, DBase },

        { 0, "Help1", u"Help", kNoKey, kKeyRuns, kShown, kEnabled, nullptr, {} },
        { 1, "OtherTarnwickProducts1", u"Other Tarnwick Products", kNoKey, kKeyRuns, kShown, kEnabled, &TfrmMain::OtherTarnwickProducts1Click, OtherTarnwickProducts },
        { 1, "", u"-", kNoKey, kKeyRuns, kShown, kEnabled, nullptr, {} },
        { 1, "RequestSupport1", u"Request Support", kNoKey, kKeyRuns, kShown, kEnabled, &TfrmMain::RequestSupport1Click, RequestSupport },
        { 1, "mnuItemAbout", u"About", kNoKey, kKeyRuns, kShown, kEnabled, &TfrmMain::mnuItemAboutClick, About },
    };
// clang-format on

} // namespace

// The span views a static array, so it stays valid for the whole run, and its length follows the
// number of rows in the table.
std::span<const MainMenuEntry> MainMenuEntries()
{
    return kEntries;
}

} // namespace quillmere
