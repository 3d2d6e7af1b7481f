#pragma once

#include "Windows1252.h"

#include <QAnyStringView>
#include <QString>
#include <string>
#include <string_view>

namespace quillmere {

// Conversions of whole texts between the program's 8-bit Windows-1252 text and Qt's UTF-16 strings,
// one table look-up per character (see Windows1252.h).

// 8-bit text to UTF-16; never fails.
QString FromWindows1252(std::string_view text);

// True when every byte means the same in Latin-1 (none is 0x80 to 0x9F), so the bytes can be
// handed to Qt as Latin-1 as they are; then so can any part of them.
bool AllSameInLatin1(std::string_view text);

// FromWindows1252 as a view, for handing a million short texts to the address list without an
// allocation each: the bytes themselves when they mean the same in Latin-1 (every byte but 0x80 to
// 0x9F, and so every harvested address), else a UTF-16 copy in `buffer`, which keeps its memory
// between calls. The view is valid while `text` and `buffer` are.
QAnyStringView FromWindows1252(std::string_view text, std::u16string& buffer);

// Text to 8-bit text; each character without a counterpart (a surrogate pair counts as one
// character) becomes "?".
std::string ToWindows1252(QAnyStringView text);

// The same as a view: the bytes of `text` themselves when it is Latin-1 text that means the same in
// 1252, else a copy in `buffer`, which keeps its memory between calls. The view is valid while
// `text` and `buffer` are (and the buffer does not change).
std::string_view ToWindows1252(QAnyStringView text, std::string& buffer);

} // namespace quillmere
