#include "CaseFlip1252.h"

#include <array>

namespace quillmere {

namespace {

std::array<unsigned char, 256> BuildTable()
{
    std::array<unsigned char, 256> table {};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
    auto pair = [&table](int upper, int lower) {
        table[static_cast<std::size_t>(upper)] = static_cast<unsigned char>(lower);
        table[static_cast<std::size_t>(lower)] = static_cast<unsigned char>(upper);
    };
    for (int c = 'A'; c <= 'Z'; ++c)
        pair(c, c + 32);
    pair(0x8A, 0x9A); // S caron
    pair(0x8C, 0x9C); // OE ligature
    pair(0x8E, 0x9E); // Z caron
    pair(0x9F, 0xFF); // Y diaeresis
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) // the multiplication sign has no partner; 0xF7 is the division sign
            pair(c, c + 32);
    }
    return table;
}

} // namespace

const unsigned char* CaseFlip1252Table()
{
    static const std::array<unsigned char, 256> table = BuildTable();
    return table.data();
}

} // namespace quillmere
