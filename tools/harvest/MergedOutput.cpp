/*
 * Writes the finished rows in one of three ways. With `found` and no add, only the rows also in
 * `found` go out, each ended by CRLF. Otherwise `found`, when given, is first inserted into
 * `rows`, and every row then goes out as a text dump in chunks of dumpChunkSize, or as CSV named
 * by RowNameFromAddress.
 */
#include "MergedOutput.h"

#include "AddressScanner.h"
#include "AddressSet.h"
#include "CsvWriter.h"
#include "OutputStream.h"
#include "TextDumpWriter.h"

namespace quillmere {

std::size_t WriteHarvestOutput(OutputStream& out, AddressSet& rows, const AddressSet* found,
    bool add, std::optional<int> dumpChunkSize)
{
    if (found && !add) {
        std::size_t selected = 0;
        for (std::size_t row = 0; row < rows.Size(); ++row) {
            if (!found->Contains(rows.At(row)))
                continue;
            out.Write(rows.At(row));
            out.Write("\r\n");
            ++selected;
        }
        // Counts only the selected rows, so this can be less than rows.Size().
        return selected;
    }
    if (found) {
        for (std::size_t j = 0; j < found->Size(); ++j)
            rows.Insert(found->At(j));
    }
    // Addresses are ASCII, so the row texts need no code-page conversion on their way out.
    if (dumpChunkSize) {
        TextDumpWriter dump(out, *dumpChunkSize);
        for (std::size_t row = 0; row < rows.Size(); ++row)
            dump.WriteAddress(rows.At(row));
    } else {
        CsvWriter csv(out);
        for (std::size_t row = 0; row < rows.Size(); ++row)
            csv.WriteRow(RowNameFromAddress(rows.At(row)), rows.At(row));
    }
    return rows.Size();
}

} // namespace quillmere
