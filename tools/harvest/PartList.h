#pragma once

#include "PartNumber.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillmere {

class OutputStream;

// The part list --part writes and --merge reads: plain text, one item a line (LF), so that it can
// be looked at and moved around by any tool. Addresses hold no line breaks, so they need no
// quoting.
//
//     quillmere-harvest part list 1           the format and its version
//     part K N
//     inputs FILES BYTES FINGERPRINT          the same in every part of a run
//     options binary=0|1 select=0|1 add=0|1 dump=N|none
//     span START END                          the bytes of the inputs laid end to end
//     head FILE|-                             the file the part starts inside of
//     tail FILE|- ended=0|1                   the file the next part goes on inside of, and
//                                             whether a zero byte ended its text in this part
//     trouble 0|1                             a file could not be read
//     run head|body rows|found COUNT          then COUNT addresses, one a line
//     ...
//     end
//
// A part's matches come in runs, each holding every address once in the order of first
// occurrence: the head run (the matches of the file the part starts inside of, which the merge
// drops when a zero byte ended that file's text in an earlier part), then the rows and the found
// addresses of the --select files. FILE is the file's place in the run's inputs, from 0.
struct PartListOptions {
    bool binary = false;
    bool select = false;
    bool add = false;
    std::optional<int> dumpChunkSize;

    bool operator==(const PartListOptions&) const = default;
};

struct PartListHeader {
    PartNumber part;
    std::uint64_t fileCount = 0;
    std::uint64_t totalBytes = 0;
    std::uint64_t fingerprint = 0;
    PartListOptions options;
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::optional<std::uint64_t> headFile;
    std::optional<std::uint64_t> tailFile;
    bool tailEnded = false;
    bool trouble = false;
};

struct PartRun {
    bool head = false;
    bool found = false; // addresses of the --select files, not rows
    std::vector<std::string> addresses;
};

// A part list that is not one, comes from another version, or breaks off. what() names the file.
class PartListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes a whole list. Raises WriteError.
void WritePartList(
    OutputStream& out, const PartListHeader& header, const std::vector<PartRun>& runs);

// Reads a part list from `path`, one run at a time.
class PartListReader {
public:
    // Opens the file and reads its header. Raises PartListError.
    explicit PartListReader(const std::string& path);
    PartListReader(const PartListReader&) = delete;
    PartListReader& operator=(const PartListReader&) = delete;

    const PartListHeader& Header() const { return m_header; }

    // The next run; false after the last one, once the end mark has been read. Raises
    // PartListError.
    bool NextRun(PartRun& run);

private:
    bool ReadLine(std::string& line);
    std::string NextLine(const char* what);
    [[noreturn]] void Fail(const std::string& reason) const;

    std::string m_path;
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
    std::uint64_t m_lineNumber = 0;
    PartListHeader m_header;
    bool m_done = false;
};

} // namespace quillmere
