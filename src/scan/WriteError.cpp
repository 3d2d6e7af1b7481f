#include "WriteError.h"

#include <cerrno>

namespace quillmere {

namespace {

// The program's codes are those of the system it was first written for; each Linux error number
// that means the same thing is given that code.
struct ErrorCodeRow {
    int errorNumber;
    int code;
};

constexpr ErrorCodeRow kErrorCodes[] = {
    // The writers only ever create files, so a name that is not there is a folder of the path
    // that is missing: "path not found", which the program words "Invalid filename".
    { ENOENT, 3 },
    { ENOTDIR, 3 },
    { ENAMETOOLONG, 3 },
    { ELOOP, 3 },
    // A special file whose device is not there.
    { ENXIO, 2 },
    { ENODEV, 2 },
    { EMFILE, 4 },
    { ENFILE, 4 },
    { EACCES, 5 },
    { EPERM, 5 },
    { EROFS, 5 },
    { EISDIR, 5 },
    { ETXTBSY, 5 },
    { ENOSPC, 101 },
    { EDQUOT, 101 },
    { EFBIG, 101 },
};

} // namespace

std::string IoErrorCodeText(int code)
{
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    case 100:
        return "Read beyond end of file";
    case 101:
        return "Disk full";
    case 106:
        return "Invalid numeric input";
    default:
        return "I/O error " + std::to_string(code);
    }
}

std::string IoErrorText(int errorNumber)
{
    for (const ErrorCodeRow& row : kErrorCodes) {
        if (row.errorNumber == errorNumber)
            return IoErrorCodeText(row.code);
    }
    // Not through the code table: an unknown error number may equal one of its codes.
    return "I/O error " + std::to_string(errorNumber);
}

WriteError::WriteError(int errorNumber)
    : std::runtime_error(IoErrorText(errorNumber))
    , m_errorNumber(errorNumber)
{
}

} // namespace quillmere
