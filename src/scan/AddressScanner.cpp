#include "AddressScanner.h"

#include "PatternEngine.h"
#include "Trim.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace quillmere {

namespace {

static_assert(kAddressPattern.size() == 50);
static_assert(kMaxEngineText <= kPatternMaxTextLength); // pieces stay within the engine's limit

constexpr int kModifierS = 3; // dot matches line separators
constexpr int kModifierG = 4; // greedy repetition

constexpr std::array<bool, 256> MakeAddressBytes()
{
    std::array<bool, 256> table {};
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] = true;
    for (int c = '0'; c <= '9'; ++c)
        table[c] = true;
    for (const char c : std::string_view("_-.@"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}

// Every byte an address can contain.
constexpr std::array<bool, 256> kAddressBytes = MakeAddressBytes();

// Eight bytes at once, each byte's answer in its high bit (for bytes below 0x80).
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

constexpr std::uint64_t BytesEqual(std::uint64_t word, unsigned char c)
{
    const std::uint64_t difference = word ^ (kOnes * c);
    const std::uint64_t nonZero = ((difference & ~kHighBits) + ~kHighBits) | difference;
    return ~nonZero & kHighBits;
}

constexpr std::uint64_t BytesBetween(std::uint64_t word, unsigned char low, unsigned char high)
{
    const std::uint64_t atLeastLow = (word + kOnes * (0x80u - low)) & kHighBits;
    const std::uint64_t aboveHigh = (word + kOnes * (0x7Fu - high)) & kHighBits;
    return atLeastLow & ~aboveHigh;
}

// True when all eight bytes of `word` can belong to an address.
constexpr bool AllAddressBytes(std::uint64_t word)
{
    if (word & kHighBits)
        return false;
    const std::uint64_t address = BytesBetween(word | (kOnes * 0x20u), 'a', 'z')
        | BytesBetween(word, '0', '9') | BytesEqual(word, '_') | BytesEqual(word, '-')
        | BytesEqual(word, '.') | BytesEqual(word, '@');
    return address == kHighBits;
}

static_assert(AllAddressBytes(0x2E2D5F40397A4130ULL)); // "0Az9@_-."
static_assert(!AllAddressBytes(0x2E2D5F40397A4120ULL)); // a space
static_assert(!AllAddressBytes(0x2E2D5F40397A415BULL)); // "["
static_assert(!AllAddressBytes(0x2E2D5F40397A412FULL)); // "/"
static_assert(!AllAddressBytes(0x2E2D5F40397A41E9ULL)); // an 8-bit letter
static_assert(!AllAddressBytes(0x2E2D5F40397A413AULL)); // ":" just above the digits
static_assert(!AllAddressBytes(0x2E2D5F40397A417BULL)); // "{" just above the letters

constexpr bool IsDomainByte(unsigned char byte)
{
    return kAddressBytes[byte] && byte != '.' && byte != '@';
}

// Where a text made only of address bytes may be cut: right after an "@" that no address contains.
// The part after an address's "@" is a run without dots followed by a dot, so an "@" whose run
// without dots ends at another byte (another "@") belongs to no address; every address lies
// between its own "@"'s neighbours, so none crosses that point, and no search that starts before
// it can reach past it. An "@" whose run reaches the end of the text is not known to be dead.
// Long runs such as "a@a@a@..." can then be cut like lines. 0 when there is no such "@".
std::size_t AfterLastDeadAt(std::string_view text)
{
    std::size_t nextAt = text.size(); // where the run after the "@" looked at must stop
    for (std::size_t at = text.rfind('@'); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : text.rfind('@', at - 1)) {
        std::size_t runEnd = at + 1;
        while (runEnd < nextAt && IsDomainByte(static_cast<unsigned char>(text[runEnd])))
            ++runEnd;
        if (runEnd < text.size() && text[runEnd] != '.')
            return at + 1;
        nextAt = at;
    }
    return 0;
}

// Writes a NUL after a piece for as long as it is searched in place, and puts the byte back
// afterwards, also when a match handler throws.
class PieceTerminator {
public:
    explicit PieceTerminator(char* end)
        : m_end(end)
        , m_saved(*end)
    {
        *m_end = '\0';
    }
    PieceTerminator(const PieceTerminator&) = delete;
    PieceTerminator& operator=(const PieceTerminator&) = delete;
    ~PieceTerminator() { *m_end = m_saved; }

private:
    char* m_end;
    char m_saved;
};

// Searches one piece: in place when the byte after it may be written (`writableEnd`), else by a
// copy in the engine.
void ScanPiece(TPattern& engine, std::string_view piece, char* writableEnd,
    const MatchHandler& onMatch, const std::function<void()>& beforeMatch)
{
    std::optional<PieceTerminator> terminator;
    if (writableEnd)
        terminator.emplace(writableEnd);
    if (!(writableEnd ? engine.ExecInPlace(piece) : engine.Exec(piece)))
        return;
    do {
        if (beforeMatch)
            beforeMatch();
        // The engine's positions are 1-based offsets into the text it was given.
        onMatch(piece.substr(static_cast<std::size_t>(engine.MatchPos(0) - 1),
            static_cast<std::size_t>(engine.MatchLen(0))));
    } while (engine.ExecNext());
}

// Where the next piece of `text` ends: at the last safe cut within kScanPieceSize bytes, or within
// a longer stretch when a line runs on (a piece never exceeds what the engine takes).
std::size_t PieceEnd(std::string_view text)
{
    // Each longer stretch is searched only where the shorter one did not reach.
    std::size_t searched = 0;
    for (std::size_t piece = kScanPieceSize; piece < text.size();
         piece = std::min(piece * 2, kMaxEngineText)) {
        if (const std::size_t cut = AddressSafeCut(text.substr(searched, piece - searched));
            cut > 0)
            return searched + cut;
        if (piece == kMaxEngineText)
            return piece; // a gigabyte of address characters: no exact cut exists
        searched = piece;
    }
    return text.size();
}

// ScanText's loop; `writable` is the text's own first byte when it may be written to.
void ScanPieces(TPattern& engine, std::string_view text, char* writable,
    const MatchHandler& onMatch, const std::function<void()>& beforeMatch)
{
    // Every address holds an "@": a text without one (a long blob, a binary block) is done.
    if (text.find('@') == std::string_view::npos)
        return;
    while (!text.empty()) {
        const std::size_t end = PieceEnd(text);
        ScanPiece(
            engine, text.substr(0, end), writable ? writable + end : nullptr, onMatch, beforeMatch);
        text.remove_prefix(end);
        if (writable)
            writable += end;
    }
}

} // namespace

void PrepareAddressEngine(TPattern& engine)
{
    engine.SetModifierText("-x");
    engine.SetModifierFlag(kModifierG, true);
    engine.SetModifierFlag(kModifierS, true);
    engine.SetExpression(kAddressPattern);
}

void ScanText(TPattern& engine, std::string_view text, const MatchHandler& onMatch,
    const std::function<void()>& beforeMatch)
{
    ScanPieces(engine, text, nullptr, onMatch, beforeMatch);
}

void ScanWritableText(TPattern& engine, char* text, std::size_t length, const MatchHandler& onMatch,
    const std::function<void()>& beforeMatch)
{
    ScanPieces(engine, std::string_view(text, length), text, onMatch, beforeMatch);
}

std::string_view RowNameFromAddress(std::string_view match)
{
    const std::size_t at = match.find('@');
    return at == std::string_view::npos ? std::string_view() : Trim(match.substr(0, at));
}

std::size_t AddressSafeCut(std::string_view text)
{
    const auto afterLast = [text](char c) -> std::size_t {
        const void* found = ::memrchr(text.data(), c, text.size());
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) + 1
                     : 0;
    };
    const std::size_t afterBreak = std::max(afterLast('\n'), afterLast('\r'));
    if (afterBreak > 0)
        return afterBreak;
    // Long runs of address characters (minified scripts, encoded blobs) are common: skip them
    // eight bytes at a time, and look at single bytes only in the word that holds the answer.
    std::size_t end = text.size();
    while (end >= 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + end - 8, 8);
        if (!AllAddressBytes(word))
            break;
        end -= 8;
    }
    for (; end > 0; --end) {
        if (!kAddressBytes[static_cast<unsigned char>(text[end - 1])])
            return end;
    }
    return AfterLastDeadAt(text);
}

} // namespace quillmere
