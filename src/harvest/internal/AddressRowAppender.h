#pragma once

#include <string>
#include <string_view>

namespace quillmere {

class TListTree;

// Appends harvested addresses to the list as new rows: the row name from the address, then the
// address as the row's first column text, both taken from Windows-1252. An address is ASCII, so
// the list takes its bytes as they are; other texts are converted in a buffer kept between rows.
// Either way a load of a million addresses costs no allocation per row.
class AddressRowAppender {
public:
    explicit AddressRowAppender(TListTree& list)
        : m_list(list)
    {
    }

    // Returns the new row's index.
    int Append(std::string_view address);

private:
    TListTree& m_list;
    std::u16string m_nameBuffer;
    std::u16string m_addressBuffer;
};

} // namespace quillmere
