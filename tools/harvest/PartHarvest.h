#pragma once

#include "HarvestOptions.h"

namespace quillmere {

// Runs --part K/N: harvests the part's bytes of the inputs and the --select files and writes its
// part list (PartList.h) to standard output. Problems are reported on standard error and marked
// in the list. Returns 0 when the list was written, 2 when a file could not be read (the list is
// still written) or the list could not be.
int RunPartHarvest(const HarvestOptions& options);

} // namespace quillmere
