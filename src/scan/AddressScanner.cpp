#include "AddressScanner.h"

#include "PatternEngine.h"
#include "Trim.h"

#include <algorithm>
#include <array>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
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

// What a backward search for a cut has met so far in the bytes it has looked at.
struct CutSearch {
    std::size_t afterLineBreak = 0; // just after the last line break; 0: none yet
    std::size_t afterOther = 0; // just after the last other byte no address contains; 0: none
};

// Looks at text[0, end) from its end towards its start and notes the last line break and the
// last other byte no address contains, stopping at the first line break. One byte at a time.
void SearchCutBytewise(std::string_view text, std::size_t end, CutSearch& found)
{
    for (std::size_t i = end; i > 0; --i) {
        const auto byte = static_cast<unsigned char>(text[i - 1]);
        if (byte == '\n' || byte == '\r') {
            found.afterLineBreak = i;
            return;
        }
        if (!kAddressBytes[byte] && found.afterOther == 0)
            found.afterOther = i;
    }
}

#ifdef __SSE2__
// Sixteen bytes at once: a bit per byte for the line breaks and for the bytes no address
// contains (line breaks among them).
struct ByteMasks {
    unsigned lineBreaks;
    unsigned others;
};

// 0xFF in each byte of `v` that an address can contain.
__m128i AddressBytesOf(__m128i v)
{
    // x - low <= high - low, unsigned: the minimum leaves x as it is exactly when it is in range.
    const auto inRange = [](__m128i x, char low, char high) {
        const __m128i shifted = _mm_sub_epi8(x, _mm_set1_epi8(low));
        return _mm_cmpeq_epi8(
            _mm_min_epu8(shifted, _mm_set1_epi8(static_cast<char>(high - low))), shifted);
    };
    const auto equal = [](__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
    // With the 0x20 bit set, "@" and both cases of the letters fall in "`".."z" (a real "`" is
    // taken out); "-", "." and the digits are "-".."9" without "/".
    const __m128i lettersAndAt
        = _mm_andnot_si128(equal(v, '`'), inRange(_mm_or_si128(v, _mm_set1_epi8(0x20)), '`', 'z'));
    const __m128i digitsDashDot = _mm_andnot_si128(equal(v, '/'), inRange(v, '-', '9'));
    return _mm_or_si128(_mm_or_si128(lettersAndAt, digitsDashDot), equal(v, '_'));
}

__m128i Load(const char* bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

ByteMasks ClassifySixteen(const char* bytes)
{
    const __m128i v = Load(bytes);
    const __m128i breaks = _mm_or_si128(
        _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
    return { static_cast<unsigned>(_mm_movemask_epi8(breaks)),
        static_cast<unsigned>(_mm_movemask_epi8(AddressBytesOf(v))) ^ 0xFFFFu };
}

// True when all 64 bytes can belong to an address: the common case inside a long run, settled
// with one test.
bool AllAddressBytes(const char* bytes)
{
    const __m128i all = _mm_and_si128(
        _mm_and_si128(AddressBytesOf(Load(bytes)), AddressBytesOf(Load(bytes + 16))),
        _mm_and_si128(AddressBytesOf(Load(bytes + 32)), AddressBytesOf(Load(bytes + 48))));
    return _mm_movemask_epi8(all) == 0xFFFF;
}

// The lowest set bit of a non-zero mask.
int LowestBit(unsigned mask)
{
    return __builtin_ctz(mask);
}

// The highest set bit of a non-zero mask.
int HighestBit(unsigned mask)
{
    return 31 - __builtin_clz(mask);
}
#endif

// One backward pass over `text` for the last line break, noting the last other byte no address
// contains on the way; sixteen bytes at a time where the processor allows.
CutSearch SearchCut(std::string_view text)
{
    CutSearch found;
    std::size_t end = text.size();
#ifdef __SSE2__
    while (end >= 16) {
        if (end >= 64 && AllAddressBytes(text.data() + end - 64)) {
            end -= 64;
            continue;
        }
        const ByteMasks masks = ClassifySixteen(text.data() + end - 16);
        if (masks.lineBreaks != 0) {
            found.afterLineBreak
                = end - 16 + static_cast<std::size_t>(HighestBit(masks.lineBreaks)) + 1;
            return found;
        }
        if (masks.others != 0 && found.afterOther == 0)
            found.afterOther = end - 16 + static_cast<std::size_t>(HighestBit(masks.others)) + 1;
        end -= 16;
    }
#endif
    SearchCutBytewise(text, end, found);
    return found;
}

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
// a longer stretch when a line runs on (a piece never exceeds what the engine takes). The first
// `cutFree` bytes are known to hold no cut and are not searched again.
std::size_t PieceEnd(std::string_view text, std::size_t cutFree)
{
    // Each longer stretch is searched only where the shorter one did not reach.
    std::size_t searched = 0;
    for (std::size_t piece = kScanPieceSize; piece < text.size();
         piece = std::min(piece * 2, kMaxEngineText)) {
        const std::size_t from = std::max(searched, std::min(cutFree, piece));
        if (const std::size_t cut = AddressSafeCut(text.substr(from, piece - from)); cut > 0)
            return from + cut;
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
    // Every address holds an "@": a text without one (a long blob, a binary block) is done, and
    // a long stretch before the first one is passed over up to its last cut (one search back
    // from the "@", usually as short as a line).
    const std::size_t firstAt = text.find('@');
    if (firstAt == std::string_view::npos)
        return;
    std::size_t cutFree = 0; // the first bytes of the text known to hold no cut
    if (firstAt > kScanPieceSize) {
        const std::size_t skipped = AddressSafeCut(text.substr(0, firstAt));
        text.remove_prefix(skipped);
        if (writable)
            writable += skipped;
        if (skipped == 0)
            cutFree = firstAt;
    }
    while (!text.empty()) {
        const std::size_t end = PieceEnd(text, cutFree);
        cutFree = 0;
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

std::size_t FirstAddressSafeCut(std::string_view text)
{
    std::size_t at = 0;
#ifdef __SSE2__
    for (; at + 16 <= text.size(); at += 16) {
        if (at + 64 <= text.size() && AllAddressBytes(text.data() + at)) {
            at += 48;
            continue;
        }
        if (const unsigned others = ClassifySixteen(text.data() + at).others; others != 0)
            return at + static_cast<std::size_t>(LowestBit(others)) + 1;
    }
#endif
    for (; at < text.size(); ++at) {
        if (!kAddressBytes[static_cast<unsigned char>(text[at])])
            return at + 1;
    }
    return 0;
}

std::size_t AddressSafeCut(std::string_view text)
{
    // Long lines (minified scripts, encoded blobs, dumps) are common and a block may be searched
    // many times over while one runs on: every byte is looked at once, sixteen at a time.
    const CutSearch found = SearchCut(text);
    if (found.afterLineBreak > 0)
        return found.afterLineBreak;
    if (found.afterOther > 0)
        return found.afterOther;
    return AfterLastDeadAt(text);
}

} // namespace quillmere
