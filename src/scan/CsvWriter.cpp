/*
 * Writes comma-separated rows of a name and an address under a fixed header, each line ending in
 * CR LF. A field is quoted only when it holds a comma, a quote, CR or LF, and every quote inside
 * it is then doubled.
 */
#include "CsvWriter.h"

#include "OutputStream.h"

namespace quillmere {

namespace {

constexpr std::string_view kHeader = "EmailName,EmailAddress\r\n";

bool NeedsQuotes(std::string_view text)
{
    // One pass of plain comparisons: a million rows go through here.
    for (const char c : text) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

} // namespace

CsvWriter::CsvWriter(OutputStream& out)
    : m_out(out)
{
    // Written on construction, so it always comes before the first row.
    m_out.Write(kHeader);
}

void CsvWriter::WriteRow(std::string_view name, std::string_view address)
{
    WriteField(name);
    m_out.Write(',');
    WriteField(address);
    m_out.Write("\r\n");
}

void CsvWriter::WriteField(std::string_view text)
{
    if (!NeedsQuotes(text)) {
        m_out.Write(text);
        return;
    }
    m_out.Write('"');
    // Each pass writes up to and including a quote, then one more quote. For example, a"b is
    // written as "a""b".
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
        m_out.Write(text.substr(0, quote + 1));
        m_out.Write('"');
        text.remove_prefix(quote + 1);
    }
    m_out.Write(text);
    m_out.Write('"');
}

} // namespace quillmere
