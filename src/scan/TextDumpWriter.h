#pragma once

#include <cstdint>
#include <string_view>

namespace quillmere {

class OutputStream;

// Writes the chunked text dump: the addresses, comma-separated, in lines of chunkSize + 1
// addresses. Within a line each address is followed by a comma except the line's last, which is
// followed by CR LF and an empty line (CR LF again). So the last line, when the addresses do not
// fill it, ends with a comma and no line end. A chunk size of 0 gives one address a line; a
// negative one never fills a line, so every address goes on one line. Addresses are handed over
// one at a time as 8-bit texts and written as they are (no header, no quoting).
//
//     chunk size 2, addresses A1 to A7:  A1,A2,A3 CR LF CR LF A4,A5,A6 CR LF CR LF A7,
class TextDumpWriter {
public:
    TextDumpWriter(OutputStream& out, std::int32_t chunkSize);

    void WriteAddress(std::string_view address);

private:
    OutputStream& m_out;
    std::int64_t m_chunkSize;
    std::int64_t m_inLine = 0; // addresses written on the line so far
};

} // namespace quillmere
