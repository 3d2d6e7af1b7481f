/*
 * Writes and reads the plain-text part list that one `--part` run hands to `--merge`.
 * WritePartList emits the header lines in a fixed order, then each run as a count line followed by
 * that many addresses, then "end". PartListReader parses that same order back. Its constructor
 * checks the format line and reads every header line. NextRun is then called repeatedly until it
 * returns false, which happens once the end mark is read and nothing follows it. Every rejection
 * goes through Fail, which throws PartListError prefixed with the path, and m_lineNumber counts
 * the complete lines read so far for the messages.
 */
#include "PartList.h"

#include "OutputStream.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace quillmere {

namespace {

// The first line is kMagic, one space and kVersion; the reader refuses any other version string.
constexpr std::string_view kMagic = "quillmere-harvest part list";
constexpr int kVersion = 1;

// "-" stands for no file; the reader's fileIndex turns it back into an empty optional.
std::string FileText(const std::optional<std::uint64_t>& file)
{
    return file ? std::to_string(*file) : "-";
}

// Splits on whitespace, so repeated spaces or tabs collapse: "part  2 3" gives three words.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// Succeeds only when the whole text is one number: "12x" fails because stop != end, "" fails, and
// a value too large for Number fails with result_out_of_range.
template <typename Number> bool ToNumber(std::string_view text, Number& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

} // namespace

void WritePartList(
    OutputStream& out, const PartListHeader& header, const std::vector<PartRun>& runs)
{
    const PartListOptions& options = header.options;
    std::ostringstream head;
    // The bools print as 0 and 1 because boolalpha is not set, which is the form flag() in the
    // reader accepts, such as "binary=1".
    head << kMagic << ' ' << kVersion << '\n'
         << "part " << header.part.index << ' ' << header.part.count << '\n'
         << "inputs " << header.fileCount << ' ' << header.totalBytes << ' ' << header.fingerprint
         << '\n'
         << "options binary=" << options.binary << " select=" << options.select
         << " add=" << options.add
         << " dump=" << (options.dumpChunkSize ? std::to_string(*options.dumpChunkSize) : "none")
         << '\n'
         << "span " << header.start << ' ' << header.end << '\n'
         << "head " << FileText(header.headFile) << '\n'
         << "tail " << FileText(header.tailFile) << " ended=" << header.tailEnded << '\n'
         << "trouble " << header.trouble << '\n';
    out.Write(head.str());
    for (const PartRun& run : runs) {
        // The count comes before the addresses so the reader knows how many of the following lines
        // belong to this run.
        out.Write(std::string("run ") + (run.head ? "head " : "body ")
            + (run.found ? "found " : "rows ") + std::to_string(run.addresses.size()) + "\n");
        for (const std::string& address : run.addresses) {
            out.Write(address);
            out.Write('\n');
        }
    }
    out.Write("end\n");
}

PartListReader::PartListReader(const std::string& path)
    : m_path(path)
{
    m_file.reset(std::fopen(path.c_str(), "rb"));
    if (!m_file)
        throw PartListError(path + ": " + std::strerror(errno));

    // The argument names what was expected, for the message if the file ends first.
    const std::string magic = NextLine("the format line");
    if (!magic.starts_with(std::string(kMagic) + ' '))
        Fail("not a part list of quillmere-harvest --part");
    const std::string version = magic.substr(kMagic.size() + 1);
    if (version != std::to_string(kVersion))
        Fail("a part list of format " + version + ", this program reads format "
            + std::to_string(kVersion));

    // Each header line: its key and the fields after it.
    const auto fields = [&](const char* key, std::size_t count) {
        // The line must be exactly the key plus `count` words, so "part 2" or "part 2 3 4" both
        // fail when two fields are asked for.
        std::vector<std::string> words = Words(NextLine(key));
        if (words.size() != count + 1 || words[0] != key)
            Fail(
                std::string("line ") + std::to_string(m_lineNumber) + ": \"" + key + "\" expected");
        return std::vector<std::string>(words.begin() + 1, words.end());
    };
    const auto number = [&](const std::string& text, auto& value) {
        if (!ToNumber(text, value))
            Fail("line " + std::to_string(m_lineNumber) + ": \"" + text + "\" is not a number");
    };
    const auto flag = [&](const std::string& text, const std::string& name) {
        // Only the exact forms "name=0" and "name=1" pass, so the last character decides the
        // value.
        if (text != name + "=0" && text != name + "=1")
            Fail("line " + std::to_string(m_lineNumber) + ": \"" + name + "=0|1\" expected");
        return text.back() == '1';
    };
    const auto fileIndex = [&](const std::string& text) -> std::optional<std::uint64_t> {
        if (text == "-")
            return std::nullopt;
        std::uint64_t index = 0;
        number(text, index);
        return index;
    };

    // Header lines are read in the same fixed order WritePartList writes them; a reordered file
    // fails at the first key that differs.
    std::vector<std::string> f = fields("part", 2);
    number(f[0], m_header.part.index);
    number(f[1], m_header.part.count);
    // For example, "part 4 3" or "part 0 3" fails here, before any other header line is read.
    if (m_header.part.count < 1 || m_header.part.index < 1
        || m_header.part.index > m_header.part.count)
        Fail("part " + f[0] + " of " + f[1] + " does not exist");
    f = fields("inputs", 3);
    number(f[0], m_header.fileCount);
    number(f[1], m_header.totalBytes);
    number(f[2], m_header.fingerprint);
    f = fields("options", 4);
    m_header.options.binary = flag(f[0], "binary");
    m_header.options.select = flag(f[1], "select");
    m_header.options.add = flag(f[2], "add");
    // "dump=none" leaves dumpChunkSize empty; anything else must be "dump=" followed by a whole
    // number.
    if (f[3] != "dump=none") {
        int chunk = 0;
        if (!f[3].starts_with("dump="))
            Fail("line " + std::to_string(m_lineNumber) + ": \"dump=\" expected");
        number(f[3].substr(5), chunk);
        m_header.options.dumpChunkSize = chunk;
    }
    f = fields("span", 2);
    number(f[0], m_header.start);
    number(f[1], m_header.end);
    // For example, start 10 with end 5 fails, and so does end 120 when totalBytes is 100.
    if (m_header.start > m_header.end || m_header.end > m_header.totalBytes)
        Fail("the span lies outside the inputs");
    m_header.headFile = fileIndex(fields("head", 1)[0]);
    f = fields("tail", 2);
    m_header.tailFile = fileIndex(f[0]);
    m_header.tailEnded = flag(f[1], "ended");
    const std::string trouble = fields("trouble", 1)[0];
    if (trouble != "0" && trouble != "1")
        Fail("line " + std::to_string(m_lineNumber) + ": \"trouble 0|1\" expected");
    m_header.trouble = trouble == "1";
}

bool PartListReader::ReadLine(std::string& line)
{
    line.clear();
    std::FILE* file = m_file.get();
    // Bytes are read one at a time up to LF; a CR before the LF stays in the line.
    for (int c; (c = std::getc(file)) != EOF;) {
        if (c == '\n') {
            ++m_lineNumber;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    // getc returns EOF both at the end of the file and on a read error, and only ferror tells the
    // two apart.
    if (std::ferror(file))
        Fail(std::strerror(errno));
    return false; // a last line without its line end is cut off too
}

std::string PartListReader::NextLine(const char* what)
{
    std::string line;
    if (!ReadLine(line))
        Fail(std::string("breaks off before ") + what + " (truncated?)");
    return line;
}

bool PartListReader::NextRun(PartRun& run)
{
    if (m_done)
        return false;
    // After the last run, the next line must be the end mark; a missing line fails here as a
    // truncated file.
    const std::vector<std::string> words = Words(NextLine("its end mark"));
    if (words.size() == 1 && words[0] == "end") {
        std::string after;
        // The file must end directly after "end\n": a further complete line, or text without a
        // line end, is rejected.
        if (ReadLine(after) || !after.empty())
            Fail("holds more after its end mark");
        // Once done, later calls return false without reading.
        m_done = true;
        return false;
    }
    std::uint64_t count = 0;
    if (words.size() != 4 || words[0] != "run" || (words[1] != "head" && words[1] != "body")
        || (words[2] != "rows" && words[2] != "found") || !ToNumber(words[3], count))
        Fail("line " + std::to_string(m_lineNumber) + ": a run or the end mark expected");
    run.head = words[1] == "head";
    run.found = words[2] == "found";
    // The caller's run is cleared, so one PartRun can be reused across calls.
    run.addresses.clear();
    std::string address;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!ReadLine(address))
            Fail("breaks off inside a run (truncated?)");
        // An address may not be empty or hold CR, LF, a space, a comma or a double quote.
        if (address.empty() || address.find_first_of("\r\n ,\"") != std::string::npos)
            Fail("line " + std::to_string(m_lineNumber) + ": not an address");
        run.addresses.push_back(address);
    }
    return true;
}

void PartListReader::Fail(const std::string& reason) const
{
    throw PartListError(m_path + ": " + reason);
}

} // namespace quillmere
