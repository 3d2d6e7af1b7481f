#pragma once

#include "BlockScanner.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// What a parallel scan tells its caller, always on the caller's thread and in file order.
struct ParallelScanEvents {
    // Each address of a part of the input, once per part, in the order of first occurrence there.
    std::function<void(std::string_view address)> onAddress;
    // A file that could not be read (the FileOpenError text); the other files are still scanned.
    std::function<void(const std::string& message)> onProblem;
    std::function<void(std::uint64_t bytes)> onBytes;
    std::function<void()> onFileDone;
};

struct ParallelScanOptions {
    BlockScanOptions scan;
    unsigned threads = 2;
    // Regular files are split into parts of at most this size (and at least a megabyte, or this
    // size when it is smaller), about four a thread.
    std::uint64_t partSize = std::uint64_t { 8 } << 20;
};

// Scans `files` ("-" is standard input) on several threads and hands on what was found as if one
// thread had scanned the files one after the other: every address of a file, and of each file
// before it, arrives before the addresses that first occur after it, so inserting them into an
// AddressSet in arrival order gives the rows of a single-threaded scan, in the same order. Large
// regular files are split into parts just after bytes no address contains (a line break, a
// space...), looked for only a short way past each nominal offset, so that one file keeps every
// thread busy too; a file with nowhere to cut costs those looks and is scanned on the caller's
// thread. The files are planned as the threads need them: their sizes are looked at while the
// files before them are scanned. A file that another program truncates while its parts are
// scanned is reported as a problem ("truncated while being read") after the rows of the parts
// before the loss.
//
// Memory: a few parts per thread are in flight, each holding its distinct addresses; the input is
// read block by block as by BlockScanner.
void ScanInParallel(const std::vector<std::string>& files, const ParallelScanOptions& options,
    const ParallelScanEvents& events);

} // namespace quillmere
