/*
 * Expands the FILE arguments into the paths to harvest. With recursion on, each directory argument
 * is walked depth-first by CollectFiles, which keeps regular files, descends into subdirectories
 * and skips links and other entry types. The paths found under one argument are sorted, then
 * appended in argument order; every other argument passes through as given.
 */
#include "InputList.h"

#include "InputFile.h"

#include <algorithm>
#include <filesystem>

namespace quillmere {

namespace {

namespace fs = std::filesystem;

// An error while advancing ends this folder's listing and is reported once after the loop, keeping
// the files already gathered.
void CollectFiles(const fs::path& folder, std::vector<std::string>& files,
    const std::function<void(const std::string&)>& onError)
{
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        onError(FileOpenError(FullPathForMessages(folder.string()), error.value()).what());
        return;
    }
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (error)
            break;
        // The entry's type comes with the listing on most file systems: no look-up per file.
        if (entries->is_symlink(error) || error)
            continue;
        if (entries->is_directory(error))
            CollectFiles(entries->path(), files, onError);
        else if (!error && entries->is_regular_file(error))
            files.push_back(entries->path().string());
    }
    if (error)
        onError(FileOpenError(FullPathForMessages(folder.string()), error.value()).what());
}

} // namespace

std::vector<std::string> ListInputFiles(const std::vector<std::string>& arguments, bool recursive,
    const std::function<void(const std::string& message)>& onError)
{
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        std::error_code error;
        // "-" stays as standard input, and a path whose type cannot be read passes through
        // unchanged, so it fails later when opened.
        if (!recursive || argument == "-" || !fs::is_directory(argument, error)) {
            files.push_back(argument);
            continue;
        }
        std::vector<std::string> below;
        CollectFiles(argument, below, onError);
        std::sort(below.begin(), below.end());
        files.insert(files.end(), below.begin(), below.end());
    }
    return files;
}

} // namespace quillmere
