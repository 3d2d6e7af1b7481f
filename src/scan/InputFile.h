#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillmere {

// A file that cannot be opened or read (vanished, no permission, a folder, a read error). what()
// is "Cannot open file "PATH". REASON" with the full path and the system's text for the error.
class FileOpenError : public std::runtime_error {
public:
    FileOpenError(const std::string& fullPath, int errorNumber);
    // The same message with a reason of our own in place of the system's text.
    FileOpenError(const std::string& fullPath, const std::string& reason);
};

// The reason given when a mapped file was cut short by another program while it was read.
inline constexpr const char* kTruncatedWhileRead = "The file was truncated while being read.";

// The path as the user should see it in messages: made absolute against the working folder,
// without resolving links.
std::string FullPathForMessages(const std::string& path);

// A file open for reading from start to end, closed when the object goes. Other programs may go on
// reading it meanwhile. Reads that fail raise FileOpenError naming the file.
//
// Cost: each Read is one system call (repeated only when interrupted).
class InputFile {
public:
    // Opens `path` (bytes as the file system takes them). A folder is refused like an unreadable
    // file, since reading one gives nothing sensible.
    static InputFile Open(const std::string& path);
    // The program's standard input; it is not closed when the object goes. When it is a regular
    // file, only the bytes from its current read position on are delivered (another program may
    // have read part of it before), whether they are read or mapped.
    static InputFile StandardInput();
    // Opens `path` for the bytes [from, to) alone (clamped to the file's size), read by position
    // so that several readers may share one file, each with its own part.
    static InputFile OpenRange(const std::string& path, std::uint64_t from, std::uint64_t to);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&&) = delete;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Reads up to `size` bytes into `buffer`; 0 at the end of the file.
    std::size_t Read(char* buffer, std::size_t size);

    // The file's bytes (from the start position on, up to the end of the range) mapped into
    // memory, for reading without copying; empty when it is not a regular file or cannot be
    // mapped (Read still serves then). The mapping is private: a byte written to it changes a
    // private copy of its page, never the file. One more byte after the end is mapped too (zero),
    // so that it can be written as well. It lives as long as the object.
    // When another program truncates the file meanwhile, the bytes past its new end read as zeros
    // (the page that faults is replaced by a zero page of our own, see MappingGuard) instead of
    // ending the process; MappingCutShort then tells so.
    std::span<char> Map();
    // True when the file was truncated below the mapped bytes after Map: some of what the mapping
    // delivered were zeros standing in for the lost bytes. Asked after reading the mapping.
    bool MappingCutShort() const;
    // Lets the memory give back the mapped pages before `offset` (counted from the first byte
    // Map delivers), which will not be looked at again, so that harvesting a huge file does not
    // hold all of it (the file is not changed).
    void ReleaseMappedBefore(std::uint64_t offset);

    // The number of bytes a regular file delivers (its size less the start position, or the
    // range's length; 0 when it is not a regular file), to reserve memory.
    std::uint64_t SizeHint() const { return m_sizeHint; }

    const std::string& FullPath() const;

private:
    InputFile(int descriptor, bool owned, std::string path, std::uint64_t sizeHint);

    int m_descriptor;
    bool m_owned;
    // Made absolute only when a message needs it: that asks the system for the working folder,
    // which would cost a folder of small files a call per file.
    mutable std::string m_path;
    mutable bool m_pathIsFull;
    std::uint64_t m_sizeHint;
    std::uint64_t m_start = 0; // where the delivered bytes start in the file
    bool m_ranged = false; // read by position (m_position) up to m_start + m_sizeHint
    std::uint64_t m_position = 0;
    void* m_mapping = nullptr;
    std::size_t m_mappingLength = 0;
    int m_mappingSlot = -1; // in the registry of guarded mappings
};

} // namespace quillmere
