#pragma once

#include "HarvestOptions.h"

namespace quillmere {

// Exit statuses, as grep uses them, plus the customary one for a wrong command line.
enum ExitStatus { kFound = 0, kNothingFound = 1, kTrouble = 2, kUsage = 64 };

// Runs the harvester: loads the files into an empty list as the Load command does (every address
// once, letter case ignored, in the order of first occurrence), optionally selects and adds
// against further files as the matching-selection commands do, and writes the result to standard
// output. Problems are reported on standard error. Returns the exit status.
int RunHarvester(const HarvestOptions& options);

} // namespace quillmere
