/*
 * m_inLine counts the commas on the current line. Once it equals the chunk size, the next address
 * ends the line with CR LF CR LF.
 */
#include "TextDumpWriter.h"

#include "OutputStream.h"

namespace quillmere {

TextDumpWriter::TextDumpWriter(OutputStream& out, std::int32_t chunkSize)
    : m_out(out)
    , m_chunkSize(chunkSize)
{
}

void TextDumpWriter::WriteAddress(std::string_view address)
{
    m_out.Write(address);
    if (m_inLine == m_chunkSize) {
        m_inLine = 0;
        m_out.Write("\r\n\r\n");
    } else {
        m_out.Write(',');
        ++m_inLine;
    }
}

} // namespace quillmere
