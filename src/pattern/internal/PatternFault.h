#pragma once

#include "PatternErrorCode.h"

namespace quillmere {

// Thrown inside the compiler and the matcher; TPattern turns it into an EPatternError through its
// RaiseError, so that the message table and LastErrorCode live in one place.
struct PatternFault {
    PatternFault(PatternErrorCode fault, int at = 0)
        : code(static_cast<int>(fault))
        , position(at)
    {
    }

    int code; // a PatternErrorCode
    int position; // 0-based offset of the compiler's cursor; 0 outside compilation
};

} // namespace quillmere
