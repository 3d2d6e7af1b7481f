/*
 * Holds one table of the bytes an export is expected to give. Rows and Each build numbered rows
 * and the address runs a dump of them should produce, and FullLine closes a run with CR LF CR LF.
 * ExportCases assembles every case once into a function-local static table and returns it by
 * reference. NamesAreHarvested tells whether a case's rows are ones a harvest could make.
 */
#include "ExportCases.h"

namespace quillmere {

namespace {

// Rows a1@x.org, a2@x.org, ... named a1, a2, ...
std::vector<ExportRow> Rows(int count)
{
    std::vector<ExportRow> rows;
    for (int k = 1; k <= count; ++k)
        rows.push_back({ "a" + std::to_string(k), "a" + std::to_string(k) + "@x.org" });
    return rows;
}

// The addresses first to last of Rows(count), each followed by `separator`.
std::string Each(int first, int last, const std::string& separator)
{
    std::string text;
    for (int k = first; k <= last; ++k)
        text += "a" + std::to_string(k) + "@x.org" + separator;
    return text;
}

// A full dump line of the addresses first to last: commas between them, then CR LF CR LF.
std::string FullLine(int first, int last)
{
    return Each(first, last - 1, ",") + "a" + std::to_string(last) + "@x.org\r\n\r\n";
}

const std::string kHeader = "EmailName,EmailAddress\r\n";

} // namespace

bool NamesAreHarvested(const ExportCase& c)
{
    for (const ExportRow& row : c.rows) {
        if (row.address.substr(0, row.address.find('@')) != row.name)
            return false;
    }
    return true;
}

const std::vector<ExportCase>& ExportCases()
{
    // Built on the first call. In the dump rows a full line holds one address more than the chunk
    // size ("2" gives three, "$10" gives seventeen). A chunk of "-1", or one at least the row
    // count, leaves a single unended line with a trailing comma.
    static const std::vector<ExportCase> cases = {
        { "CsvOneRow", { { "Ann", "a@b.c" } }, "", kHeader + "Ann,a@b.c\r\n" },
        { "CsvEmptyName", { { "", "a@b.c" } }, "", kHeader + ",a@b.c\r\n" },
        { "CsvHarvestedRows", Rows(3), "",
            kHeader + "a1,a1@x.org\r\na2,a2@x.org\r\na3,a3@x.org\r\n" },
        { "CsvCommaQuoteAndLineBreaksQuoted",
            { { "Smith, John", "js@x.org" }, { "say \"hi\"", "q@x.org" },
                { "two\r\nlines", "cr\rlf\n" } },
            "",
            kHeader
                + "\"Smith, John\",js@x.org\r\n\"say \"\"hi\"\"\",q@x.org\r\n"
                  "\"two\r\nlines\",\"cr\rlf\n\"\r\n" },
        { "CsvOtherCharactersUnquoted", { { "Zo\xEB 'O; \x80", "z;o@x.org" } }, "",
            kHeader + "Zo\xEB 'O; \x80,z;o@x.org\r\n" },
        { "DumpWorkedExample", Rows(7), "2",
            "a1@x.org,a2@x.org,a3@x.org\r\n\r\n"
            "a4@x.org,a5@x.org,a6@x.org\r\n\r\na7@x.org," },
        { "DumpElevenRowsByTen", Rows(11), "10", FullLine(1, 11) },
        { "DumpTwelveRowsByTen", Rows(12), "10", FullLine(1, 11) + "a12@x.org," },
        { "DumpZeroOneALine", Rows(3), "0", Each(1, 3, "\r\n\r\n") },
        { "DumpNegativeOneLine", Rows(4), "-1", Each(1, 4, ",") },
        { "DumpRowCountMinusOne", Rows(5), "4", FullLine(1, 5) },
        { "DumpRowCount", Rows(5), "5", Each(1, 5, ",") },
        { "DumpHexSixteen", Rows(20), "$10", FullLine(1, 17) + Each(18, 20, ",") },
        { "DumpMoreThanRowCount", Rows(3), "100", Each(1, 3, ",") },
        { "DumpLargestChunk", Rows(3), "2147483647", Each(1, 3, ",") },
        { "DumpHexPatternIsMinusOne", Rows(3), "$FFFFFFFF", Each(1, 3, ",") },
        { "DumpLeadingBlanksAndSign", Rows(4), "  +0x1", FullLine(1, 2) + FullLine(3, 4) },
    };
    return cases;
}

} // namespace quillmere
