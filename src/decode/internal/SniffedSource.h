#pragma once

#include "ByteSource.h"

#include <exception>
#include <string>
#include <string_view>

namespace quillmere {

// A source whose first bytes are read ahead so that SniffFormat can look at them; Read then hands
// out those bytes again before the rest, so the step chosen sees the whole stream. A fault met
// while reading the head is raised after the head is handed out.
class SniffedSource : public ByteSource {
public:
    SniffedSource(ByteSource& source, std::size_t headSize);

    std::string_view Head() const { return m_head; }
    std::size_t Read(char* buffer, std::size_t size) override;
    // Raises the fault met while reading the head, if any (again at each call: it is where the
    // source ends).
    void RethrowFault() const;

private:
    ByteSource& m_source;
    std::string m_head;
    std::size_t m_handedOut = 0;
    std::exception_ptr m_fault; // met while reading the head
};

} // namespace quillmere
