/*
 * Builds the list's out-of-range error and keeps the index for callers.
 */
#include "ListIndexError.h"

#include <string>

namespace quillmere {

ListIndexError::ListIndexError(long long index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")")
    , m_index(index)
{
}

} // namespace quillmere
