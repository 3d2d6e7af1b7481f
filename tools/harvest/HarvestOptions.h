#pragma once

#include "DecodingScanner.h"
#include "PartNumber.h"

#include <cstdint>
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
    std::optional<PartNumber> part; // --part K/N: harvest one part, write its part list
    bool merge = false; // --merge: the inputs are part lists to join into the output
    bool decode = false; // archives, compressed streams, Unicode text, mail parts, PDF streams
    std::uint64_t decodeLimit = std::uint64_t { 16 } << 30; // decoded bytes per file at most
    std::optional<unsigned> jobs; // threads that scan; unset: one per core
};

// A size as --decode-limit takes it: a whole number of bytes, optionally followed by K, M, G or T
// (powers of 1024, with or without "iB"). Empty when the text is none.
std::optional<std::uint64_t> ParseByteSize(const std::string& text);

// How whole files are read under these options.
BlockScanOptions BlockScanOptionsOf(const HarvestOptions& options);

// What the decoding stage is to do under these options.
DecodeOptions DecodeOptionsOf(const HarvestOptions& options);

// Reads the arguments after the program name. Raises UsageError.
HarvestOptions ParseHarvestOptions(const std::vector<std::string>& arguments);

// The text --help prints.
const char* HarvestUsage();

} // namespace quillmere
