#include "AddressRowAppender.h"

#include "AddressScanner.h"
#include "CodePage1252.h"
#include "TListTree.h"

namespace quillmere {

int AddressRowAppender::Append(std::string_view address)
{
    const std::string_view name = RowNameFromAddress(address);
    // The name is a piece of the address, so one look at the address answers for both.
    if (AllSameInLatin1(address)) {
        return m_list.AppendRow(QLatin1StringView(name.data(), static_cast<qsizetype>(name.size())),
            QLatin1StringView(address.data(), static_cast<qsizetype>(address.size())));
    }
    return m_list.AppendRow(
        FromWindows1252(name, m_nameBuffer), FromWindows1252(address, m_addressBuffer));
}

} // namespace quillmere
