/*
 * Turns dropped links into local file paths in order, skipping any link that is not a local file.
 */
#include "DroppedFiles.h"

namespace quillmere {

QStringList DroppedFiles(const QList<QUrl>& urls)
{
    QStringList files;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

} // namespace quillmere
