#include "RangeScan.h"

#include "InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace quillmere {

namespace {

constexpr std::size_t kBlockSize = std::size_t { 1 } << 20;

class Descriptor {
public:
    explicit Descriptor(const std::string& path)
        : m_path(path)
        , m_descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (m_descriptor < 0)
            throw FileOpenError(FullPathForMessages(path), errno);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(m_descriptor); }

    // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
    std::size_t ReadAt(char* buffer, std::size_t size, std::uint64_t offset)
    {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = ::pread(
                m_descriptor, buffer + done, size - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw FileOpenError(FullPathForMessages(m_path), errno);
            if (got == 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

private:
    std::string m_path;
    int m_descriptor;
};

} // namespace

bool ScanFileRange(const std::string& path, std::uint64_t begin, std::uint64_t end,
    ZeroByteRule zeroBytes, TPattern& engine, const MatchHandler& onMatch,
    const std::function<void(std::uint64_t bytesRead)>& afterBlock)
{
    Descriptor file(path);
    // [0, kept) is text carried over from the last block, not scanned yet; one byte more than the
    // text is always there, for the scanner's end mark.
    std::vector<char> buffer(kBlockSize + 1);
    std::size_t kept = 0;
    std::uint64_t offset = begin;
    bool ended = false;
    while (offset < end && !ended) {
        const std::size_t want
            = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, end - offset));
        if (buffer.size() < kept + want + 1)
            buffer.resize(std::max(buffer.size() * 2, kept + want + 1));
        char* fresh = buffer.data() + kept;
        const std::size_t got = file.ReadAt(fresh, want, offset);
        offset += got;
        std::size_t text = got;
        if (char* zero = static_cast<char*>(std::memchr(fresh, '\0', got))) {
            if (zeroBytes == ZeroByteRule::EndsText) {
                text = static_cast<std::size_t>(zero - fresh);
                ended = true;
            } else {
                std::replace(fresh, fresh + got, '\0', '\n');
            }
        }
        kept += text;
        if (afterBlock)
            afterBlock(offset - begin);
        const bool last = ended || got < want || offset >= end;
        std::size_t cut = last ? kept : AddressSafeCut(std::string_view(buffer.data(), kept));
        if (cut == 0 && kept < kMaxEngineText)
            continue; // a line runs on: read more of it
        if (cut == 0)
            cut = kept; // a gigabyte of address characters: no exact cut exists
        ScanWritableText(engine, buffer.data(), cut, onMatch);
        std::memmove(buffer.data(), buffer.data() + cut, kept - cut);
        kept -= cut;
        if (got < want)
            break; // the file is shorter than it was: nothing more to read
    }
    return ended;
}

} // namespace quillmere
