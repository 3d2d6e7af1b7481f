#pragma once

#include <stdexcept>
#include <string>

namespace quillmere {

// The program's text for a failed file operation, from the Linux error number: the texts users of
// the program know ("Disk full", "File access denied", ...), one table for every writer. An error
// number the table does not know reads "I/O error N" with N the error number.
std::string IoErrorText(int errorNumber);

// The program's text for its own I/O error code (2 "File not found", 3 "Invalid filename", 4 "Too
// many open files", 5 "File access denied", 100 "Read beyond end of file", 101 "Disk full", 106
// "Invalid numeric input"); any other code reads "I/O error N".
std::string IoErrorCodeText(int code);

// A file that could not be created, written, flushed or closed. what() is IoErrorText of the error
// number, so the main window's error box shows "Disk full." and the harvester prints "Disk full".
class WriteError : public std::runtime_error {
public:
    explicit WriteError(int errorNumber);

    int ErrorNumber() const { return m_errorNumber; }

private:
    int m_errorNumber;
};

} // namespace quillmere
