/*
 * Provides the empty-list check and the path conversion used before an export file is opened.
 */
#include "ExportFile.h"

#include "CommandContext.h"
#include "Desktop.h"
#include "ExportStatusTexts.h"
#include "TListTree.h"

#include <QFile>

namespace quillmere {

bool HasRowsToSave(CommandContext& context)
{
    if (context.list.RowCount() > 0)
        return true;
    context.desktop.ShowMessage(
        MessageKind::Error, QString::fromUtf16(kNoAddressesToSave), MessageButtons::Ok);
    return false;
}

std::string NativePath(const QString& path)
{
    // encodeName gives the path in the file system's local 8-bit encoding, as a byte string.
    return QFile::encodeName(path).toStdString();
}

} // namespace quillmere
