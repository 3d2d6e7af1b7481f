/*
 * Loads addresses from chosen files into the list. The addresses of the existing rows seed a set,
 * and each match goes into the same set. A match is therefore appended only on its first
 * occurrence in the list and the files. The found counter counts the appended rows.
 */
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

namespace quillmere {

void LoadEmailListFiles(CommandContext& context)
{
    // The dialog keeps the first path chosen last time, so the next load starts in that place.
    const std::optional<QStringList> files = context.desktop.ChooseFilesToOpen(
        OpenFilesRequest { QStringLiteral("All Files|*.*"), false });
    if (!files)
        return;
    LoadFiles(context, *files);
}

void LoadFiles(CommandContext& context, const QStringList& files)
{
    TPattern engine;
    // The counter restarts on each load, so the final text counts only this load's new rows.
    context.foundCounter = 0;
    PrepareAddressEngine(engine);
    context.desktop.ShowMessage(
        MessageKind::Information, TotalFilesSelectedText(files.size()), MessageButtons::Ok);

    TListTree& list = context.list;
    AddressSet known;
    std::string narrow;
    // Row addresses are converted to Windows-1252 bytes so they compare with the scanner's byte
    // matches.
    for (int row = 0; row < list.RowCount(); ++row)
        known.Insert(ToWindows1252(list.RowAddressView(row), narrow));

    AddressRowAppender rows(list);
    const auto pump = [&context] { context.desktop.ProcessMessages(); };
    ChosenFileScanner scanner(engine, pump);
    // k starts at 1, so the progress text numbers files from 1.
    for (qsizetype k = 1; k <= files.size(); ++k) {
        scanner.Scan(files[k - 1], [&](std::string_view match) {
            // A match never holds spaces or control characters: it is its own trimmed form.
            if (!known.Insert(match))
                return;
            rows.Append(match);
            ++context.foundCounter;
            context.status.ShowProgress(ProgressText(WorkingOnFileText, k, context.foundCounter));
        });
        // Pumping after each file keeps the window responsive between files.
        pump();
    }
    context.status.SetText(DoneFoundText(context.foundCounter));
}

} // namespace quillmere
