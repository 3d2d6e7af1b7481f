#pragma once

#include "PatternEngine.h"
#include "PatternFault.h"
#include "PatternMatcher.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// The address pattern and the modifiers the scanner compiles it with.
inline constexpr std::string_view kAddressPattern
    = "[_a-zA-Z\\d\\-\\.]+@[_a-zA-Z\\d\\-]+(\\.[_a-zA-Z\\d\\-]+)+";

// Sets up a pattern as the address scanner does ("-x", then g and s on) and assigns `expression`.
void PrepareLikeScanner(TPattern& pattern, std::string_view expression);

// Applies `modifiers` with SetModifierText to a new object, then assigns `expression`.
void Prepare(TPattern& pattern, std::string_view modifiers, std::string_view expression);

// Runs `action` and returns the error it raised (ErrorId -1 when it raised none).
template <typename Action> EPatternError ErrorOf(Action action)
{
    try {
        action();
    } catch (const EPatternError& error) {
        return error;
    }
    return EPatternError("none", -1, -1);
}

// ---------------------------------------------------------------------------------------------
// Matches and how tests write them down.

// One sub-expression of a match: 1-based position and length, both -1 when it took no part.
struct SlotSpan {
    int pos = -1;
    int len = -1;
    bool operator==(const SlotSpan&) const = default;
};
using MatchSlots = std::array<SlotSpan, 15>; // 0 = whole match, 1..14 = groups

// Sub-expression n of the last match of `pattern`. Checks on the way (as test failures) that its
// text, position and length agree with each other and with the subject.
SlotSpan CurrentSlot(const TPattern& pattern, int n);

// Every match of Exec + ExecNext over `subject`, at most `limit` of them; `cut` (when given) tells
// whether more were left.
std::vector<MatchSlots> CollectMatches(
    TPattern& pattern, std::string_view subject, std::size_t limit = 1000, bool* cut = nullptr);

// "pos+len", or "none" for a slot that took no part.
std::string SlotText(const SlotSpan& slot);

// Every match as "pos:text" separated by spaces, each followed by the groups that took part as
// "{n:pos:text}". Example: "1:abab{1:3:ab} 7:ab{1:7:ab}".
std::string AllMatches(TPattern& pattern, std::string_view subject);

// Every match (at most 50, then " ...") separated by "; ", each as "pos+len" followed by the groups
// that took part as " gN=pos+len". Example: "1+4 g1=3+2; 7+2 g1=7+2".
std::string Spans(TPattern& pattern, std::string_view subject);

// Sub-expressions 0..groups of each match as 0-based "start-end" pairs ("-1--1" when unset), one
// "[...]" per match: the form two engines are compared in.
std::string DescribeMatches(const std::vector<MatchSlots>& matches, int groups);

// Runs a matcher over `subject` the way Exec and ExecNext do, at the level of PatternMatcher:
// every match with its slots as 0-based "n:start-end", then the slots the last search left
// ("left ..."), or the fault that stopped it ("fault N"). `Matcher` is PatternMatcher or a
// stand-in with the same Search, GroupStart and GroupEnd.
template <typename Matcher> std::string MatcherOutcome(Matcher& matcher, const std::string& subject)
{
    const auto* text = reinterpret_cast<const unsigned char*>(subject.c_str());
    auto slots = [&] {
        std::string out;
        for (int n = 0; n < 15; ++n) {
            if (matcher.GroupStart(n) == nullptr || matcher.GroupEnd(n) == nullptr)
                continue;
            out.append(std::to_string(n)).append(":");
            out.append(std::to_string(matcher.GroupStart(n) - text)).append("-");
            out.append(std::to_string(matcher.GroupEnd(n) - text)).append(" ");
        }
        return out;
    };
    std::string out;
    try {
        std::size_t from = 0;
        while (from <= subject.size() && matcher.Search(text, text + subject.size(), from)) {
            out.append("[").append(slots()).append("] ");
            const auto start = static_cast<std::size_t>(matcher.GroupStart(0) - text);
            from = static_cast<std::size_t>(matcher.GroupEnd(0) - text);
            if (from == start)
                ++from;
        }
        out.append("left ").append(slots());
    } catch (const PatternFault& fault) {
        out.append("fault ").append(std::to_string(fault.code));
    }
    return out;
}

// The default line separators (CR, LF and the pair CR LF) for a matcher driven directly.
LineBreakSettings DefaultLineBreaks();

// ---------------------------------------------------------------------------------------------
// Seeded random patterns and subjects.

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed)
        : m_engine(seed)
    {
    }

    // A number in [0, below).
    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_engine); }

    template <typename List> const auto& Pick(const List& list)
    {
        const std::size_t last = std::size(list) - 1;
        return list[std::uniform_int_distribution<std::size_t>(0, last)(m_engine)];
    }

    // Up to below - 1 pieces, each picked from `pieces`, one after the other.
    template <typename List> std::string Text(const List& pieces, int below)
    {
        std::string text;
        const int count = Roll(below);
        for (int i = 0; i < count; ++i)
            text.append(Pick(pieces));
        return text;
    }

private:
    std::mt19937 m_engine;
};

// Address-like subjects: runs of address characters, at-signs, dots, line breaks, NULs and
// ordinary text in random mixes.
std::string RandomAddressText(RandomSource& random);

// Patterns over the whole syntax, quirks included (back-references before their group, inline
// modifiers, anchors under quantifiers, `\x{}`): many do not compile, which is fine.
class SyntaxGenerator {
public:
    explicit SyntaxGenerator(RandomSource& random)
        : m_random(random)
    {
    }

    std::string Expression(int depth);

private:
    std::string Sequence(int depth);
    std::string Piece(int depth);
    std::string Atom(int depth);

    RandomSource& m_random;
};

// A random pattern of the part of the syntax where the engine and PCRE2 agree, and whether it can
// match the empty string.
struct GeneratedPattern {
    std::string text;
    bool canBeEmpty;
};

// Patterns of that common part: literals, classes, the dot, groups, alternation and quantifiers
// that never repeat something that can match empty.
class CommonSyntaxGenerator {
public:
    explicit CommonSyntaxGenerator(RandomSource& random)
        : m_random(random)
    {
    }

    GeneratedPattern Expression(int depth);
    int Groups() const { return m_groups; }

private:
    GeneratedPattern Sequence(int depth);
    GeneratedPattern Piece(int depth);
    GeneratedPattern Atom(int depth);

    RandomSource& m_random;
    int m_groups = 0;
};

} // namespace quillmere
