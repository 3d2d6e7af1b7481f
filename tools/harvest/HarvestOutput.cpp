#include "HarvestOutput.h"

#include "AddressScanner.h"
#include "AddressSet.h"
#include "OutputStream.h"

namespace quillmere {

ListWriter::ListWriter(OutputStream& out, std::optional<int> dumpChunkSize)
{
    if (dumpChunkSize)
        m_dump.emplace(out, *dumpChunkSize);
    else
        m_csv.emplace(out);
}

void ListWriter::WriteRow(std::string_view address)
{
    // Addresses are ASCII, so the row texts need no code-page conversion on their way out.
    if (m_dump)
        m_dump->WriteAddress(address);
    else
        m_csv->WriteRow(RowNameFromAddress(address), address);
}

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
        return selected;
    }
    // Found addresses are distinct among themselves, so adding each to the rows as it goes
    // answers exactly like a comparison with the rows as they were before.
    if (found) {
        for (std::size_t j = 0; j < found->Size(); ++j)
            rows.Insert(found->At(j));
    }
    ListWriter writer(out, dumpChunkSize);
    for (std::size_t row = 0; row < rows.Size(); ++row)
        writer.WriteRow(rows.At(row));
    return rows.Size();
}

} // namespace quillmere
