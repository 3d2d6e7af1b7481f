#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// Buffered writing to a file descriptor that remembers the first failure instead of going on
// silently: the harvester must never report success for output that did not arrive (a full disk,
// a closed pipe).
//
// Cost: one system call per megabyte written.
class OutputStream {
public:
    explicit OutputStream(int descriptor);

    void Write(std::string_view bytes);

    // Writes what is buffered; false when any write so far has failed.
    bool Flush();

    // The error number of the first failed write, 0 when none failed.
    int ErrorNumber() const { return m_errorNumber; }

private:
    int m_descriptor;
    std::string m_buffer;
    int m_errorNumber = 0;
};

// The text for a failed write, as the program's writers word it ("Disk full").
std::string WriteErrorText(int errorNumber);

} // namespace quillmere
