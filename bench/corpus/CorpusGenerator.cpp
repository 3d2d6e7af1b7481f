/*
 * Builds deterministic benchmark texts: each corpus kind comes from a helper that draws every
 * choice from one splitmix64 generator created per call, so a given kind, size and seed give the
 * same bytes each time. Address, AppendWords and AppendMessage compose mail-like text, while Run,
 * Repeat and the cases in GenerateCorpus shape runs and "@" patterns. Each draw advances the
 * shared state, so adding, removing or reordering any draw changes every later byte for that seed.
 */
#include "CorpusGenerator.h"

#include <array>

namespace quillmere::bench {
namespace {

// splitmix64: small, fast and identical everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {
    }
    // Each call adds a fixed constant to the state and returns a xor-shift-multiply mix of it; the
    // state itself stays unmixed.
    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }
    // Percent(30) is true for 30 of the 100 residues; Percent(0) is never true and Percent(100)
    // always is.
    bool Percent(unsigned percent) { return Below(100) < percent; }
    template <typename T, std::size_t N> const T& Pick(const std::array<T, N>& items)
    {
        return items[Below(N)];
    }

private:
    std::uint64_t m_state;
};

constexpr std::array<std::string_view, 24> kWords
    = { "the", "meeting", "report", "please", "find", "attached", "regards", "quarterly", "budget",
          "review", "schedule", "project", "team", "update", "thanks", "tomorrow", "office",
          "customer", "invoice", "delivery", "status", "question", "proposal", "draft" };
constexpr std::array<std::string_view, 12> kFirstNames = { "anna", "bert", "chloe", "dmitri",
    "elena", "farid", "greta", "hiro", "ines", "jonas", "kai", "lena" };
constexpr std::array<std::string_view, 10> kDomains = { "example.com", "mail.example.org",
    "post.tarnwick.net", "corp.example.co.uk", "lists.example.edu", "example.de",
    "news.example.info", "a-b.example.com", "x.y.z.example.io", "example.net" };

constexpr std::string_view kRunAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kBase64
    = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Address(Random& random)
{
    std::string address(random.Pick(kFirstNames));
    if (random.Percent(50)) {
        address += random.Percent(50) ? '.' : '_';
        address += random.Pick(kFirstNames);
    }
    if (random.Percent(30))
        address += std::to_string(random.Below(1000));
    address += '@';
    address += random.Pick(kDomains);
    return address;
}

// Words are separated by single spaces with none trailing; count 0 appends nothing.
void AppendWords(Random& random, std::string& out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            out += ' ';
        out += random.Pick(kWords);
    }
}

// One mail message: headers, body lines (some quoted, some HTML), sometimes a base64 attachment.
void AppendMessage(Random& random, std::string& out)
{
    const std::string from = Address(random);
    out += "From " + from + " Sat Dec 12 13:43:03 2026\r\n";
    out += "Return-Path: <" + from + ">\r\n";
    out += "Received: from mx" + std::to_string(random.Below(90)) + ".example.net (10.0.0."
        + std::to_string(random.Below(255)) + ") by relay; Sat, 12 Dec 2026 13:43:03 +0000\r\n";
    out += "From: \"" + std::string(random.Pick(kFirstNames)) + "\" <" + from + ">\r\n";
    out += "To: " + Address(random) + "\r\n";
    out += "Subject: ";
    AppendWords(random, out, 3 + random.Below(5));
    out += "\r\nDate: Sat, 12 Dec 2026 13:43:03 +0000\r\n";
    out += "Message-ID: <" + std::to_string(random.Next() % 1000000007) + "."
        + std::to_string(random.Below(99999)) + "@mail.example.org>\r\n";
    out += "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n--b1\r\n";
    out += "Content-Type: text/plain; charset=windows-1252\r\n\r\n";
    // The body has 20 to 79 lines of 4 to 13 words; 15% are quoted and 1% end with an address.
    const std::size_t bodyLines = 20 + random.Below(60);
    for (std::size_t i = 0; i < bodyLines; ++i) {
        if (random.Percent(15))
            out += "> ";
        AppendWords(random, out, 4 + random.Below(10));
        if (random.Percent(1))
            out += " write to " + Address(random);
        out += "\r\n";
    }
    if (random.Percent(40)) {
        out += "--b1\r\nContent-Type: text/html\r\n\r\n<html><body><p>";
        AppendWords(random, out, 12);
        out += "</p>\r\n<a href=\"https://www.example.com/path?id="
            + std::to_string(random.Below(9999)) + "\">link</a>\r\n</body></html>\r\n";
    }
    if (random.Percent(30)) {
        out += "--b1\r\nContent-Type: application/octet-stream\r\n"
               "Content-Transfer-Encoding: base64\r\n\r\n";
        const std::size_t lines = 50 + random.Below(400);
        for (std::size_t line = 0; line < lines; ++line) {
            for (int i = 0; i < 76; ++i)
                out += kBase64[random.Below(kBase64.size())];
            out += "\r\n";
        }
    }
    out += "--b1--\r\n\r\n";
}

// Whole messages are appended until size is reached, then the text is cut, usually mid-message;
// the extra capacity leaves room for that last message.
std::string Mail(std::size_t size, Random& random)
{
    std::string out;
    out.reserve(size + 65536);
    while (out.size() < size)
        AppendMessage(random, out);
    out.resize(size);
    return out;
}

// Each loop adds one draw's 8 raw bytes, 1% of the time preceded by a space-padded address; the
// final overshoot is cut by the resize.
std::string Binary(std::size_t size, Random& random)
{
    std::string out;
    out.reserve(size + 256);
    while (out.size() < size) {
        if (random.Percent(1)) {
            out += ' ';
            out += Address(random);
            out += ' ';
        }
        const std::uint64_t bits = random.Next();
        out.append(reinterpret_cast<const char*>(&bits), sizeof bits);
    }
    out.resize(size);
    return out;
}

// Each byte comes independently from the 36 letters and digits, so a run holds no "@" and no line
// break.
std::string Run(std::size_t size, Random& random)
{
    std::string out(size, 'a');
    for (char& c : out)
        c = kRunAlphabet[random.Below(kRunAlphabet.size())];
    return out;
}

// Appends whole units only while they fit: head "a@b", unit ".c", size 10 grows 3, 5, 7, 9 and
// stops there, since 11 exceeds 10.
std::string Repeat(std::string head, std::string_view unit, std::size_t size)
{
    head.reserve(size);
    while (head.size() + unit.size() <= size)
        head += unit;
    return head;
}

} // namespace

const std::vector<CorpusInfo>& AllCorpora()
{
    static const std::vector<CorpusInfo> corpora = {
        { CorpusKind::Mail, "mail" },
        { CorpusKind::Binary, "binary" },
        { CorpusKind::LongRun, "long-run" },
        { CorpusKind::LongRunThenAt, "long-run-then-x@y" },
        { CorpusKind::DottedDomain, "dotted-domain" },
        { CorpusKind::AtRepeated, "at-repeated" },
        { CorpusKind::RunThenBareAt, "run-then-bare-at" },
        { CorpusKind::RunBreakAddress, "run-break-address" },
        { CorpusKind::RunBreakXAtY, "run-break-x@y" },
        { CorpusKind::LettersThenAtBreak, "letters-then-at-break" },
    };
    return corpora;
}

// A fresh generator per call keeps each corpus independent of those generated before it.
std::string GenerateCorpus(CorpusKind kind, std::size_t size, std::uint64_t seed)
{
    Random random(seed);
    switch (kind) {
    case CorpusKind::Mail:
        return Mail(size, random);
    case CorpusKind::Binary:
        return Binary(size, random);
    case CorpusKind::LongRun:
        return Run(size, random);
    case CorpusKind::LongRunThenAt:
        // For size 10 this gives a 5-byte run plus one "x@y", 8 bytes.
        return Repeat(Run(size / 2, random), "x@y", size);
    case CorpusKind::DottedDomain:
        return Repeat("a@b", ".c", size);
    case CorpusKind::AtRepeated:
        return Repeat("", "a@", size);
    case CorpusKind::RunThenBareAt: {
        // Exactly size bytes: a run of size - 1 and a final "@"; size 0 gives an empty text.
        std::string out = Run(size > 0 ? size - 1 : 0, random);
        if (size > 0)
            out += '@';
        return out;
    }
    case CorpusKind::RunBreakAddress: {
        constexpr std::string_view kLastLine = "\nsomeone@example.org\n";
        // Size 100 gives a 79-byte run plus the 21-byte last line.
        return Run(size > kLastLine.size() ? size - kLastLine.size() : 0, random)
            + std::string(kLastLine);
    }
    case CorpusKind::RunBreakXAtY:
        // size / 23 * 20 divides first: size 230 gives a 200-byte run, a line break and nine
        // "x@y", 228 bytes.
        return Repeat(Run(size / 23 * 20, random) + "\n", "x@y", size);
    case CorpusKind::LettersThenAtBreak: {
        std::string out(size > 2 ? size - 2 : 0, 'a');
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<char>('a' + random.Below(26));
        return out + "@\n";
    }
    }
    // Reached only for a value outside the listed kinds, giving an empty text.
    return {};
}

} // namespace quillmere::bench
