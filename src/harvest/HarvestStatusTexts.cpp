#include "HarvestStatusTexts.h"

namespace quillmere {

QString TotalFilesSelectedText(qsizetype fileCount)
{
    return QStringLiteral("Total Files Selected...") + QString::number(fileCount);
}

QString WorkingOnFileText(qsizetype fileNumber, qint64 found)
{
    return QStringLiteral("Working on File-") + QString::number(fileNumber)
        + QStringLiteral(" ,(Found-") + QString::number(found) + QLatin1Char(')');
}

QString WorkingOnItemText(qint64 item, qint64 total)
{
    return QStringLiteral("Working on Item ") + QString::number(item) + QStringLiteral(" of ")
        + QString::number(total);
}

QString DoneFoundText(qint64 found)
{
    return QStringLiteral("Done - Found - ") + QString::number(found);
}

QString SelectedItemsText(qint64 selected, qint64 rows)
{
    return QStringLiteral("Selected ") + QString::number(selected) + QStringLiteral(" of ")
        + QString::number(rows) + QStringLiteral(" Items");
}

QString SelectedAndAddedText(qint64 selected, qint64 rows, qint64 added)
{
    return SelectedItemsText(selected, rows) + QStringLiteral("..added-") + QString::number(added)
        + QStringLiteral(" Items.");
}

} // namespace quillmere
