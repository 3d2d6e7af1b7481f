#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillmere {

// A command line the harvester cannot make sense of; what() says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the command line asks for.
struct HarvestOptions {
    std::vector<std::string> inputs; // files, folders (with recursive) and "-" for standard input
    std::vector<std::string> selectFiles;
    bool recursive = false;
    bool binary = false; // a zero byte is a line break instead of the end of the text
    bool add = false;
    bool progress = false;
    bool help = false;
    bool version = false;
    std::optional<int> dumpChunkSize;
    std::optional<unsigned> jobs; // threads that scan; unset: one per core
};

// Reads the arguments after the program name. Raises UsageError.
HarvestOptions ParseHarvestOptions(const std::vector<std::string>& arguments);

// The text --help prints.
const char* HarvestUsage();

} // namespace quillmere
