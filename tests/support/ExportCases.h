#pragma once

#include <string>
#include <vector>

namespace quillmere {

// The bytes an export must give for a list, shared by the tests of the program's Save and Dump
// commands and of the command-line harvester, so both are held to one table.
struct ExportRow {
    std::string name; // Windows-1252 bytes
    std::string address;
};

struct ExportCase {
    const char* name;
    std::vector<ExportRow> rows;
    // Empty for the CSV file; else the text dump with this chunk size, as the Custom item's input
    // box takes it ("10", "-1", "$10").
    std::string chunkSize;
    std::string bytes; // the whole file
};

// Rows whose names are the part of their address before the "@" (as harvesting names them), so
// the harvester can make them from a file that holds the addresses.
bool NamesAreHarvested(const ExportCase& c);

// The cases: CSV files and dumps of every shape.
const std::vector<ExportCase>& ExportCases();

} // namespace quillmere
