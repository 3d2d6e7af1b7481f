#include "CodePage1252.h"
#include "CommandContext.h"
#include "CsvWriter.h"
#include "Desktop.h"
#include "ExportCommands.h"
#include "ExportFile.h"
#include "ExportStatusTexts.h"
#include "OutputStream.h"
#include "StatusLine.h"
#include "TListTree.h"

#include <QFileInfo>

namespace quillmere {

namespace {

// The save dialog `DlgCSVSave`, shared by the CSV and DBase commands; each sets its filter and
// default extension before every use.
SaveFileRequest CsvSaveDialog(int filterIndex, const QString& defaultExtension)
{
    SaveFileRequest request;
    request.filters = QStringList { QStringLiteral("All Files|*.*"),
        QStringLiteral("CSV File|*.csv"), QStringLiteral("DBase Files|*.dbf") };
    request.filterIndex = filterIndex;
    request.defaultExtension = defaultExtension;
    return request;
}

} // namespace

void SaveToCsvFile(CommandContext& context)
{
    if (!HasRowsToSave(context))
        return;
    const std::optional<QString> path
        = context.desktop.ChooseFileToSave(CsvSaveDialog(2, QStringLiteral("csv")));
    if (!path)
        return;

    OutputStream out(NativePath(*path));
    CsvWriter csv(out);
    TListTree& list = context.list;
    std::string name;
    std::string address;
    for (int row = 0;; ++row) {
        context.desktop.ProcessMessages();
        // Rows are read after the pump, which runs no command that changes the list; the check
        // keeps a row that is gone from ever being read.
        if (row >= list.RowCount())
            break;
        csv.WriteRow(ToWindows1252(list.RowNameView(row), name),
            ToWindows1252(list.RowAddressView(row), address));
        context.status.ShowProgress(ProgressText(SavingItemText, row, 0));
    }
    out.Close();
    // The status line keeps the last "Saving...Item" text.
    context.desktop.ShowMessage(MessageKind::Information,
        SavedToText(QFileInfo(*path).absoluteFilePath()), MessageButtons::Ok);
}

void ChooseDBaseFile(CommandContext& context)
{
    // Whether the user confirms or cancels, nothing is written.
    context.desktop.ChooseFileToSave(CsvSaveDialog(3, QStringLiteral("dbf")));
}

} // namespace quillmere
