#define PCRE2_CODE_UNIT_WIDTH 8
#include "PatternEngine.h"
#include "PatternTestSupport.h"

#include <gtest/gtest.h>
#include <pcre2.h>
#include <string>
#include <vector>

namespace quillmere {
namespace {

// Checks the engine against PCRE2 on seeded random subjects and patterns from the part of the
// syntax where both agree: no anchors at line ends, no case folding, no repetition of
// something that can match empty, and no pattern that can match empty as a whole (the engine
// tries only positions whose character can begin a match).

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
    std::vector<MatchSlots> AllMatches(const std::string& subject, int groups) const
    {
        std::vector<MatchSlots> matches;
        PCRE2_SIZE from = 0;
        while (from <= subject.size()) {
            const int rc = pcre2_match(m_code, reinterpret_cast<PCRE2_SPTR>(subject.data()),
                subject.size(), from, 0, m_data, nullptr);
            if (rc < 0)
                break;
            const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(m_data);
            MatchSlots slots;
            for (int n = 0; n <= groups; ++n) {
                if (n < rc && ovector[2 * n] != PCRE2_UNSET)
                    slots[static_cast<std::size_t>(n)] = { static_cast<int>(ovector[2 * n]) + 1,
                        static_cast<int>(ovector[2 * n + 1] - ovector[2 * n]) };
            }
            matches.push_back(slots);
            from = ovector[1] > ovector[0] ? ovector[1] : ovector[1] + 1;
        }
        return matches;
    }

private:
    pcre2_code* m_code = nullptr;
    pcre2_match_data* m_data = nullptr;
};

// The engine's matches over `subject`, the way the scanner asks for them.
std::string EngineMatches(TPattern& pattern, const std::string& subject, int groups)
{
    return DescribeMatches(CollectMatches(pattern, subject), groups);
}

std::string OracleMatches(const Pcre2Pattern& oracle, const std::string& subject, int groups)
{
    return DescribeMatches(oracle.AllMatches(subject, groups), groups);
}

TEST(Differential, AddressPatternFindsWhatPcre2Finds)
{
    TPattern pattern;
    PrepareLikeScanner(pattern, kAddressPattern);
    const Pcre2Pattern oracle { std::string(kAddressPattern) };
    ASSERT_TRUE(oracle.Valid());
    RandomSource random(20260101);
    for (int i = 0; i < 5000; ++i) {
        const std::string subject = RandomAddressText(random);
        const std::string visible = subject.substr(0, subject.find('\0')); // texts end at NUL
        ASSERT_EQ(EngineMatches(pattern, subject, 1), OracleMatches(oracle, visible, 1))
            << "subject: " << testing::PrintToString(subject);
    }
}

TEST(Differential, AddressPatternOnLongRuns)
{
    // Long runs are where the search skips ahead; each variant must still agree.
    TPattern pattern;
    PrepareLikeScanner(pattern, kAddressPattern);
    const Pcre2Pattern oracle { std::string(kAddressPattern) };
    RandomSource random(7);
    for (int i = 0; i < 300; ++i) {
        std::string subject;
        while (subject.size() < 3000) {
            const int kind = random.Roll(6);
            if (kind == 0)
                subject += std::string(static_cast<std::size_t>(random.Roll(400)), 'a');
            else if (kind == 1)
                subject += "@";
            else if (kind == 2)
                subject += ".b";
            else if (kind == 3)
                subject += " ";
            else
                subject += RandomAddressText(random);
        }
        const std::string visible = subject.substr(0, subject.find('\0'));
        ASSERT_EQ(EngineMatches(pattern, subject, 1), OracleMatches(oracle, visible, 1))
            << "subject: " << testing::PrintToString(subject);
    }
}

TEST(Differential, RandomPatternsAgreeWithPcre2)
{
    RandomSource random(424242);
    static const std::vector<std::string> letters = { "a", "b", "c", ".", "1", "\n", "ab", "ba" };
    for (int i = 0; i < 3000; ++i) {
        CommonSyntaxGenerator generator(random);
        const GeneratedPattern generated = generator.Expression(3);
        if (generated.canBeEmpty)
            continue;
        const Pcre2Pattern oracle(generated.text);
        ASSERT_TRUE(oracle.Valid()) << generated.text;
        TPattern pattern;
        PrepareLikeScanner(pattern, generated.text);
        for (int s = 0; s < 12; ++s) {
            // Short subjects: nested repetitions backtrack exponentially.
            const std::string subject = random.Text(letters, 8);
            ASSERT_EQ(EngineMatches(pattern, subject, generator.Groups()),
                OracleMatches(oracle, subject, generator.Groups()))
                << "pattern: " << generated.text
                << "\nsubject: " << testing::PrintToString(subject);
        }
    }
}

} // namespace
} // namespace quillmere
