#pragma once

#include <QString>

namespace quillmere {

// The boxes' and status line's texts of the harvesting commands, each spelt in one place because
// users and scripts that watch the status line rely on every character.

// "Total Files Selected...3"
QString TotalFilesSelectedText(qsizetype fileCount);
// "Working on File-2 ,(Found-17)"
QString WorkingOnFileText(qint64 fileNumber, qint64 found);
// "Working on Item 1 of 250"
QString WorkingOnItemText(qint64 item, qint64 total);
// "Done - Found - 17"
QString DoneFoundText(qint64 found);
// "Selected 12 of 250 Items"
QString SelectedItemsText(qint64 selected, qint64 rows);
// "Selected 12 of 262 Items..added-12 Items."
QString SelectedAndAddedText(qint64 selected, qint64 rows, qint64 added);

} // namespace quillmere
