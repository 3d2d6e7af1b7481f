#pragma once

#include "TextPool.h"

#include <cstdint>

namespace quillmere {

// One row of the address list as the list stores it: its name, its column texts (entry 0 is the
// address) and its selected flag. The texts live in the list's TextPool; a row that was given more
// than one column text keeps the further ones in a side table (`extraTexts` is its slot + 1).
struct TListTreeItem {
    TextRef name;
    TextRef address;
    std::uint32_t extraTexts = 0;
    bool hasAddress = false;
    bool selected = false;
};

} // namespace quillmere
