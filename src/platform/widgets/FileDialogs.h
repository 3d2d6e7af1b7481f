#pragma once

#include "Desktop.h"

#include <QFileDialog>
#include <memory>

namespace quillmere {

// The open and save dialogs, built but not shown, so that their settings can be checked without
// anyone answering them. Both are Qt's own dialogs (not the desktop's), so they behave alike on
// every desktop.

// "Description|pattern" as a Qt name filter; the pattern "*.*" means every file, also those
// without an extension: "All Files|*.*" gives "All Files (*)".
QString QtNameFilter(const QString& descriptionAndPattern);

// The multi-select open dialog; every chosen file must exist. `fileName` is the name it starts
// with (the remembered first file of the previous use), empty for none.
std::unique_ptr<QFileDialog> MakeOpenFilesDialog(
    const OpenFilesRequest& request, const QString& fileName);

// The save dialog: asks before overwriting, adds the default extension to a name typed without
// one, and refuses a name in a folder that does not exist.
std::unique_ptr<QFileDialog> MakeSaveFileDialog(const SaveFileRequest& request);

} // namespace quillmere
