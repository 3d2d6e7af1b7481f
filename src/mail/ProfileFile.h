#pragma once

#include "ProfileReader.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace quillmere {

class ProfileEditor;

// The failure of a write to a profile file: "Unable to write to " and the file's path. The file
// is then as it was before.
class ProfileWriteError : public std::runtime_error {
public:
    explicit ProfileWriteError(const std::string& path);
};

// A profile (INI) file on disk: 8-bit text, one "key=value" a line under "[section]" headers,
// CR LF line ends. Each read and each write opens the file, does its work and closes it again.
//
// A settings file is a few kilobytes. One larger than kMaxSize is none this program wrote (or one
// it could not read back), so it is left alone: reading it gives no values, and writing to it fails
// instead of replacing what the program never looked at.
class ProfileFile {
public:
    static constexpr std::size_t kMaxSize = 16 * 1024 * 1024;

    explicit ProfileFile(std::string path);

    const std::string& Path() const { return m_path; }

    // The file's values. A file that is missing, cannot be read or is too large reads as empty,
    // so every value takes its default.
    ProfileReader Read() const;

    // Applies the changes to the file as it is now; a missing file (and its folder) is created.
    // The new text replaces the old file as a whole (AtomicFile), so a failure at any point leaves
    // the old file whole. Throws ProfileWriteError.
    void Write(const ProfileEditor& changes) const;

private:
    std::string m_path;
};

} // namespace quillmere
