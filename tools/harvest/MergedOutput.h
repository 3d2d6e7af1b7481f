#pragma once

#include <cstddef>
#include <optional>

namespace quillmere {

class AddressSet;
class OutputStream;

// What the harvester writes for a finished list: the rows as CSV or text dump; with --select only
// the rows found in `found`, one a line; with --add the rows and then the found addresses they
// lack. `found` is null without --select. Returns the number of addresses written. Raises
// WriteError.
std::size_t WriteHarvestOutput(OutputStream& out, AddressSet& rows, const AddressSet* found,
    bool add, std::optional<int> dumpChunkSize);

} // namespace quillmere
