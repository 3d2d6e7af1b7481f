#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::bench {

// Seeded generators of the texts the benchmarks harvest. The same seed and size give the same bytes
// on every machine (the generator uses its own random numbers, not the standard distributions), so
// figures from different runs and tools compare like with like.
enum class CorpusKind {
    Mail, // mailbox: headers, quoted text, base64 attachments, HTML; 2-5% of lines hold addresses
    Binary, // random bytes (NULs included) with addresses sprinkled in
    LongRun, // one run of [a-z0-9] without "@"
    LongRunThenAt, // the same run followed by "x@y" repeated
    DottedDomain, // "a@b" followed by ".c" repeated
    AtRepeated, // "a@" repeated
    RunThenBareAt, // a long run followed by "@" and nothing valid
    RunBreakAddress, // a run of [a-z0-9] on one line, then a line with one address
    RunBreakXAtY, // a run of [a-z0-9] (20/23 of the size), a line break, then "x@y" repeated
    LettersThenAtBreak, // a run of [a-z] directly followed by "@" and a line break
};

struct CorpusInfo {
    CorpusKind kind;
    std::string_view name;
};

// Every kind, with the short name used on command lines and in benchmark tables.
const std::vector<CorpusInfo>& AllCorpora();

// Returns a corpus of about `size` bytes (never more).
std::string GenerateCorpus(CorpusKind kind, std::size_t size, std::uint64_t seed = 20261212);

} // namespace quillmere::bench
