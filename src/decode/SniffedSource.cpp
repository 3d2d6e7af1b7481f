/*
 * Reads up to headSize bytes of a source ahead so their start can be inspected, then hands those
 * bytes out again before reading on from the source. A reader therefore sees the stream whole. An
 * exception raised while reading the head is held, and it is raised only once the head has been
 * handed out or when RethrowFault is called.
 */
#include "SniffedSource.h"

#include "DecodeContext.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quillmere {

std::size_t ReadFully(ByteSource& source, char* buffer, std::size_t size)
{
    std::size_t filled = 0;
    while (filled < size) {
        const std::size_t count = source.Read(buffer + filled, size - filled);
        if (count == 0)
            break;
        filled += count;
    }
    return filled;
}

std::string JoinMember(const std::string& outer, const std::string& inner)
{
    // An empty side adds nothing: ("", "a.txt") gives "a.txt", and ("x.zip", "a.txt") gives "x.zip
    // > a.txt".
    if (outer.empty())
        return inner;
    if (inner.empty())
        return outer;
    return outer + " > " + inner;
}

SniffedSource::SniffedSource(ByteSource& source, std::size_t headSize)
    : m_source(source)
{
    m_head.resize(headSize);
    std::size_t filled = 0;
    try {
        while (filled < headSize) {
            const std::size_t count = source.Read(m_head.data() + filled, headSize - filled);
            if (count == 0)
                break;
            filled += count;
        }
    } catch (...) {
        // Raised once the bytes read before it are handed out: they are to be scanned too.
        m_fault = std::current_exception();
    }
    // A short source or a fault leaves the head shorter than headSize.
    m_head.resize(filled);
}

void SniffedSource::RethrowFault() const
{
    if (m_fault)
        std::rethrow_exception(m_fault);
}

std::size_t SniffedSource::Read(char* buffer, std::size_t size)
{
    if (m_handedOut < m_head.size()) {
        const std::size_t count = std::min(size, m_head.size() - m_handedOut);
        std::memcpy(buffer, m_head.data() + m_handedOut, count);
        m_handedOut += count;
        return count;
    }
    RethrowFault();
    return m_source.Read(buffer, size);
}

} // namespace quillmere
