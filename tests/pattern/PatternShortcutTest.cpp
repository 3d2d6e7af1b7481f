#include "CaseFlip1252.h"
#include "CaseName.h"
#include "PatternCompiler.h"
#include "PatternFault.h"
#include "PatternMatchPlan.h"
#include "PatternMatcher.h"
#include "PatternModifiers.h"
#include "PatternTestSupport.h"
#include "ReferenceMatcher.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quillmere {
namespace {

// The matcher's shortcuts (pruned alternatives, runs kept whole, tight group loops, skipped
// starts, the literal search) must never change a result. Random patterns over the whole syntax,
// quirks included, are matched with the shortcuts, by the same matcher's plain walk, and by the
// reference matcher of the tests, which shares no code with the engine's matcher; every match,
// every group and the groups left after the last search must agree.

CompileSettings SettingsWithModifiers(std::uint32_t modifierBits)
{
    CompileSettings settings;
    settings.modifierBits = modifierBits;
    settings.spaceCharacters = " \t\n\r\f";
    settings.wordCharacters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
    settings.lineSeparatorsDefined = true;
    settings.caseFlip = CaseFlip1252Table();
    return settings;
}

std::string EngineOutcome(
    const PatternProgram& program, const MatchPlan& plan, const std::string& subject)
{
    PatternMatcher matcher;
    matcher.SetProgram(&program, &plan);
    matcher.SetLineBreaks(DefaultLineBreaks());
    return MatcherOutcome(matcher, subject);
}

std::string ReferenceOutcome(const PatternProgram& program, const std::string& subject)
{
    ReferenceMatcher matcher(program, DefaultLineBreaks(), CaseFlip1252Table());
    return MatcherOutcome(matcher, subject);
}

TEST(Shortcuts, NeverChangeWhatThePlainWalkAndTheReferenceFind)
{
    RandomSource random(99);
    static const char* const letters[]
        = { "a", "b", "A", "B", "1", ".", " ", "\r", "\n", "\r\n", "ab" };
    int compiled = 0;
    for (int i = 0; i < 6000; ++i) {
        SyntaxGenerator generator(random);
        const std::string pattern = generator.Expression(2);
        const CompileSettings settings
            = SettingsWithModifiers(ModifierR | static_cast<std::uint32_t>(random.Roll(64)));
        PatternProgram program;
        try {
            program = PatternCompiler(settings).Compile(pattern);
        } catch (const PatternFault&) {
            continue; // not a pattern; compile errors have tables of their own
        }
        ++compiled;
        const MatchPlan fast = BuildMatchPlan(program, settings.caseFlip);
        const MatchPlan plain = BuildMatchPlan(program, settings.caseFlip, false);
        for (int s = 0; s < 8; ++s) {
            // Short subjects: nested repetitions backtrack exponentially.
            const std::string subject = random.Text(letters, 9);
            const std::string found = EngineOutcome(program, fast, subject);
            ASSERT_EQ(found, EngineOutcome(program, plain, subject))
                << "pattern: " << pattern << " modifiers: " << settings.modifierBits
                << "\nsubject: " << testing::PrintToString(subject);
            ASSERT_EQ(found, ReferenceOutcome(program, subject))
                << "pattern: " << pattern << " modifiers: " << settings.modifierBits
                << "\nsubject: " << testing::PrintToString(subject);
        }
    }
    EXPECT_GT(
        compiled, 1500); // a good share of random patterns must compile, or little is compared
}

// The address pattern on address-like subjects, where the literal search and the skipped runs
// of the scanner's searches do their work.
TEST(Shortcuts, AddressPatternFindsWhatTheReferenceFinds)
{
    const CompileSettings settings = SettingsWithModifiers(ModifierR | ModifierS | ModifierG);
    const PatternProgram program = PatternCompiler(settings).Compile(kAddressPattern);
    const MatchPlan fast = BuildMatchPlan(program, settings.caseFlip);
    RandomSource random(5150);
    for (int i = 0; i < 3000; ++i) {
        std::string subject = RandomAddressText(random);
        subject.resize(
            subject.find('\0') == std::string::npos ? subject.size() : subject.find('\0'));
        ASSERT_EQ(EngineOutcome(program, fast, subject), ReferenceOutcome(program, subject))
            << "subject: " << testing::PrintToString(subject);
    }
}

// The reference is only a yardstick if it finds what the engine is meant to find: a few shapes of
// each kind of node, with the matches written out by hand. A search that makes no attempt leaves
// the last match in place ("left"); one whose attempt fails clears it.
struct ReferenceCase {
    const char* name;
    const char* pattern;
    const char* modifiers; // letters set on no modifiers
    const char* subject;
    const char* outcome;
};

void PrintTo(const ReferenceCase& c, std::ostream* os)
{
    *os << c.name;
}

const ReferenceCase kReferenceCases[] = {
    { "LiteralEverywhere", "ab", "g", "abxab", "[0:0-2 ] [0:3-5 ] left 0:3-5 " },
    { "GreedyBranchLoopKeepsTheLastPass", "(a|b)*c", "gs", "abac",
        "[0:0-4 1:2-3 ] left 0:0-4 1:2-3 " },
    { "CountingLoopBacksOffForTheRest", "a*ab", "gs", "aaab", "[0:0-4 ] left 0:0-4 " },
    { "LazyCountingLoopTakesTheFewest", "a+?", "gs", "aa", "[0:0-1 ] [0:1-2 ] left 0:1-2 " },
    { "CountedGroupLoop", "(ab){2}", "gs", "abababab",
        "[0:0-4 1:2-4 ] [0:4-8 1:6-8 ] left 0:4-8 1:6-8 " },
    { "LazyGroupLoopWaitsForTheRest", "(a){1,3}?b", "gs", "aab",
        "[0:0-3 1:1-2 ] left 0:0-3 1:1-2 " },
    { "BackReference", "(a|b)\\1", "gs", "abba", "[0:1-3 1:1-2 ] left " },
    { "FailedAttemptClearsTheGroups", "ab", "g", "ab a", "[0:0-2 ] left " },
    { "LineAnchorsBetweenLines", "^a$", "gms", "a\r\na", "[0:0-1 ] [0:3-4 ] left 0:3-4 " },
    { "CaseInsensitiveLiteral", "ab", "gi", "xAB", "[0:1-3 ] left 0:1-3 " },
    { "ElevenNestedLoopsFault",
        "(((((((((((a){1,2}){1,2}){1,2}){1,2}){1,2}){1,2}){1,2}){1,2}){1,2}){1,2}){1,2}", "gs", "a",
        "fault 1014" },
};

class ReferenceTable : public testing::TestWithParam<ReferenceCase> { };

TEST_P(ReferenceTable, FindsWhatThePatternMeans)
{
    const ReferenceCase& c = GetParam();
    std::uint32_t bits = 0;
    ASSERT_TRUE(ParseModifierText(c.modifiers, bits));
    const PatternProgram program = PatternCompiler(SettingsWithModifiers(bits)).Compile(c.pattern);
    EXPECT_EQ(ReferenceOutcome(program, c.subject), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(Table, ReferenceTable, testing::ValuesIn(kReferenceCases), CaseName());

} // namespace
} // namespace quillmere
