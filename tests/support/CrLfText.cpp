#include "CrLfText.h"

namespace quillmere {

bool CrLfText::Append(std::string_view bytes)
{
    if (m_ended)
        return false;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        // Copy the run up to the next byte that needs attention in one go.
        const char* special = p;
        while (special < end && *special != '\r' && *special != '\n' && *special != '\0')
            ++special;
        if (special > p) {
            m_text.append(p, static_cast<std::size_t>(special - p));
            m_afterCr = false;
        }
        if (special == end)
            break;
        switch (*special) {
        case '\0':
            m_ended = true;
            return false;
        case '\n':
            if (!m_afterCr)
                m_text.append("\r\n");
            m_afterCr = false;
            break;
        default: // '\r'
            m_text.append("\r\n");
            m_afterCr = true;
            break;
        }
        p = special + 1;
    }
    return true;
}

std::string CrLfText::Take()
{
    // A last line without its own line end is kept and gets one.
    if (!m_text.empty() && m_text.back() != '\n')
        m_text.append("\r\n");
    std::string text;
    text.swap(m_text);
    m_afterCr = false;
    m_ended = false;
    return text;
}

} // namespace quillmere
