#pragma once

#include "CsvWriter.h"
#include "TextDumpWriter.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace quillmere {

class AddressSet;
class OutputStream;

// The whole list as the command line asks for it: CSV rows (the header is written first), or the
// addresses of the text dump. The program's own writers, so the bytes are the program's.
class ListWriter {
public:
    ListWriter(OutputStream& out, std::optional<int> dumpChunkSize);

    void WriteRow(std::string_view address);

private:
    std::optional<CsvWriter> m_csv;
    std::optional<TextDumpWriter> m_dump;
};

// What the harvester writes for a finished list: the rows as CSV or text dump; with --select only
// the rows found in `found`, one a line; with --add the rows and then the found addresses they
// lack. `found` is null without --select. Returns the number of addresses written. Raises
// WriteError.
std::size_t WriteHarvestOutput(OutputStream& out, AddressSet& rows, const AddressSet* found,
    bool add, std::optional<int> dumpChunkSize);

} // namespace quillmere
