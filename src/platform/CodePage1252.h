#pragma once

#include <QAnyStringView>
#include <QString>
#include <string>
#include <string_view>

namespace quillmere {

// The program's 8-bit text is Windows-1252 on every platform: files are read and written in it,
// the pattern engine works on its bytes, and the address list holds the same texts as UTF-16.
// Both conversions are one table look-up per character.
//
// The five bytes 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control
// characters of the same number, so every byte string survives the round trip unchanged.

// UTF-16 for one byte.
char16_t Windows1252ToUnicode(unsigned char byte);

// The byte for one UTF-16 code unit, or '?' when 1252 has no such character.
char Windows1252FromUnicode(char16_t unit);

// 8-bit text to UTF-16; never fails.
QString FromWindows1252(std::string_view text);

// The same as a view, for handing a million short texts to the address list without an allocation
// each: the bytes themselves when they mean the same in Latin-1 (every byte but 0x80 to 0x9F,
// and so every harvested address), else a UTF-16 copy in `buffer`, which keeps its memory between
// calls. The view is valid while `text` and `buffer` are.
QAnyStringView FromWindows1252(std::string_view text, std::u16string& buffer);

// Text to 8-bit text; each character without a counterpart (a surrogate pair counts as one
// character) becomes "?".
std::string ToWindows1252(QAnyStringView text);

// The same into `buffer`, which keeps its memory between calls; the view is valid until the
// buffer changes.
std::string_view ToWindows1252(QAnyStringView text, std::string& buffer);

} // namespace quillmere
