#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// The tests' reference for the text of a file as the list would hold it if it were read whole: its
// lines joined with CR LF after each, the last included. The program itself reads block by block
// (BlockScanner); tests compare what it harvests with a plain scan of this text. A line ends at CR,
// LF or CR LF; a zero byte ends the text (the line it interrupts is kept); an empty text gives no
// lines. The bytes come in pieces of any size, so a file never has to be held twice.
//
// Cost: O(n) over the bytes given; the text grows by at most one byte per line end.
class CrLfText {
public:
    // Takes the next bytes; false once a zero byte has ended the text (later bytes are ignored).
    bool Append(std::string_view bytes);

    // The finished text; the builder is empty afterwards.
    std::string Take();

    void Reserve(std::size_t size) { m_text.reserve(size); }

private:
    std::string m_text;
    bool m_afterCr = false;
    bool m_ended = false;
};

} // namespace quillmere
