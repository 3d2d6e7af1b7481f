/*
 * Writes every address in the list to a text file the user picks, converted to Windows-1252 and
 * handed to TextDumpWriter with a chunk size. DumpCustom asks for that size, parses it with
 * ParseChunkSize and, if it is a number, calls DumpToTextFile; a cancelled dialog or a non-number
 * stops before any file is chosen.
 */
#include "ChunkSize.h"
#include "CodePage1252.h"
#include "CommandContext.h"
#include "Desktop.h"
#include "ExportCommands.h"
#include "ExportFile.h"
#include "ExportStatusTexts.h"
#include "OutputStream.h"
#include "StatusLine.h"
#include "TListTree.h"
#include "TextDumpWriter.h"

namespace quillmere {

void DumpToTextFile(CommandContext& context, std::int32_t chunkSize)
{
    if (!HasRowsToSave(context))
        return;
    // The save dialog `DlgSaveText`: one filter (index 2 shows it as well), extension "csv".
    SaveFileRequest request;
    request.filters = QStringList { QStringLiteral("All Files|*.*") };
    request.filterIndex = 2;
    request.defaultExtension = QStringLiteral("csv");
    const std::optional<QString> path = context.desktop.ChooseFileToSave(request);
    if (!path)
        return;

    OutputStream out(NativePath(*path));
    TextDumpWriter dump(out, chunkSize);
    TListTree& list = context.list;
    // One string is reused as the conversion buffer for every row.
    std::string address;
    // The row count is checked only after each ProcessMessages call, so a list changed while
    // messages are handled ends the loop at its new count.
    for (int row = 0;; ++row) {
        context.desktop.ProcessMessages();
        if (row >= list.RowCount())
            break;
        context.status.ShowProgress(ProgressText(WritingItemText, row, 0));
        dump.WriteAddress(ToWindows1252(list.RowAddressView(row), address));
    }
    out.Close();
    context.status.SetText(QString::fromUtf16(kDoneWriting));
}

void DumpCustom(CommandContext& context)
{
    const std::optional<QString> entry = context.desktop.AskText(
        QString::fromUtf16(kCustomTitle), QString::fromUtf16(kCustomPrompt), QStringLiteral("0"));
    if (!entry)
        return;
    // A character outside the code page becomes "?", which no number holds.
    const std::optional<std::int32_t> chunkSize = ParseChunkSize(ToWindows1252(*entry));
    if (!chunkSize) {
        context.desktop.ShowMessage(
            MessageKind::Error, QString::fromUtf16(kNotANumber), MessageButtons::Ok);
        return;
    }
    DumpToTextFile(context, *chunkSize);
}

} // namespace quillmere
