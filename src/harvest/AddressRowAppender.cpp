#include "AddressRowAppender.h"

#include "AddressScanner.h"
#include "CodePage1252.h"
#include "TListTree.h"

namespace quillmere {

int AddressRowAppender::Append(std::string_view address)
{
    const QAnyStringView name = FromWindows1252(RowNameFromAddress(address), m_nameBuffer);
    return m_list.AppendRow(name, FromWindows1252(address, m_addressBuffer));
}

} // namespace quillmere
