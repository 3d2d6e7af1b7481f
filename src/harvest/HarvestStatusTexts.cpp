#include "HarvestStatusTexts.h"

#include <charconv>

namespace quillmere {
namespace {

void Append(QString& text, const char* piece)
{
    text += QLatin1StringView(piece);
}

void Append(QString& text, qint64 number)
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    text += QLatin1StringView(digits, written.ptr);
}

// The progress texts are built once per match of a load that may find millions, so each text
// is written into one buffer instead of being joined from temporary strings.
template <typename... Pieces> QString Join(const Pieces&... pieces)
{
    QString text;
    text.reserve(64);
    (Append(text, pieces), ...);
    return text;
}

} // namespace

QString TotalFilesSelectedText(qsizetype fileCount)
{
    return Join("Total Files Selected...", qint64 { fileCount });
}

QString WorkingOnFileText(qint64 fileNumber, qint64 found)
{
    return Join("Working on File-", fileNumber, " ,(Found-", found, ")");
}

QString WorkingOnItemText(qint64 item, qint64 total)
{
    return Join("Working on Item ", item, " of ", total);
}

QString DoneFoundText(qint64 found)
{
    return Join("Done - Found - ", found);
}

QString SelectedItemsText(qint64 selected, qint64 rows)
{
    return Join("Selected ", selected, " of ", rows, " Items");
}

QString SelectedAndAddedText(qint64 selected, qint64 rows, qint64 added)
{
    return Join("Selected ", selected, " of ", rows, " Items..added-", added, " Items.");
}

} // namespace quillmere
