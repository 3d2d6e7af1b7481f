#pragma once

#include "HarvestOptions.h"

namespace quillmere {

// Runs --merge: reads the part lists of one --part run (all N of them, in any order on the
// command line), joins them in part order and writes what one run over all the inputs writes,
// byte for byte, with the same exit status. A list that is missing, doubled, cut off or from
// another run is reported and nothing is written (exit status 2).
int RunMerge(const HarvestOptions& options);

} // namespace quillmere
