#pragma once

#include <QString>
#include <string>
#include <vector>

namespace quillmere {

// What a command-line program gave back.
struct ToolResult {
    std::string out;
    std::string err;
    int status = -1;
};

// Runs `program` with `arguments` in `folder` as a separate process, hands it `input` on standard
// input and waits for it (a minute at most). `stdoutFile`, when given, takes its standard output
// instead of the result.
ToolResult RunTool(const QString& program, const QString& folder,
    const std::vector<std::string>& arguments, const std::string& input = {},
    const QString& stdoutFile = {});

} // namespace quillmere
