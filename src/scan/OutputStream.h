#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace quillmere {

// Where the writers put their bytes: a file, or a descriptor such as standard output, behind a
// buffer. Bytes reach the file in the order written, a buffer at a time, so writing a row costs a
// copy and no system call; nothing is held back once Close returns. Every failure (creating,
// writing, flushing, closing) raises WriteError at once, so no writer can report success for bytes
// that did not arrive.
//
// Cost: one system call per kBufferSize bytes written.
class OutputStream {
public:
    static constexpr std::size_t kBufferSize = std::size_t { 1 } << 18;

    // Writes to `descriptor`, which stays open when the stream goes.
    explicit OutputStream(int descriptor);
    // Creates the file at `path` (bytes as the file system takes them), or empties it when it
    // exists. Raises WriteError.
    explicit OutputStream(const std::string& path);
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    // Passes on what is buffered (unless a write failed before) and closes a file it created; a
    // failure here goes unreported, so the normal way out is Close.
    ~OutputStream();

    void Write(std::string_view bytes)
    {
        if (bytes.size() <= kBufferSize - m_fill) {
            if (bytes.empty())
                return; // an empty view may have no data at all, which memcpy must not see
            std::memcpy(m_buffer.get() + m_fill, bytes.data(), bytes.size());
            m_fill += bytes.size();
        } else {
            WriteThrough(bytes);
        }
    }
    void Write(char byte)
    {
        if (m_fill == kBufferSize)
            Flush();
        m_buffer[m_fill++] = byte;
    }

    // Hands everything buffered to the system. Raises WriteError.
    void Flush();

    // Flushes and closes a file the stream created (a descriptor given to it stays open). Raises
    // WriteError; the stream takes no more bytes afterwards.
    void Close();

private:
    void WriteThrough(std::string_view bytes);
    void WriteAll(const char* bytes, std::size_t size);
    [[noreturn]] void Fail(int errorNumber);

    int m_descriptor;
    bool m_owned;
    bool m_failed = false;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_fill = 0;
};

} // namespace quillmere
