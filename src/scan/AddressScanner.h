#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quillmere {

class TPattern;

// The one place that knows what an e-mail address looks like: a run of underscores, ASCII letters,
// digits, hyphens and dots, an "@", then a run without dots, then one or more dot-separated parts.
// An address may start with a dot or hyphen, never ends with a dot and never spans a line break.
inline constexpr std::string_view kAddressPattern
    = "[_a-zA-Z\\d\\-\\.]+@[_a-zA-Z\\d\\-]+(\\.[_a-zA-Z\\d\\-]+)+";

// Gives a new engine the address pattern with the settings it is run with: extended syntax off,
// greedy repetition, dot matching line separators; the pattern is assigned last.
void PrepareAddressEngine(TPattern& engine);

// Receives each whole match, in the order the matches occur. The view lives until it returns.
using MatchHandler = std::function<void(std::string_view match)>;

// Runs a prepared engine over `text` from start to end and hands every match to `onMatch`; matches
// never overlap, each is the leftmost one at or after the end of the previous one. `beforeMatch`
// (when given) runs before each match is handed on: the commands let the user interface process
// its pending messages there. The engine is given the text in pieces of about kScanPieceSize cut
// where no address can cross (AddressSafeCut), which finds exactly the matches of one pass over
// the whole text while each piece stays in the processor's cache, and keeps long texts within the
// engine's positions.
void ScanText(TPattern& engine, std::string_view text, const MatchHandler& onMatch,
    const std::function<void()>& beforeMatch = {});

// ScanText over text the scan may write to: `text` must hold no NUL and be followed by one more
// byte, text[length], that may be overwritten; the scan puts every byte back. Each piece is then
// searched where it lies, with a NUL written after it, instead of being copied into the engine.
void ScanWritableText(TPattern& engine, char* text, std::size_t length, const MatchHandler& onMatch,
    const std::function<void()>& beforeMatch = {});

// The part of `match` before its first "@", trimmed; empty when it has no "@". A part of `match`
// itself, so it costs no copy.
std::string_view RowNameFromAddress(std::string_view match);

// Where `text` may be cut so that no address crosses the cut: the length of the longest prefix
// ending in a line break, or failing that in any other byte no address contains. 0 when there is
// no such place. Scanning the two pieces separately finds the same matches as scanning the whole.
std::size_t AddressSafeCut(std::string_view text);

// Where `text` may be cut, looking from its start: just after its first byte that no address
// contains (a line break or any other). 0 when there is none. Lets a file be split into parts
// that are scanned apart and give, one after the other, the matches of the whole.
std::size_t FirstAddressSafeCut(std::string_view text);

// The longest text the engine takes at once (its positions are int).
inline constexpr std::size_t kMaxEngineText = std::size_t { 1 } << 30;

// The size of the pieces the engine scans at once: small enough for the processor's cache, large
// enough that starting a search costs nothing in comparison.
inline constexpr std::size_t kScanPieceSize = std::size_t { 256 } << 10;

} // namespace quillmere
