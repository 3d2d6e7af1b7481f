#pragma once

#include "ByteSource.h"

#include <array>

namespace quillmere {

// The Unicode text forms a harvest meets in files, read as the program's 8-bit code page.
enum class UnicodeForm { Utf16LE, Utf16BE, Utf8 };

// Converts UTF-16 (either byte order) or UTF-8 text to Windows-1252 as it is read, so that
// addresses with accented letters follow the program's rules as in any 8-bit file. A leading
// byte-order mark is dropped; characters 1252 lacks become '?'; a trailing odd byte of UTF-16 is
// dropped; bytes that are not UTF-8 pass through as they are (they are 1252 already).
//
// Cost: O(bytes); memory: one block.
class CodePageSource : public ByteSource {
public:
    CodePageSource(ByteSource& source, UnicodeForm form);

    std::size_t Read(char* buffer, std::size_t size) override;

private:
    // Converts m_in[0, m_inCount) into `out` as far as whole characters go; keeps the rest.
    std::size_t Convert(char* out, bool atEnd);

    ByteSource& m_source;
    UnicodeForm m_form;
    bool m_started = false;
    std::array<char, 16384> m_in {};
    std::size_t m_inCount = 0;
};

} // namespace quillmere
