#pragma once

#include "CommandContext.h"
#include "RecordingStatusLine.h"
#include "ScriptedDesktop.h"
#include "TListTree.h"
#include "TempFiles.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quillmere {

// A row as a test states it (texts in UTF-8).
struct Row {
    std::string name;
    std::string address;
    bool selected = false;

    bool operator==(const Row&) const = default;
};

inline void PrintTo(const Row& row, std::ostream* out)
{
    *out << '{' << row.name << ", " << row.address << (row.selected ? ", selected}" : "}");
}

// What a harvesting command works on, headless: a list, a recording status line, a scripted desktop
// and a folder for the files the command reads.
class CommandFixture : public testing::Test {
protected:
    void AddRows(const std::vector<Row>& rows);
    std::vector<Row> Rows() const;

    // The progress and final texts the status line was given, in UTF-8.
    std::vector<std::string> ProgressTexts() const;
    std::vector<std::string> FinalTexts() const;

    // Writes each text to its own file (file1.txt, file2.txt, ...) and returns their full paths.
    QStringList WriteFiles(const std::vector<std::string>& contents);

    // Checks the open dialog and the "Total Files Selected..." box that every command starts with.
    void ExpectOpeningCalls(bool clearFileName, qsizetype fileCount);

    TempFiles m_files;
    TListTree m_list;
    RecordingStatusLine m_status;
    ScriptedDesktop m_desktop;
    int m_found = 0;
    CommandContext m_context { m_list, m_status, m_desktop, m_found };
};

} // namespace quillmere
