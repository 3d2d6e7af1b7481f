#pragma once

namespace quillmere {

// Thrown inside the compiler and the matcher; TPattern turns it into an EPatternError through its
// RaiseError, so that the message table and LastErrorCode live in one place.
struct PatternFault {
    int code;
    int position; // 0-based offset of the compiler's cursor; 0 outside compilation
};

} // namespace quillmere
