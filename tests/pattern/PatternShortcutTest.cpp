#include "CaseFlip1252.h"
#include "PatternCompiler.h"
#include "PatternFault.h"
#include "PatternMatchPlan.h"
#include "PatternMatcher.h"
#include "PatternModifiers.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace quillmere {
namespace {

// The matcher's shortcuts (pruned alternatives, runs kept whole, tight group loops, skipped
// starts, the literal search) must never change a result. Random patterns over the whole syntax,
// quirks included, are matched once with the shortcuts and once by the plain walk, and every
// match, every group and the groups left after the last search must agree.

std::string Slots(const PatternMatcher& matcher, const unsigned char* text)
{
    std::string out;
    for (int n = 0; n < kGroupSlots; ++n) {
        if (matcher.GroupStart(n) == nullptr || matcher.GroupEnd(n) == nullptr)
            continue;
        out += std::to_string(n) + ":" + std::to_string(matcher.GroupStart(n) - text) + "-"
            + std::to_string(matcher.GroupEnd(n) - text) + " ";
    }
    return out;
}

// Every match the way Exec and ExecNext find them, then the groups the last search left.
std::string Outcome(
    const PatternProgram& program, const MatchPlan& plan, const std::string& subject)
{
    PatternMatcher matcher;
    matcher.SetProgram(&program, &plan);
    LineBreakSettings lineBreaks;
    lineBreaks.singles['\r'] = 1;
    lineBreaks.singles['\n'] = 1;
    lineBreaks.paired = true;
    lineBreaks.head = '\r';
    lineBreaks.tail = '\n';
    matcher.SetLineBreaks(lineBreaks);
    const auto* text = reinterpret_cast<const unsigned char*>(subject.c_str());
    std::string out;
    try {
        std::size_t from = 0;
        while (from <= subject.size() && matcher.Search(text, text + subject.size(), from)) {
            out += "[" + Slots(matcher, text) + "] ";
            const auto start = static_cast<std::size_t>(matcher.GroupStart(0) - text);
            from = static_cast<std::size_t>(matcher.GroupEnd(0) - text);
            if (from == start)
                ++from;
        }
        out += "left " + Slots(matcher, text);
    } catch (const PatternFault& fault) {
        out += "fault " + std::to_string(fault.code);
    }
    return out;
}

class SyntaxGenerator {
public:
    explicit SyntaxGenerator(std::mt19937& random)
        : m_random(random)
    {
    }

    std::string Expression(int depth)
    {
        std::string text = Sequence(depth);
        while (Roll(4) == 0)
            text += "|" + Sequence(depth);
        return text;
    }

private:
    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

    template <typename List> std::string Pick(const List& list)
    {
        return list[static_cast<std::size_t>(Roll(static_cast<int>(std::size(list))))];
    }

    std::string Sequence(int depth)
    {
        std::string text;
        const int pieces = 1 + Roll(4);
        for (int i = 0; i < pieces; ++i)
            text += Piece(depth);
        return text;
    }

    std::string Piece(int depth)
    {
        static const char* const quantifiers[]
            = { "*", "+", "?", "{1,2}", "{0,}", "{2}", "{0,1}", "*?", "+?", "??", "{1,3}?" };
        std::string atom = Atom(depth);
        if (Roll(2) == 0)
            atom += Pick(quantifiers);
        return atom;
    }

    std::string Atom(int depth)
    {
        static const char* const singles[] = { "a", "b", "A", "ab", ".", "[ab]", "[^a]", "[a-b]",
            "\\d", "\\w", "\\s", "\\.", "^", "$", "\\A", "\\Z", "\\1", "\\2", "(?i)", "(?-i)",
            "(?-g)", "(?m)", "(?-s)", "\\x{}" };
        if (depth > 0 && Roll(3) == 0)
            return "(" + Expression(depth - 1) + ")";
        return Pick(singles);
    }

    std::mt19937& m_random;
};

TEST(Shortcuts, NeverChangeWhatThePlainWalkFinds)
{
    std::mt19937 random(99);
    static const char* const letters[]
        = { "a", "b", "A", "B", "1", ".", " ", "\r", "\n", "\r\n", "ab" };
    for (int i = 0; i < 6000; ++i) {
        SyntaxGenerator generator(random);
        const std::string pattern = generator.Expression(2);
        CompileSettings settings;
        settings.modifierBits = ModifierR | static_cast<std::uint32_t>(random() % 64);
        settings.spaceCharacters = " \t\n\r\f";
        settings.wordCharacters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
        settings.lineSeparatorsDefined = true;
        settings.caseFlip = CaseFlip1252Table();
        PatternProgram program;
        try {
            program = PatternCompiler(settings).Compile(pattern);
        } catch (const PatternFault&) {
            continue; // not a pattern; compile errors have tables of their own
        }
        const MatchPlan fast = BuildMatchPlan(program, settings.caseFlip);
        const MatchPlan plain = BuildMatchPlan(program, settings.caseFlip, false);
        for (int s = 0; s < 8; ++s) {
            std::string subject;
            const int length
                = static_cast<int>(random() % 9); // nested repetitions backtrack exponentially
            for (int k = 0; k < length; ++k)
                subject += letters[random() % std::size(letters)];
            ASSERT_EQ(Outcome(program, fast, subject), Outcome(program, plain, subject))
                << "pattern: " << pattern << " modifiers: " << settings.modifierBits
                << "\nsubject: " << testing::PrintToString(subject);
        }
    }
}

} // namespace
} // namespace quillmere
