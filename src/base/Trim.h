#pragma once

#include <string_view>

namespace quillmere {

// Removes every leading and trailing character whose code is 0 to 32 (control characters and
// space). Bytes 0x80 and up, and characters such as U+00A0, are text and stay. A text made only
// of such characters becomes empty. Both forms return the kept part of `text` itself.
std::string_view Trim(std::string_view text);
std::u16string_view Trim(std::u16string_view text);

} // namespace quillmere
