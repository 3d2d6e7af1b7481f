#include "InputFile.h"

#include "MappingGuard.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quillmere {

FileOpenError::FileOpenError(const std::string& fullPath, int errorNumber)
    : std::runtime_error(
        "Cannot open file \"" + fullPath + "\". " + std::system_category().message(errorNumber))
{
}

FileOpenError::FileOpenError(const std::string& fullPath, const std::string& reason)
    : std::runtime_error("Cannot open file \"" + fullPath + "\". " + reason)
{
}

std::string FullPathForMessages(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

InputFile::InputFile(int descriptor, bool owned, std::string path, std::uint64_t sizeHint)
    : m_descriptor(descriptor)
    , m_owned(owned)
    , m_path(std::move(path))
    , m_pathIsFull(!owned)
    , m_sizeHint(sizeHint)
{
}

InputFile::InputFile(InputFile&& other) noexcept
    : m_descriptor(other.m_descriptor)
    , m_owned(other.m_owned)
    , m_path(std::move(other.m_path))
    , m_pathIsFull(other.m_pathIsFull)
    , m_sizeHint(other.m_sizeHint)
    , m_start(other.m_start)
    , m_ranged(other.m_ranged)
    , m_position(other.m_position)
    , m_mapping(other.m_mapping)
    , m_mappingLength(other.m_mappingLength)
    , m_mappingSlot(other.m_mappingSlot)
{
    other.m_owned = false;
    other.m_mapping = nullptr;
    other.m_mappingSlot = -1;
}

InputFile::~InputFile()
{
    if (m_mapping) {
        ReleaseMapping(m_mappingSlot);
        ::munmap(m_mapping, m_mappingLength);
    }
    if (m_owned)
        ::close(m_descriptor);
}

InputFile InputFile::Open(const std::string& path)
{
    int descriptor;
    do
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        throw FileOpenError(FullPathForMessages(path), errno);
    InputFile file(descriptor, true, path, 0);
    struct stat info { };
    if (::fstat(descriptor, &info) != 0)
        throw FileOpenError(file.FullPath(), errno);
    if (S_ISDIR(info.st_mode))
        throw FileOpenError(file.FullPath(), EISDIR);
    if (S_ISREG(info.st_mode))
        file.m_sizeHint = static_cast<std::uint64_t>(info.st_size);
    return file;
}

InputFile InputFile::OpenRange(const std::string& path, std::uint64_t from, std::uint64_t to)
{
    InputFile file = Open(path);
    const std::uint64_t size = file.m_sizeHint;
    file.m_start = std::min(from, size);
    file.m_sizeHint = std::min(to, size) - std::min(file.m_start, std::min(to, size));
    file.m_ranged = true;
    file.m_position = file.m_start;
    return file;
}

InputFile InputFile::StandardInput()
{
    InputFile file(STDIN_FILENO, false, "-", 0);
    struct stat info { };
    if (::fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode)) {
        // The shell may hand over a file that a command before us has partly read: the bytes
        // before the read position are not ours to harvest.
        const off_t position = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
        const auto size = static_cast<std::uint64_t>(info.st_size);
        file.m_start = position > 0 ? std::min(static_cast<std::uint64_t>(position), size) : 0;
        file.m_sizeHint = size - file.m_start;
    }
    return file;
}

std::span<char> InputFile::Map()
{
    const auto pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    // A mapping starts at a page boundary: the one at or before the first byte delivered.
    const std::uint64_t base = m_start / pageSize * pageSize;
    const std::uint64_t skipped = m_start - base;
    if (!m_mapping && m_sizeHint > 0 && skipped + m_sizeHint <= SIZE_MAX - 2 * pageSize) {
        // The file's pages, then one zero page of our own, so that the byte after the end can
        // always be written (a page past the end of a file cannot even be read).
        const auto size = static_cast<std::size_t>(skipped + m_sizeHint);
        const std::size_t length = (size + pageSize - 1) / pageSize * pageSize + pageSize;
        void* area
            = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED)
            return {};
        if (::mmap(area, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, m_descriptor,
                static_cast<off_t>(base))
            == MAP_FAILED) {
            ::munmap(area, length);
            return {};
        }
        // Registered so that a truncation meanwhile reads as zeros instead of ending the
        // process; a mapping that cannot be guarded is not used (Read serves).
        m_mappingSlot = RegisterMapping(area, size);
        if (m_mappingSlot < 0) {
            ::munmap(area, length);
            return {};
        }
        ::madvise(area, size, MADV_SEQUENTIAL);
        m_mapping = area;
        m_mappingLength = length;
    }
    return m_mapping ? std::span<char>(static_cast<char*>(m_mapping) + skipped, m_sizeHint)
                     : std::span<char>();
}

void InputFile::ReleaseMappedBefore(std::uint64_t offset)
{
    const auto pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const std::uint64_t skipped = m_start % pageSize;
    const std::uint64_t length = (skipped + std::min(offset, m_sizeHint)) / pageSize * pageSize;
    if (m_mapping && length > 0)
        ::madvise(m_mapping, static_cast<std::size_t>(length), MADV_DONTNEED);
}

bool InputFile::MappingCutShort() const
{
    if (!m_mapping)
        return false;
    if (MappingFaults(m_mappingSlot) > 0)
        return true;
    // A cut inside the last page touched raises no fault (the rest of that page reads as zeros),
    // so the size is checked as well.
    struct stat info { };
    return ::fstat(m_descriptor, &info) == 0
        && static_cast<std::uint64_t>(info.st_size) < m_start + m_sizeHint;
}

const std::string& InputFile::FullPath() const
{
    if (!m_pathIsFull) {
        m_path = FullPathForMessages(m_path);
        m_pathIsFull = true;
    }
    return m_path;
}

std::size_t InputFile::Read(char* buffer, std::size_t size)
{
    if (m_ranged)
        size = static_cast<std::size_t>(
            std::min<std::uint64_t>(size, m_start + m_sizeHint - m_position));
    for (;;) {
        const ssize_t count = m_ranged
            ? ::pread(m_descriptor, buffer, size, static_cast<off_t>(m_position))
            : ::read(m_descriptor, buffer, size);
        if (count >= 0) {
            m_position += static_cast<std::uint64_t>(count);
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR)
            throw FileOpenError(FullPath(), errno);
    }
}

} // namespace quillmere
