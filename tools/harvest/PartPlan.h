#pragma once

#include "PartNumber.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

// One file of a run, in the order the run reads them: the files to harvest, then the --select
// files. Only regular files are cut into parts; anything else (standard input, a folder, a file
// that cannot be looked at) counts as empty and goes whole to one part, which reports it if it
// cannot be read.
struct PartInput {
    std::string path;
    std::uint64_t size = 0;
    bool splittable = false;
    // Only whole: a file that is decoded (an archive, a compressed stream) cannot be taken up in
    // the middle of its bytes, so its size weighs the parts but every cut moves to its end.
    bool wholeOnly = false;
    bool selecting = false; // a --select file
};

// Looks at every file once (stat) to learn its size. `decoded`: the files are harvested decoded,
// so each goes whole to one part, and parts of decoded and raw runs tell apart.
std::vector<PartInput> DescribePartInputs(const std::vector<std::string>& files,
    const std::vector<std::string>& selectFiles, bool decoded = false);

// A piece of one file that a part harvests: bytes [begin, end) of input `file`.
struct PartSegment {
    std::size_t file = 0;
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    bool whole = false; // the file from start to end, read as the plain harvester reads it
};

// What a part harvests: the bytes [start, end) of all inputs laid end to end, as segments in input
// order.
struct PartPlan {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t totalBytes = 0;
    std::uint64_t fingerprint = 0; // of the input paths and sizes, so parts of other runs show
    std::vector<PartSegment> segments;
};

// Plans part `part` of `inputs`. Part k nominally ends at byte total * k / N; a bound that falls
// inside a file moves on to just after the first byte from there on that no address contains
// (or to the end of the file), so the part before and the part after agree on it by reading the
// same bytes, and no address is cut in two. Reads a few bytes around each bound.
PartPlan PlanPart(const std::vector<PartInput>& inputs, PartNumber part);

} // namespace quillmere
