#pragma once

#include <QString>
#include <string>

namespace quillmere {

// Reads the file at `path` whole as 8-bit text with CR LF after every line (see CrLfText for the
// line and zero-byte rules). Raises FileOpenError ("Cannot open file "PATH". REASON", full path)
// when the file cannot be opened or read, or is a folder.
std::string ReadTextFile(const QString& path);

} // namespace quillmere
