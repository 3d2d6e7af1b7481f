#pragma once

#include <cstdint>

namespace quillmere {

struct CommandContext;
class EditEmailDialog;

// The commands that change rows by hand and write the list out. Each acts on the address list and
// the status line of its context and reaches the user through its desktop. A file that cannot be
// created or written ends the command with WriteError ("Disk full", ...); what was written so far
// stays in the file, and no success is reported.

// Utils > "Edit Selected Email" (F3, double-click): the current row's name and address in a fresh
// Edit Email dialog; OK writes both back as they are. Nothing happens without a current row.
void EditSelectedEmail(CommandContext& context, EditEmailDialog& dialog);

// Utils > "Delete Selected Emails" (Del): asks, then deletes the rows that are selected when the
// user answers Yes. Nothing happens without a current row.
void DeleteSelectedEmails(CommandContext& context);

// Utils > "Clear All Emails": asks, then removes every row.
void ClearAllEmails(CommandContext& context);

// File > "Save to CSV File" (Ctrl+S): the whole list as a CSV file chosen in the save dialog.
void SaveToCsvFile(CommandContext& context);

// Export > "DBase" (a hidden menu): shows the save dialog set for DBase files; writes nothing.
void ChooseDBaseFile(CommandContext& context);

// File > "Dump Emails to TextFile": the addresses in comma-separated lines of chunkSize + 1.
void DumpToTextFile(CommandContext& context, std::int32_t chunkSize);

// File > "Dump Emails to TextFile" > "Custom": asks for the chunk size, then dumps.
void DumpCustom(CommandContext& context);

} // namespace quillmere
