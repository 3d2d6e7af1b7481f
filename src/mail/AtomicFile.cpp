/*
 * Writes a replacement file beside its target and swaps it in with rename. The constructor makes a
 * uniquely named temporary file with mkostemp and copies the old file's permission bits onto it.
 * Write appends bytes through the kept descriptor, and Commit flushes, closes, renames and then
 * flushes the folder. Commit sets the descriptor to -1 once it closes it, so the destructor never
 * closes it twice. m_committed stops the destructor from unlinking a file that now stands at the
 * target path.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace quillmere {

namespace {

[[noreturn]] void ThrowLastError(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

std::string FolderOf(const std::string& path)
{
    // A path without a slash lies in the current folder ("name" gives "."), and "/name" gives "/"
    // rather than an empty folder name.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only lasting once the folder's entry is on disk too. Failing that, the new file is
// still whole, so nothing is reported.
void SyncFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

AtomicFile::AtomicFile(std::string path)
    : m_path(std::move(path))
    , m_temporaryPath(m_path + ".XXXXXX")
{
    // mkostemp overwrites the six X's in place, so it needs a writable, null-terminated copy; the
    // chosen name is then read back into m_temporaryPath.
    std::vector<char> name(m_temporaryPath.begin(), m_temporaryPath.end());
    name.push_back('\0');
    m_descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_descriptor < 0)
        ThrowLastError("cannot create a file next to " + m_path);
    m_temporaryPath.assign(name.data());

    struct stat old { };
    if (::stat(m_path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(m_descriptor, old.st_mode & 07777);
}

AtomicFile::~AtomicFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    if (!m_committed)
        ::unlink(m_temporaryPath.c_str());
}

void AtomicFile::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        // write may take only part of the bytes, so the loop drops what was written and goes on;
        // an interrupted call is retried.
        const ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = ENOSPC; // a write that makes no progress is out of room
        if (written <= 0)
            ThrowLastError("cannot write " + m_temporaryPath);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void AtomicFile::Commit()
{
    if (::fsync(m_descriptor) != 0)
        ThrowLastError("cannot write " + m_temporaryPath);
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0)
        ThrowLastError("cannot write " + m_temporaryPath);
    if (::rename(m_temporaryPath.c_str(), m_path.c_str()) != 0)
        ThrowLastError("cannot replace " + m_path);
    m_committed = true;
    SyncFolder(FolderOf(m_path));
}

} // namespace quillmere
