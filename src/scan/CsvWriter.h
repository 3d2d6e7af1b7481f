#pragma once

#include <string_view>

namespace quillmere {

class OutputStream;

// Writes an address list as a CSV file: the header line "EmailName,EmailAddress", then one line
// "name,address" per row, every line ended by CR LF. Rows are handed over one at a time as 8-bit
// (Windows-1252) texts, so the program's Save command and the command-line harvester write the
// same bytes for the same rows.
//
// A field that holds a comma, a double quote, a CR or an LF is written in double quotes with its
// inner quotes doubled (RFC 4180): a name typed as `Smith, John` must come back as one field, not
// two. Every other field is written exactly as it is, so a file of ordinary rows has no quotes.
class CsvWriter {
public:
    // Writes the header line.
    explicit CsvWriter(OutputStream& out);

    void WriteRow(std::string_view name, std::string_view address);

private:
    void WriteField(std::string_view text);

    OutputStream& m_out;
};

} // namespace quillmere
