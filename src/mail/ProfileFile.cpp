/*
 * Reads a settings file whole into memory, and writes changes by reading the current text,
 * applying the editor's changes to it and handing the result to AtomicFile. ReadWholeFile sorts
 * each attempt into missing, read or unusable. Read takes whatever bytes result, which are empty
 * unless the file was read. Write resolves links first and refuses an unusable file before
 * anything changes.
 */
#include "ProfileFile.h"

#include "AtomicFile.h"
#include "ProfileEditor.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmere {

namespace {

enum class FileState { Missing, Read, Unusable };

struct FileContent {
    FileState state = FileState::Missing;
    std::string bytes;
};

// Missing only when open reports ENOENT. A non-regular file, a read error, or a file that grows
// past kMaxSize while it is read is Unusable, and its bytes are dropped so no partial text is
// used.
FileContent ReadWholeFile(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return { errno == ENOENT ? FileState::Missing : FileState::Unusable, {} };
    FileContent content { FileState::Unusable, {} };
    struct stat status { };
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
        && static_cast<std::size_t>(status.st_size) <= ProfileFile::kMaxSize) {
        content.bytes.reserve(static_cast<std::size_t>(status.st_size));
        // The size is only a hint: the file may grow while it is read.
        char chunk[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            // A zero-byte read is the end of the file, and it is the only way to reach Read.
            if (got == 0)
                content.state = FileState::Read;
            if (got <= 0
                || content.bytes.size() + static_cast<std::size_t>(got) > ProfileFile::kMaxSize)
                break;
            content.bytes.append(chunk, static_cast<std::size_t>(got));
        }
    }
    ::close(descriptor);
    if (content.state != FileState::Read)
        content.bytes.clear();
    return content;
}

// A link to the settings file is kept: the file it points at is the one replaced.
std::string FileBehindLinks(const std::string& path)
{
    std::error_code error;
    // canonical fails when the file or a link's target does not exist, so a missing file is
    // created at the path as given.
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    return error ? path : real.string();
}

} // namespace

ProfileWriteError::ProfileWriteError(const std::string& path)
    : std::runtime_error("Unable to write to " + path)
{
}

ProfileFile::ProfileFile(std::string path)
    : m_path(std::move(path))
{
}

ProfileReader ProfileFile::Read() const
{
    FileContent content = ReadWholeFile(m_path);
    return ProfileReader(std::move(content.bytes));
}

void ProfileFile::Write(const ProfileEditor& changes) const
{
    const std::string target = FileBehindLinks(m_path);
    const FileContent old = ReadWholeFile(target);
    // A missing file is applied to as empty text; only an unusable one stops the write.
    if (old.state == FileState::Unusable)
        throw ProfileWriteError(m_path);
    const std::string text = changes.ApplyTo(old.bytes);
    if (text.size() > kMaxSize)
        throw ProfileWriteError(m_path);
    try {
        const std::filesystem::path folder = std::filesystem::path(target).parent_path();
        if (!folder.empty())
            std::filesystem::create_directories(folder);
        AtomicFile file(target);
        file.Write(text);
        file.Commit();
    } catch (const std::exception&) {
        throw ProfileWriteError(m_path);
    }
}

} // namespace quillmere
