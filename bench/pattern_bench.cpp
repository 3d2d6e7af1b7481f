// Throughput of the address pattern in our engine against PCRE2 (JIT) and RE2, on the seeded
// corpora. Each engine finds every match from start to end, the way the scanner does; the table
// shows the median MB/s of several runs and our ratio to the faster peer. Match counts are
// cross-checked.
//
//   build-bench/bench/quillmere-pattern-bench [SIZE_MB] [RUNS]
#include "CorpusGenerator.h"
#include "PatternEngine.h"

// PCRE2 needs the code unit width defined before its header; 8 selects the byte-string functions
// used below.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <pcre2.h>
#include <re2/re2.h>
#include <string>
#include <vector>

namespace {

using namespace quillmere::bench;

// All three engines get this pattern: letters, digits, '_', '-' and '.' before "@", then at least
// two dot-separated labels, so no match is ever empty.
constexpr const char* kAddressPattern
    = "[_a-zA-Z\\d\\-\\.]+@[_a-zA-Z\\d\\-]+(\\.[_a-zA-Z\\d\\-]+)+";

// A count of matches, or none when the engine gave up on the text.
using Matcher = std::function<std::optional<long>(const std::string&)>;

// Builds the pattern anew on every call, so its setup is inside each timed run; Exec finds the
// first match and ExecNext each later one.
std::optional<long> CountWithQuillmere(const std::string& text)
{
    quillmere::TPattern pattern;
    pattern.SetModifierText("-x");
    pattern.SetModifierFlag(4, true);
    pattern.SetModifierFlag(3, true);
    pattern.SetExpression(kAddressPattern);
    long count = 0;
    for (bool found = pattern.Exec(text); found; found = pattern.ExecNext())
        ++count;
    return count;
}

std::optional<long> CountWithPcre2(const std::string& text)
{
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kAddressPattern),
        PCRE2_ZERO_TERMINATED, 0, &error, &errorOffset, nullptr);
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    // The JIT stack starts at 32 KiB and may grow to 1 MiB; exhausting it is a match error, which
    // empties the count.
    pcre2_jit_stack* stack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    pcre2_jit_stack_assign(context, nullptr, stack);
    std::optional<long> count = 0;
    PCRE2_SIZE offset = 0;
    for (;;) {
        const int rc = pcre2_jit_match(
            code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), offset, 0, data, context);
        if (rc == PCRE2_ERROR_NOMATCH)
            break;
        // Any negative code other than no-match discards the partial count, so the engine shows as
        // failed.
        if (rc < 0) {
            count.reset();
            break;
        }
        ++*count;
        const PCRE2_SIZE* spans = pcre2_get_ovector_pointer(data);
        // The next search starts at the match end, or one byte further after an empty match, so
        // the loop always advances.
        offset = spans[1] > spans[0] ? spans[1] : spans[1] + 1;
    }
    pcre2_match_context_free(context);
    pcre2_jit_stack_free(stack);
    pcre2_match_data_free(data);
    pcre2_code_free(code);
    return count;
}

std::optional<long> CountWithRe2(const std::string& text)
{
    // Compiled once per process, so only the first timed run pays RE2's setup; FindAndConsume
    // moves rest past each match.
    static const RE2 pattern(kAddressPattern);
    re2::StringPiece rest(text);
    long count = 0;
    while (RE2::FindAndConsume(&rest, pattern))
        ++count;
    return count;
}

struct Result {
    double megabytesPerSecond = 0;
    std::optional<long> matches;
};

double CpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Rates are MiB per process CPU second; the count kept is the last run's, and a failed run returns
// at once with rate 0.
Result Measure(const Matcher& matcher, const std::string& text, int runs)
{
    std::vector<double> rates;
    Result result;
    for (int run = 0; run < runs; ++run) {
        const double start = CpuSeconds();
        result.matches = matcher(text);
        const double seconds = CpuSeconds() - start;
        if (!result.matches)
            return result;
        rates.push_back(static_cast<double>(text.size()) / (1024.0 * 1024.0) / seconds);
    }
    std::sort(rates.begin(), rates.end());
    // The sorted rates are indexed at the middle: 5 runs take index 2, and 4 runs take the upper
    // of the two middle values.
    result.megabytesPerSecond = rates[rates.size() / 2];
    return result;
}

std::string Rate(const Result& result)
{
    if (!result.matches)
        return "fails";
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", result.megabytesPerSecond);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 20;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    std::printf("| corpus | Quillmere MB/s | PCRE2-JIT MB/s | RE2 MB/s | ratio to faster peer | "
                "matches |\n");
    std::printf("|---|---|---|---|---|---|\n");
    int status = 0;
    for (const CorpusInfo& corpus : AllCorpora()) {
        // The size is in MiB, so the default 20 gives 20971520 bytes per corpus.
        std::string text
            = GenerateCorpus(corpus.kind, static_cast<std::size_t>(megabytes * 1024 * 1024));
        // Our engine's texts end at their first NUL; the peers would scan past it. Every engine
        // gets the same text, with NULs turned into line breaks.
        std::replace(text.begin(), text.end(), '\0', '\n');
        const Result ours = Measure(CountWithQuillmere, text, runs);
        const Result pcre = Measure(CountWithPcre2, text, runs);
        const Result re2 = Measure(CountWithRe2, text, runs);
        // Only engines that did not fail count as peers; if both failed, peer is 0 and the ratio
        // prints as 0.00.
        const double peer = std::max(pcre.matches ? pcre.megabytesPerSecond : 0.0,
            re2.matches ? re2.megabytesPerSecond : 0.0);
        for (const Result* other : { &pcre, &re2 }) {
            // A failed run of ours never equals a peer's count and prints as -1; failed peers are
            // not compared.
            if (other->matches && ours.matches != other->matches) {
                std::fprintf(stderr, "%.*s: match counts differ (%ld vs %ld)\n",
                    static_cast<int>(corpus.name.size()), corpus.name.data(),
                    ours.matches.value_or(-1), *other->matches);
                status = 1;
            }
        }
        std::printf("| %.*s | %s | %s | %s | %.2f | %ld |\n", static_cast<int>(corpus.name.size()),
            corpus.name.data(), Rate(ours).c_str(), Rate(pcre).c_str(), Rate(re2).c_str(),
            peer > 0 ? ours.megabytesPerSecond / peer : 0.0, ours.matches.value_or(-1));
        std::fflush(stdout);
    }
    // Nonzero when any corpus had differing counts.
    return status;
}
