#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// Replaces a file as a whole. The new bytes go to a temporary file in the same folder, which is
// flushed to disk and then renamed over the old file, so until Commit() succeeds the old file stays
// exactly as it was: a crash, a full disk or a failed write never leaves a half-written or empty
// file in its place. An AtomicFile destroyed without a successful Commit() removes its temporary
// file.
//
// Errors are std::system_error. The replaced file keeps the permissions of the old one; a new file
// is readable and writable by its owner only.
class AtomicFile {
public:
    // Creates the temporary file next to `path`.
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Write(std::string_view bytes);

    // Flushes the temporary file to disk and puts it in the place of the file at `path`.
    void Commit();

    const std::string& TemporaryPath() const { return m_temporaryPath; }

private:
    std::string m_path;
    std::string m_temporaryPath;
    int m_descriptor = -1;
    bool m_committed = false;
};

} // namespace quillmere
