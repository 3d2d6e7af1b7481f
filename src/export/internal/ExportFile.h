#pragma once

#include <QString>
#include <string>

namespace quillmere {

struct CommandContext;

// What the Save and Dump commands share before and around writing.

// False, after the error box "No Addresses to save.", when the list has no rows.
bool HasRowsToSave(CommandContext& context);

// The chosen path as the file system takes it.
std::string NativePath(const QString& path);

} // namespace quillmere
