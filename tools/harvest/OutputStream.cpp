/*
 * Collects bytes in a one-mebibyte buffer and passes them to write() when the next Write would
 * overflow it, or when Flush is called. The first failing errno is kept, and after it Flush writes
 * nothing more.
 */
#include "OutputStream.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace quillmere {

namespace {
constexpr std::size_t kBufferSize = std::size_t { 1 } << 20;
}

OutputStream::OutputStream(int descriptor)
    : m_descriptor(descriptor)
{
    m_buffer.reserve(kBufferSize);
}

void OutputStream::Write(std::string_view bytes)
{
    // A single Write larger than the buffer is still appended whole, so the buffer can exceed
    // kBufferSize until the next Flush.
    if (m_buffer.size() + bytes.size() > kBufferSize)
        Flush();
    m_buffer.append(bytes);
}

bool OutputStream::Flush()
{
    std::size_t written = 0;
    while (m_errorNumber == 0 && written < m_buffer.size()) {
        const ssize_t count
            = ::write(m_descriptor, m_buffer.data() + written, m_buffer.size() - written);
        // A zero return is treated as EIO so the loop cannot spin forever; EINTR just retries.
        if (count > 0)
            written += static_cast<std::size_t>(count);
        else if (count == 0)
            m_errorNumber = EIO;
        else if (errno != EINTR)
            m_errorNumber = errno;
    }
    // Cleared even after a failure, so bytes that could not be written are dropped.
    m_buffer.clear();
    return m_errorNumber == 0;
}

std::string WriteErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return "Disk full";
    case EACCES:
    case EPERM:
        return "File access denied";
    default:
        return std::system_category().message(errorNumber);
    }
}

} // namespace quillmere
