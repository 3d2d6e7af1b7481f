#include "AddressRowAppender.h"
#include "AddressScanner.h"
#include "AddressSet.h"
#include "ChosenFileScanner.h"
#include "CodePage1252.h"
#include "CommandContext.h"
#include "Desktop.h"
#include "HarvestCommands.h"
#include "HarvestStatusTexts.h"
#include "PatternEngine.h"
#include "StatusLine.h"
#include "TListTree.h"

#include <optional>

namespace quillmere {

namespace {

// Steps shared by both commands up to the scan: the dialog (its file name cleared, since a
// comparison rarely uses the files of the last load), the engine and the count box. None when
// the user cancels.
std::optional<QStringList> ChooseFilesToCompare(CommandContext& context, TPattern& engine)
{
    std::optional<QStringList> files = context.desktop.ChooseFilesToOpen(
        OpenFilesRequest { QStringLiteral("All Files|*.*"), true });
    if (!files)
        return std::nullopt;
    context.foundCounter = 0;
    PrepareAddressEngine(engine);
    context.desktop.ShowMessage(
        MessageKind::Information, TotalFilesSelectedText(files->size()), MessageButtons::Ok);
    return files;
}

// Reads and scans every file before anything in the list changes, so a file that cannot be read
// leaves the list as it was. Returns the addresses found, each once, in the order they were first
// found. The found counter counts every match, or with `countRepeats` false only the first match
// of each address.
AddressSet FindAddresses(
    CommandContext& context, TPattern& engine, const QStringList& files, bool countRepeats)
{
    AddressSet found;
    const auto pump = [&context] { context.desktop.ProcessMessages(); };
    ChosenFileScanner scanner(engine, pump);
    for (qsizetype f = 0; f < files.size(); ++f) {
        pump();
        scanner.Scan(files[f], [&](std::string_view match) {
            if (!found.Insert(match) && !countRepeats)
                return;
            ++context.foundCounter;
            context.status.ShowProgress(ProgressText(WorkingOnFileText, f, context.foundCounter));
        });
    }
    return found;
}

// Selects every row whose address is among `found`; with `existing`, also collects the rows'
// addresses as they were before anything is appended.
void SelectFoundRows(CommandContext& context, const AddressSet& found, AddressSet* existing)
{
    TListTree& list = context.list;
    std::string narrow;
    for (int row = 0; row < list.RowCount(); ++row) {
        context.desktop.ProcessMessages();
        const std::string_view address = ToWindows1252(list.RowAddressView(row), narrow);
        if (existing)
            existing->Insert(address);
        context.status.ShowProgress(ProgressText(WorkingOnItemText, row + 1, list.RowCount()));
        if (found.Contains(address))
            list.SetSelectedFlag(row, true);
    }
}

} // namespace

void SelectMatchingEmails(CommandContext& context)
{
    TPattern engine;
    const std::optional<QStringList> files = ChooseFilesToCompare(context, engine);
    if (!files)
        return;
    const AddressSet found = FindAddresses(context, engine, *files, true);
    SelectFoundRows(context, found, nullptr);
    TListTree& list = context.list;
    context.status.SetText(SelectedItemsText(list.SelectedCount(), list.RowCount()));
}

void SelectMatchingEmailsAndAddNew(CommandContext& context)
{
    TPattern engine;
    const std::optional<QStringList> files = ChooseFilesToCompare(context, engine);
    if (!files)
        return;
    const AddressSet found = FindAddresses(context, engine, *files, false);
    AddressSet existing;
    SelectFoundRows(context, found, &existing);

    TListTree& list = context.list;
    AddressRowAppender rows(list);
    int added = 0;
    for (std::size_t j = 0; j < found.Size(); ++j) {
        context.desktop.ProcessMessages();
        // The total is the number of rows at this moment, which grows as rows are appended.
        context.status.ShowProgress(
            ProgressText(WorkingOnItemText, static_cast<qint64>(j) + 1, list.RowCount()));
        const std::string_view address = found.At(j);
        if (existing.Contains(address))
            continue;
        ++added;
        rows.Append(address);
    }
    context.status.SetText(SelectedAndAddedText(list.SelectedCount(), list.RowCount(), added));
}

} // namespace quillmere
