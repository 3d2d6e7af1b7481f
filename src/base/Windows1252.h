#pragma once

namespace quillmere {

// The program's 8-bit text is Windows-1252 on every platform: files are read and written in it,
// the pattern engine works on its bytes, and the address list holds the same texts as UTF-16.
// Both directions are one table look-up per character.
//
// The five bytes 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control
// characters of the same number, so every byte string survives the round trip unchanged.

// UTF-16 for one byte.
char16_t Windows1252ToUnicode(unsigned char byte);

// The byte for one UTF-16 code unit, or '?' when 1252 has no such character.
char Windows1252FromUnicode(char16_t unit);

// Whether the byte means the same in Latin-1 (every byte but 0x80 to 0x9F).
constexpr bool SameInLatin1(unsigned char byte)
{
    return byte < 0x80 || byte > 0x9F;
}

} // namespace quillmere
