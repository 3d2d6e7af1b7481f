#define PCRE2_CODE_UNIT_WIDTH 8
#include "PatternEngine.h"
#include "PatternTestSupport.h"

#include <gtest/gtest.h>
#include <pcre2.h>
#include <random>
#include <string>
#include <vector>

namespace quillmere {
namespace {

// Checks the engine against PCRE2 on seeded random subjects and patterns from the part of the
// syntax where both agree: no anchors at line ends, no case folding, no repetition of
// something that can match empty, and no pattern that can match empty as a whole (the engine
// tries only positions whose character can begin a match).

struct Span {
    std::ptrdiff_t start;
    std::ptrdiff_t end;
    bool operator==(const Span&) const = default;
};
using MatchList = std::vector<std::vector<Span>>; // per match: spans of 0..groups, -1 = unset

std::string Describe(const MatchList& matches)
{
    std::string out;
    for (const auto& spans : matches) {
        out += "[";
        for (const Span& span : spans)
            out += std::to_string(span.start) + "-" + std::to_string(span.end) + " ";
        out += "] ";
    }
    return out;
}

class Pcre2Pattern {
public:
    explicit Pcre2Pattern(const std::string& pattern)
    {
        int error = 0;
        PCRE2_SIZE offset = 0;
        m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.c_str()), pattern.size(),
            PCRE2_DOTALL, &error, &offset, nullptr);
        if (m_code != nullptr)
            m_data = pcre2_match_data_create_from_pattern(m_code, nullptr);
    }
    ~Pcre2Pattern()
    {
        pcre2_match_data_free(m_data);
        pcre2_code_free(m_code);
    }
    Pcre2Pattern(const Pcre2Pattern&) = delete;
    Pcre2Pattern& operator=(const Pcre2Pattern&) = delete;

    bool Valid() const { return m_code != nullptr; }

    // Every match from the start, each search resuming at the end of the previous match.
    MatchList AllMatches(const std::string& subject, int groups) const
    {
        MatchList matches;
        PCRE2_SIZE from = 0;
        while (from <= subject.size()) {
            const int rc = pcre2_match(m_code, reinterpret_cast<PCRE2_SPTR>(subject.data()),
                subject.size(), from, 0, m_data, nullptr);
            if (rc < 0)
                break;
            const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(m_data);
            std::vector<Span> spans;
            for (int n = 0; n <= groups; ++n) {
                const bool set = n < rc && ovector[2 * n] != PCRE2_UNSET;
                spans.push_back(set ? Span { static_cast<std::ptrdiff_t>(ovector[2 * n]),
                                    static_cast<std::ptrdiff_t>(ovector[2 * n + 1]) }
                                    : Span { -1, -1 });
            }
            matches.push_back(spans);
            from = ovector[1] > ovector[0] ? ovector[1] : ovector[1] + 1;
        }
        return matches;
    }

private:
    pcre2_code* m_code = nullptr;
    pcre2_match_data* m_data = nullptr;
};

MatchList EngineMatches(TPattern& pattern, const std::string& subject, int groups)
{
    MatchList matches;
    for (bool found = pattern.Exec(subject); found; found = pattern.ExecNext()) {
        std::vector<Span> spans;
        for (int n = 0; n <= groups; ++n) {
            const int pos = pattern.MatchPos(n);
            spans.push_back(
                pos < 0 ? Span { -1, -1 } : Span { pos - 1, pos - 1 + pattern.MatchLen(n) });
        }
        matches.push_back(spans);
    }
    return matches;
}

std::string Pick(std::mt19937& random, const std::vector<std::string>& choices)
{
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

int Roll(std::mt19937& random, int below)
{
    return std::uniform_int_distribution<int>(0, below - 1)(random);
}

// Address-like subjects: runs of address characters, at-signs, dots, line breaks, NULs and
// ordinary text in random mixes.
std::string AddressSubject(std::mt19937& random)
{
    static const std::vector<std::string> pieces
        = { "a", "Zq", "x_y", "0-9", "-", ".", "..", "@", "@", "@@", " ", ",", "\r\n", "\n", "\t",
              "<", ">", "mailto:", "joe.bloggs", "example", ".com", ".co.uk", "user+tag", "\xe9",
              "\x01", std::string(1, '\0'), "(", ")", "\"", "=", "A.B-C_D" };
    std::string subject;
    const int count = Roll(random, 40);
    for (int i = 0; i < count; ++i)
        subject += Pick(random, pieces);
    return subject;
}

TEST(Differential, AddressPatternFindsWhatPcre2Finds)
{
    TPattern pattern;
    PrepareLikeScanner(pattern, kAddressPattern);
    const Pcre2Pattern oracle { std::string(kAddressPattern) };
    ASSERT_TRUE(oracle.Valid());
    std::mt19937 random(20260101);
    for (int i = 0; i < 5000; ++i) {
        const std::string subject = AddressSubject(random);
        const std::string visible = subject.substr(0, subject.find('\0')); // texts end at NUL
        const MatchList expected = oracle.AllMatches(visible, 1);
        const MatchList actual = EngineMatches(pattern, subject, 1);
        ASSERT_EQ(Describe(actual), Describe(expected))
            << "subject: " << testing::PrintToString(subject);
    }
}

TEST(Differential, AddressPatternOnLongRuns)
{
    // Long runs are where the search skips ahead; each variant must still agree.
    TPattern pattern;
    PrepareLikeScanner(pattern, kAddressPattern);
    const Pcre2Pattern oracle { std::string(kAddressPattern) };
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::string subject;
        while (subject.size() < 3000) {
            const int kind = Roll(random, 6);
            if (kind == 0)
                subject += std::string(static_cast<std::size_t>(Roll(random, 400)), 'a');
            else if (kind == 1)
                subject += "@";
            else if (kind == 2)
                subject += ".b";
            else if (kind == 3)
                subject += " ";
            else
                subject += AddressSubject(random);
        }
        const std::string visible = subject.substr(0, subject.find('\0'));
        ASSERT_EQ(
            Describe(EngineMatches(pattern, subject, 1)), Describe(oracle.AllMatches(visible, 1)))
            << "subject: " << testing::PrintToString(subject);
    }
}

// A random pattern and whether it can match the empty string.
struct Generated {
    std::string text;
    bool canBeEmpty;
};

class PatternGenerator {
public:
    explicit PatternGenerator(std::mt19937& random)
        : m_random(random)
    {
    }

    Generated Expression(int depth)
    {
        Generated result = Sequence(depth);
        const int alternatives = Roll(m_random, 4) == 0 ? 1 + Roll(m_random, 2) : 0;
        for (int i = 0; i < alternatives; ++i) {
            const Generated next = Sequence(depth);
            result.text += "|" + next.text;
            result.canBeEmpty = result.canBeEmpty || next.canBeEmpty;
        }
        return result;
    }

    int Groups() const { return m_groups; }

private:
    Generated Sequence(int depth)
    {
        Generated result { "", true };
        const int pieces = 1 + Roll(m_random, 3);
        for (int i = 0; i < pieces; ++i) {
            const Generated piece = Piece(depth);
            result.text += piece.text;
            result.canBeEmpty = result.canBeEmpty && piece.canBeEmpty;
        }
        return result;
    }

    Generated Piece(int depth)
    {
        Generated atom = Atom(depth);
        if (atom.canBeEmpty || Roll(m_random, 2) == 0)
            return atom;
        static const std::vector<std::string> emptyable = { "*", "?", "{0,2}", "{0,}" };
        static const std::vector<std::string> solid = { "+", "{1,3}", "{2}", "{2,}" };
        const bool mayBeEmpty = Roll(m_random, 2) == 0;
        std::string quantifier = Pick(m_random, mayBeEmpty ? emptyable : solid);
        if (Roll(m_random, 3) == 0)
            quantifier += "?";
        return { atom.text + quantifier, mayBeEmpty };
    }

    Generated Atom(int depth)
    {
        static const std::vector<std::string> singles
            = { "a", "b", "c", ".", "[ab]", "[^a]", "[a-c]", "[.b]", "\\d", "[^\\d]", "\\.", "1" };
        if (depth > 0 && m_groups < 9 && Roll(m_random, 3) == 0) {
            ++m_groups;
            const Generated inner = Expression(depth - 1);
            return { "(" + inner.text + ")", inner.canBeEmpty };
        }
        return { Pick(m_random, singles), false };
    }

    std::mt19937& m_random;
    int m_groups = 0;
};

TEST(Differential, RandomPatternsAgreeWithPcre2)
{
    std::mt19937 random(424242);
    static const std::vector<std::string> letters = { "a", "b", "c", ".", "1", "\n", "ab", "ba" };
    for (int i = 0; i < 3000; ++i) {
        PatternGenerator generator(random);
        const Generated generated = generator.Expression(3);
        if (generated.canBeEmpty)
            continue;
        const Pcre2Pattern oracle(generated.text);
        ASSERT_TRUE(oracle.Valid()) << generated.text;
        TPattern pattern;
        PrepareLikeScanner(pattern, generated.text);
        for (int s = 0; s < 12; ++s) {
            std::string subject;
            const int length = Roll(random, 8); // nested repetitions backtrack exponentially
            for (int k = 0; k < length; ++k)
                subject += Pick(random, letters);
            ASSERT_EQ(Describe(EngineMatches(pattern, subject, generator.Groups())),
                Describe(oracle.AllMatches(subject, generator.Groups())))
                << "pattern: " << generated.text
                << "\nsubject: " << testing::PrintToString(subject);
        }
    }
}

} // namespace
} // namespace quillmere
