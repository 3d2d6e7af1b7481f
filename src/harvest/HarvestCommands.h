#pragma once

#include <QStringList>

namespace quillmere {

struct CommandContext;

// The harvesting commands of the main window. Each asks for files with the open dialog, reads and
// scans them with the address scanner, and reports through the status line; a file that cannot be
// read ends the command with FileOpenError (what is done so far stays).

// File > "Load Email List Files": appends every address the list does not hold yet (letter case
// ignored) as a new row, in the order the addresses first occur, file after file.
void LoadEmailListFiles(CommandContext& context);

// The same load for files chosen another way (dropped on the window): everything after the dialog.
void LoadFiles(CommandContext& context, const QStringList& files);

// Utils > "Select Matching Emails": selects every row whose address occurs in the chosen files.
// Rows selected before stay selected.
void SelectMatchingEmails(CommandContext& context);

// Utils > "Select Matching Emails and Add New Emails": selects as above, then appends the found
// addresses the list lacked, in the order they were first found.
void SelectMatchingEmailsAndAddNew(CommandContext& context);

} // namespace quillmere
