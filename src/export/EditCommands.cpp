#include "CodePage1252.h"
#include "CommandContext.h"
#include "Desktop.h"
#include "EditEmailDialog.h"
#include "ExportCommands.h"
#include "ExportStatusTexts.h"
#include "StatusLine.h"
#include "TListTree.h"

#include <vector>

namespace quillmere {

namespace {

// The dialog's edit boxes hold 8-bit text, so a text goes in and comes back through the code page
// the files are written in: what the list then holds is exactly what an export writes.
QString ThroughCodePage(QAnyStringView text)
{
    return FromWindows1252(ToWindows1252(text));
}

} // namespace

void EditSelectedEmail(CommandContext& context, EditEmailDialog& dialog)
{
    TListTree& list = context.list;
    const int row = list.CurrentRow();
    if (row < 0)
        return;
    const std::optional<EmailEntry> edited = dialog.Edit(
        { ThroughCodePage(list.RowNameView(row)), ThroughCodePage(list.RowAddressView(row)) });
    // No command that changes the list runs while the dialog is shown, so the row is still there.
    if (!edited || list.RowAt(row) < 0)
        return;
    // No trimming, no duplicate test, no pattern check: the user's texts as they are.
    list.SetRowName(row, ThroughCodePage(edited->name));
    list.SetRowAddress(row, ThroughCodePage(edited->address));
}

void DeleteSelectedEmails(CommandContext& context)
{
    TListTree& list = context.list;
    if (list.CurrentRow() < 0)
        return;
    const MessageAnswer answer = context.desktop.ShowMessage(
        MessageKind::Information, DeleteQuestionText(list.SelectedCount()), MessageButtons::YesNo);
    if (answer == MessageAnswer::Yes) {
        // The rows selected when the user answered; the deletions change flags of other rows,
        // which does not change what goes.
        std::vector<int> rows;
        rows.reserve(static_cast<std::size_t>(list.SelectedCount()));
        for (int row = 0; row < list.RowCount(); ++row) {
            if (list.SelectedFlag(row))
                rows.push_back(row);
        }
        // The rows go in one step, which takes milliseconds for a million rows, and ends where
        // deleting them one by one from the last down ends. The status line names each row as
        // that walk would, so it shows the same texts in the same order.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            context.status.ShowProgress(ProgressText(DeletingItemText, *row, 0));
        list.DeleteRows(rows);
        context.desktop.ProcessMessages();
    }
    context.status.SetText(RowsLeftText(list.RowCount()));
}

void ClearAllEmails(CommandContext& context)
{
    // Asked even when the list is empty.
    const MessageAnswer answer = context.desktop.ShowMessage(
        MessageKind::Information, QString::fromUtf16(kClearQuestion), MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes)
        return;
    context.list.ClearList();
    context.status.SetText(QString::fromUtf16(kNoItems));
}

} // namespace quillmere
