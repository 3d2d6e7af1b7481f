#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillmere {

// Turns the FILE arguments into the files to harvest, in order. With `recursive`, a folder stands
// for every regular file below it, sorted byte-wise by path (links inside the folder are not
// followed, so nothing is harvested twice and no loop is entered). A folder that cannot be listed
// is reported to `onError` (with the FileOpenError text) and skipped. Without `recursive`, a
// folder stays in the list and fails when it is opened, like any unreadable file.
std::vector<std::string> ListInputFiles(const std::vector<std::string>& arguments, bool recursive,
    const std::function<void(const std::string& message)>& onError);

} // namespace quillmere
