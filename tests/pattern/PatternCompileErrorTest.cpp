/*
 * Checks that TPattern compile errors surface only when a search first compiles the expression.
 * Each table case sets a bad pattern and calls Exec. It expects an EPatternError with the code,
 * the position and the message with " (pos N)" appended, and LastErrorCode must hold the same
 * code. The later tests check that a failed compile leaves nothing behind. A further compile is
 * attempted and fails again, a corrected pattern then searches normally, and inline modifiers of
 * the failed pattern do not reach the next one.
 */
#include "CaseName.h"
#include "PatternEngine.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quillmere {
namespace {

struct CompileErrorCase {
    const char* name;
    std::string pattern;
    int code;
    int position;
    const char* message; // without the " (pos N)" suffix
};

// Names the case in the test log instead of dumping its bytes.
void PrintTo(const CompileErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

// Fifteen "(a)" groups, 45 characters. The table expects code 102 at position 43, just past the 42
// characters of the first fourteen groups.
const std::string kFifteenGroups = [] {
    std::string groups;
    for (int i = 0; i < 15; ++i)
        groups += "(a)";
    return groups;
}();

// UnclosedGroup and CloseWithoutOpen share one message but differ in code: 103 for an unclosed "("
// and 104 for a stray ")". LazyThenQuestion reads x*? as a lazy star and then finds another ?,
// which counts as nesting (107).
const CompileErrorCase kCompileErrors[] = {
    { "UnclosedGroup", "a(b", 103, 3, "TPattern(comp): ParseReg Unmatched ()" },
    { "UnclosedGroupAtStart", "(a", 103, 2, "TPattern(comp): ParseReg Unmatched ()" },
    { "CloseWithoutOpen", "a)", 104, 1, "TPattern(comp): ParseReg Unmatched ()" },
    { "FifteenthGroup", kFifteenGroups, 102, 43, "TPattern(comp): ParseReg Too Many ()" },
    { "StarStar", "x**", 107, 2, "TPattern(comp): Nested *?+" },
    { "PlusStar", "x+*", 107, 2, "TPattern(comp): Nested *?+" },
    { "BracesBraces", "x{2}{3}", 107, 4, "TPattern(comp): Nested *?+" },
    { "LazyThenQuestion", "x*??", 107, 3, "TPattern(comp): Nested *?+" },
    { "StarFirst", "*x", 115, 1, "TPattern(comp): ?+*{ Follows Nothing" },
    { "StarAfterBar", "a|*", 115, 3, "TPattern(comp): ?+*{ Follows Nothing" },
    { "StarOnModifierGroup", "(?i)*", 106, 4, "TPattern(comp): *+ Operand Could Be Empty" },
    { "StarOnAnchor", "^*", 106, 1, "TPattern(comp): *+ Operand Could Be Empty" },
    { "PlusOnEmptyGroup", "()+", 106, 2, "TPattern(comp): *+ Operand Could Be Empty" },
    { "StarOnGroupWithEmptyBranch", "(a|)*", 106, 4, "TPattern(comp): *+ Operand Could Be Empty" },
    { "LiteralBraceOnAnchor", "^{x}", 106, 1, "TPattern(comp): *+ Operand Could Be Empty" },
    { "BraceMinAboveMax", "a{2,1}", 124, 5, "TPattern(comp): BRACE Min Param Greater then Max" },
    { "BraceNineDigits", "a{123456789}", 122, 11, "TPattern(comp): BRACES Argument Too Big" },
    { "BraceMinimumNineDigitsOpenEnded", "a{123456789,}", 122, 12,
        "TPattern(comp): BRACES Argument Too Big" },
    { "BraceMaximumNineDigits", "a{1,123456789}", 122, 13,
        "TPattern(comp): BRACES Argument Too Big" },
    { "HexOneDigitAtEnd", "\\x4", 111, 3, "TPattern(comp): No Hex Code After \\x" },
    { "HexNothingAtEnd", "\\x", 111, 2, "TPattern(comp): No Hex Code After \\x" },
    { "HexBraceUnclosed", "\\x{41", 111, 5, "TPattern(comp): No Hex Code After \\x" },
    { "HexBadDigit", "\\xg1", 108, 2, "TPattern(comp): Bad Hex Digit" },
    { "HexBraceBadDigit", "\\x{4z}", 108, 4, "TPattern(comp): Bad Hex Digit" },
    { "HexTooBig", "\\x{100}", 112, 5, "TPattern(comp): Hex Code After \\x Is Too Big" },
    { "RangeBackwards", "[b-a]", 109, 3, "TPattern(comp): Invalid [] Range" },
    { "BackslashEndsClass", "[a\\", 110, 3, "TPattern(comp): Parse Atom Trailing \\" },
    { "ClassUnclosed", "[abc", 113, 4, "TPattern(comp): Unmatched []" },
    { "BackslashEndsPattern", "ab\\", 116, 3, "TPattern(comp): Trailing \\" },
    { "CommentUnclosed", "(?#abc", 125, 6, "TPattern(comp): Unclosed (?#Comment)" },
    { "UnknownInlineModifier", "(?q)", 127, 3, "TPattern(comp): Urecognized Modifier" },
    { "InlineModifierUnclosed", "(?i", 127, 3, "TPattern(comp): Urecognized Modifier" },
};

class CompileErrorTable : public testing::TestWithParam<CompileErrorCase> { };

TEST_P(CompileErrorTable, RaisesCodePositionAndMessageAtTheFirstSearch)
{
    const CompileErrorCase& c = GetParam();
    TPattern pattern;
    pattern.SetExpression(c.pattern); // compiling waits for the search
    try {
        // Every pattern in the table must fail to compile, so reaching the next line means no
        // error was raised.
        pattern.Exec("subject");
        FAIL() << "no error for " << c.pattern;
    } catch (const EPatternError& error) {
        EXPECT_EQ(error.ErrorId, c.code);
        EXPECT_EQ(error.ErrorPos, c.position);
        EXPECT_EQ(std::string(error.what()),
            std::string(c.message) + " (pos " + std::to_string(c.position) + ")");
        // LastErrorCode still holds the code after the exception, so a caller that catches it can
        // ask the object.
        EXPECT_EQ(pattern.LastErrorCode(), c.code);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CompileErrorTable, testing::ValuesIn(kCompileErrors), CaseName());

TEST(CompileError, LeavesAnObjectThatRecompilesOnceThePatternIsCorrected)
{
    TPattern pattern;
    pattern.SetExpression("a(b");
    EXPECT_THROW(pattern.Exec("ab"), EPatternError);
    EXPECT_THROW(pattern.EnsureCompiled(), EPatternError); // no half-built program was kept
    pattern.SetExpression("a(b)");
    // MatchPos(0) is the whole match, at position 2 of "xab" counting from 1.
    EXPECT_TRUE(pattern.Exec("xab"));
    EXPECT_EQ(pattern.MatchPos(0), 2);
}

TEST(CompileError, InlineModifiersOfAFailedCompileDoNotCarryOver)
{
    TPattern pattern;
    pattern.SetExpression("(?i)a(");
    EXPECT_THROW(pattern.Exec("A"), EPatternError);
    pattern.SetExpression("a");
    // Had the failed compile left (?i) set on the object, "a" would match "A" here.
    EXPECT_FALSE(pattern.Exec("A"));
}

} // namespace
} // namespace quillmere
