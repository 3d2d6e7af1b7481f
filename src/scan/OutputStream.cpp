/*
 * Buffers bytes for the writers and hands them to a descriptor through WriteAll, which loops until
 * every byte is taken. Fail marks the stream failed and drops what is buffered. After Close, or
 * after a failure, the destructor does not flush again, and any later flush raises WriteError with
 * EBADF.
 */
#include "OutputStream.h"

#include "WriteError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quillmere {

namespace {

int CreateFile(const std::string& path)
{
    int descriptor = -1;
    // Retried while a signal interrupts it; O_TRUNC empties an existing file, and 0666 is narrowed
    // by the process's umask.
    do
        descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        throw WriteError(errno);
    return descriptor;
}

} // namespace

OutputStream::OutputStream(int descriptor)
    : m_descriptor(descriptor)
    , m_owned(false)
    , m_buffer(new char[kBufferSize])
{
}

OutputStream::OutputStream(const std::string& path)
    : m_descriptor(CreateFile(path))
    , m_owned(true)
    , m_buffer(new char[kBufferSize])
{
}

OutputStream::~OutputStream()
{
    // A failed stream has already dropped its bytes, and a closed one has -1 here, so neither
    // flushes again.
    if (!m_failed && m_descriptor >= 0) {
        try {
            Flush();
        } catch (const WriteError&) {
            // Only reached when the writer stopped for another error, which is the one reported.
        }
    }
    if (m_owned && m_descriptor >= 0)
        ::close(m_descriptor);
}

void OutputStream::Fail(int errorNumber)
{
    m_failed = true;
    m_fill = 0;
    throw WriteError(errorNumber);
}

void OutputStream::WriteAll(const char* bytes, std::size_t size)
{
    if (m_failed || m_descriptor < 0)
        Fail(EBADF);
    while (size > 0) {
        const ssize_t count = ::write(m_descriptor, bytes, size);
        if (count > 0) {
            bytes += count;
            size -= static_cast<std::size_t>(count);
        } else if (count == 0) {
            Fail(EIO);
        } else if (errno != EINTR) {
            Fail(errno);
        }
    }
}

void OutputStream::Flush()
{
    const std::size_t fill = m_fill;
    // Emptied before writing, so a WriteAll that throws leaves nothing to be sent twice.
    m_fill = 0;
    WriteAll(m_buffer.get(), fill);
}

void OutputStream::WriteThrough(std::string_view bytes)
{
    Flush();
    // The buffer is empty now: a 1000-byte view is copied in, while one of 262144 bytes or more
    // goes straight out, still in order.
    if (bytes.size() < kBufferSize) {
        std::memcpy(m_buffer.get(), bytes.data(), bytes.size());
        m_fill = bytes.size();
    } else {
        WriteAll(bytes.data(), bytes.size());
    }
}

void OutputStream::Close()
{
    Flush();
    if (!m_owned) {
        // A borrowed descriptor stays open; -1 makes later flushes fail with EBADF.
        m_descriptor = -1;
        return;
    }
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    // Linux releases the descriptor even when close reports an error, so it is never retried;
    // an interrupted close has still written everything.
    if (::close(descriptor) != 0 && errno != EINTR)
        Fail(errno);
}

} // namespace quillmere
