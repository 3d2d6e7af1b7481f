/*
 * Builds the question and progress texts for deleting and saving by filling each fixed template's
 * numbers or path.
 */
#include "ExportStatusTexts.h"

namespace quillmere {

QString DeleteQuestionText(qint64 selected)
{
    return QStringLiteral("Do You Really want to Delete the %1 Selected Email(s) ?").arg(selected);
}

// The second parameter is unnamed and ignored; only the row appears, so row 41 gives
// "Deleting...Item 41...".
QString DeletingItemText(qint64 row, qint64)
{
    return QStringLiteral("Deleting...Item %1...").arg(row);
}

QString RowsLeftText(qint64 rows)
{
    return QStringLiteral("Done - Found - %1").arg(rows);
}

QString SavingItemText(qint64 row, qint64)
{
    return QStringLiteral("Saving...Item %1...").arg(row);
}

QString WritingItemText(qint64 row, qint64)
{
    return QStringLiteral("Writing... Item %1...").arg(row);
}

QString SavedToText(const QString& fullPath)
{
    return QStringLiteral("File Sucessfully Saved to ") + fullPath;
}

} // namespace quillmere
