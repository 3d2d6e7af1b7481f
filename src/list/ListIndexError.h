#pragma once

#include <stdexcept>

namespace quillmere {

// The list's error for an index that is not there: "List index out of bounds (<index>)". Raised for
// the address of a row that has no column texts (index 0) and for a row index outside the list.
class ListIndexError : public std::out_of_range {
public:
    explicit ListIndexError(long long index);
    long long Index() const { return m_index; }

private:
    long long m_index;
};

} // namespace quillmere
