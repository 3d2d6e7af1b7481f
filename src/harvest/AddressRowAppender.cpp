#include "AddressRowAppender.h"

#include "AddressScanner.h"
#include "CodePage1252.h"
#include "TListTree.h"

namespace quillmere {

int AddressRowAppender::Append(std::string_view address)
{
    const int row = m_list.AppendRow();
    m_list.SetRowName(row, FromWindows1252(RowNameFromAddress(address), m_wide));
    m_list.AddColumnText(row, FromWindows1252(address, m_wide));
    return row;
}

} // namespace quillmere
