#include "FormatSniffer.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quillmere {

namespace {

using namespace std::string_view_literals;

bool IsArchive(std::string_view head)
{
    // Only these magic numbers go to libarchive: its own guessing also takes some plain texts for
    // archives (mtree, for one), and a text file must stay a text file.
    constexpr std::array kMagics = {
        "PK\x03\x04"sv, // zip and every office or e-book format built on it
        "PK\x05\x06"sv, // an empty zip
        "\x1f\x8b\x08"sv, // gzip (deflate, its only method)
        "\xfd"
        "7zXZ\x00"sv, // xz
        "\x28\xb5\x2f\xfd"sv, // zstd
        "7z\xbc\xaf\x27\x1c"sv, // 7z
    };
    for (const std::string_view magic : kMagics) {
        if (head.starts_with(magic))
            return true;
    }
    // bzip2: "BZh", the block size digit, then the magic of the first block or of the end.
    if (head.size() >= 10 && head.starts_with("BZh") && head[3] >= '1' && head[3] <= '9') {
        const std::string_view block = head.substr(4, 6);
        if (block == "\x31\x41\x59\x26\x53\x59"sv || block == "\x17\x72\x45\x38\x50\x90"sv)
            return true;
    }
    // tar: "ustar" at offset 257 (POSIX and GNU both).
    return head.size() > 262 && head.substr(257, 5) == "ustar";
}

// UTF-16 without a byte-order mark: most bytes at one parity are zero (the high bytes of Latin
// text) while few at the other are.
StreamFormat Utf16ByZeros(std::string_view head)
{
    const std::size_t pairs = head.size() / 2;
    if (pairs < 2)
        return StreamFormat::Raw;
    std::size_t evenZeros = 0;
    std::size_t oddZeros = 0;
    for (std::size_t i = 0; i + 1 < head.size(); i += 2) {
        evenZeros += head[i] == '\0';
        oddZeros += head[i + 1] == '\0';
    }
    const auto most = [pairs](std::size_t zeros) { return zeros * 2 > pairs; };
    const auto few = [pairs](std::size_t zeros) { return zeros * 8 < pairs; };
    if (most(oddZeros) && few(evenZeros))
        return StreamFormat::Utf16LE;
    if (most(evenZeros) && few(oddZeros))
        return StreamFormat::Utf16BE;
    return StreamFormat::Raw;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

// A header field line: printable characters other than the colon, then a colon.
bool IsHeaderField(std::string_view line)
{
    const std::size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos)
        return false;
    return std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon),
        [](char c) { return c > ' ' && c < 127; });
}

bool LooksLikeMail(std::string_view head)
{
    const std::string_view firstLine = head.substr(0, head.find('\n'));
    if (firstLine.starts_with("From ")) {
        // An mbox: its separator line, then the first message's header fields.
        const std::size_t second = firstLine.size() + 1;
        return second < head.size() && IsHeaderField(head.substr(second, head.find('\n', second)));
    }
    if (!IsHeaderField(firstLine))
        return false;
    // One of the fields every message carries, in the header block at the start.
    constexpr std::array kFields = { "from:"sv, "to:"sv, "subject:"sv, "date:"sv, "received:"sv,
        "return-path:"sv, "mime-version:"sv, "message-id:"sv, "content-type:"sv };
    std::size_t start = 0;
    while (start < head.size()) {
        std::size_t end = head.find('\n', start);
        if (end == std::string_view::npos)
            end = head.size();
        const std::string_view line = head.substr(start, end - start);
        if (line.empty() || line == "\r")
            break; // the end of the header block
        for (const std::string_view field : kFields) {
            if (StartsWithNoCase(line, field))
                return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

StreamFormat SniffFormat(std::string_view head)
{
    if (IsArchive(head))
        return StreamFormat::Archive;
    if (head.starts_with("\xff\xfe"))
        return StreamFormat::Utf16LE;
    if (head.starts_with("\xfe\xff"))
        return StreamFormat::Utf16BE;
    if (head.starts_with("\xef\xbb\xbf"))
        return StreamFormat::Utf8WithBom;
    if (head.starts_with("%PDF-"))
        return StreamFormat::Pdf;
    if (const StreamFormat wide = Utf16ByZeros(head); wide != StreamFormat::Raw)
        return wide;
    if (LooksLikeMail(head))
        return StreamFormat::Mail;
    return StreamFormat::Raw;
}

} // namespace quillmere
