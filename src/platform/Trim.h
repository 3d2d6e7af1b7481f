#pragma once

#include <QString>
#include <string_view>

namespace quillmere {

// Removes every leading and trailing character whose code is 0 to 32 (control characters and
// space). Bytes 0x80 and up, and characters such as U+00A0, are text and stay. A text made only
// of such characters becomes empty. The 8-bit form returns the kept part of `text` itself.
std::string_view Trim(std::string_view text);
QString Trim(const QString& text);

} // namespace quillmere
