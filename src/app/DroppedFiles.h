#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>

namespace quillmere {

// The files among the links dropped on the window from a file manager, as full local paths in
// the order given; links to anything other than local files are left out.
QStringList DroppedFiles(const QList<QUrl>& urls);

} // namespace quillmere
