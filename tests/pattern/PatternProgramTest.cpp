/*
 * Checks the pattern compiler in three parameterised tables. The first compares the dumped node
 * program for small patterns against hand-written listings. The second checks that the sizing pass
 * gives exactly the byte size of the emitted code. The third checks the start data read from a
 * compiled pattern: start character, anchoring, required literal and start set. Each table's cases
 * are named in the log by their name field, through PrintTo and CaseName. A further test pins the
 * scanner's address pattern to one full listing.
 */
#include "CaseFlip1252.h"
#include "CaseName.h"
#include "PatternCompiler.h"
#include "PatternEngine.h"
#include "PatternModifiers.h"
#include "PatternTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quillmere {
namespace {

// One compiled-program case: a pattern, the modifier text set before it, and the exact text
// ProgramDump must return.
struct ProgramCase {
    const char* name;
    const char* pattern;
    const char* modifiers; // applied with SetModifierText on a new object
    // Each line reads "index: NODE operands -> next". A missing arrow means the node has no next
    // link, as for the operand of PLUS.
    const char* dump;
};

// Names the case in the test log instead of dumping its bytes.
void PrintTo(const ProgramCase& c, std::ostream* os)
{
    *os << c.name;
}

// Several cases pin how a construct is lowered rather than what it matches. In "abc+" the
// quantifier takes only the last character, so the run splits into LITERAL "ab" followed by PLUS
// over LITERAL "c". In "(abc)+" the group loop becomes BRANCH and BACK nodes. A counted group such
// as "(ab){2,3}" becomes a LOOPENTRY/LOOP pair instead.
const ProgramCase kPrograms[] = {
    { "SmallClassPaddedWithLargest", "[ab]", "", "0: BRANCH -> 2\n1: CHARLIST abb -> 2\n2: END\n" },
    { "OneMemberClassRepeated", "[a]", "", "0: BRANCH -> 2\n1: CHARLIST aaa -> 2\n2: END\n" },
    { "CloseBracketFirstIsMember", "[]a]", "", "0: BRANCH -> 2\n1: CHARLIST ]aa -> 2\n2: END\n" },
    { "CaseFoldedClassHoldsBothCases", "[a]", "i",
        "0: BRANCH -> 2\n1: CHARLIST Aaa -> 2\n2: END\n" },
    { "FourMembersMakeASet", "[abcd]", "", "0: BRANCH -> 2\n1: CHARSET (4) -> 2\n2: END\n" },
    { "NegatedSetIsComplemented", "[^abcd]", "",
        "0: BRANCH -> 2\n1: CHARSET (252) -> 2\n2: END\n" },
    { "BraceWithoutNumberIsLiteral", "a{x}", "",
        "0: BRANCH -> 3\n1: LITERAL \"a\" -> 2\n2: LITERAL \"{x}\" -> 3\n3: END\n" },
    { "QuantifierTakesLastCharacterOfRun", "abc+", "",
        "0: BRANCH -> 4\n1: LITERAL \"ab\" -> 2\n2: PLUS -> 4\n3: LITERAL \"c\"\n4: END\n" },
    { "GroupPlusIsABranchLoop", "(abc)+", "",
        "0: BRANCH -> 9\n1: OPEN1 -> 2\n2: BRANCH -> 4\n3: LITERAL \"abc\" -> 4\n4: CLOSE1 -> 5\n"
        "5: BRANCH -> 7\n6: BACK -> 1\n7: BRANCH -> 8\n8: NOTHING -> 9\n9: END\n" },
    { "GroupStarLoopsBackToItsBranch", "(ab)*", "",
        "0: BRANCH -> 9\n1: BRANCH -> 7\n2: OPEN1 -> 3\n3: BRANCH -> 5\n4: LITERAL \"ab\" -> 5\n"
        "5: CLOSE1 -> 6\n6: BACK -> 1\n7: BRANCH -> 8\n8: NOTHING -> 9\n9: END\n" },
    { "OptionalIsTwoBranchesJoining", "a?", "",
        "0: BRANCH -> 5\n1: BRANCH -> 3\n2: LITERAL \"a\" -> 4\n3: BRANCH -> 4\n4: NOTHING -> 5\n"
        "5: END\n" },
    { "GroupBracesIsACountedLoop", "(ab){2,3}", "",
        "0: BRANCH -> 7\n1: LOOPENTRY -> 6\n2: OPEN1 -> 3\n3: BRANCH -> 5\n4: LITERAL \"ab\" -> 5\n"
        "5: CLOSE1 -> 6\n6: LOOP 2,3 body 2 -> 7\n7: END\n" },
    { "LazyGroupStarIsALazyLoop", "(ab)*?", "",
        "0: BRANCH -> 7\n1: LOOPENTRY -> 6\n2: OPEN1 -> 3\n3: BRANCH -> 5\n4: LITERAL \"ab\" -> 5\n"
        "5: CLOSE1 -> 6\n6: LOOPLAZY 0,2147483646 body 2 -> 7\n7: END\n" },
    { "OpenBraceMaximum", "a{2,}?", "",
        "0: BRANCH -> 3\n1: BRACESLAZY 2,2147483646 -> 3\n2: LITERAL \"a\"\n3: END\n" },
    { "GreedyOffMakesEveryQuantifierLazy", "a*b+?", "-g",
        "0: BRANCH -> 5\n1: STARLAZY -> 3\n2: LITERAL \"a\"\n3: PLUSLAZY -> 5\n4: LITERAL \"b\"\n"
        "5: END\n" },
    { "ClassEscapesUseTheCharacterTexts", "\\d\\D\\s\\S\\w\\W", "",
        "0: BRANCH -> 7\n1: DIGIT -> 2\n2: NONDIGIT -> 3\n3: CHARSET (5) -> 4\n4: CHARSET (251) -> "
        "5\n"
        "5: CHARSET (63) -> 6\n6: CHARSET (193) -> 7\n7: END\n" },
    { "EscapedCharactersAreOneCharacterLiterals", "\\x41\\x{62}\\n", "",
        "0: BRANCH -> 4\n1: LITERAL \"A\" -> 2\n2: LITERAL \"b\" -> 3\n3: LITERAL \"\\x0A\" -> "
        "4\n4: END\n" },
    { "InlineCaseInsensitivityReachesBackReferences", "(?i)ab\\1", "",
        "0: BRANCH -> 4\n1: COMMENT -> 2\n2: LITERALCI \"ab\" -> 3\n3: BACKREFCI 1 -> 4\n4: "
        "END\n" },
    { "ExtendedSyntaxDropsBlanksAndComments", "(?x) a b # note\nc", "",
        "0: BRANCH -> 6\n1: COMMENT -> 2\n2: COMMENT -> 3\n3: LITERAL \"ab\" -> 4\n4: COMMENT -> "
        "5\n"
        "5: LITERAL \"c\" -> 6\n6: END\n" },
    { "EmptyAlternativeIsNothing", "ab|cd|", "",
        "0: BRANCH -> 2\n1: LITERAL \"ab\" -> 6\n2: BRANCH -> 4\n3: LITERAL \"cd\" -> 6\n4: BRANCH "
        "-> 6\n"
        "5: NOTHING -> 6\n6: END\n" },
    { "LineAnchorsOnlyWithModifierM", "^a$", "m",
        "0: BRANCH -> 4\n1: LINESTART -> 2\n2: LITERAL \"a\" -> 3\n3: LINEEND -> 4\n4: END\n" },
    { "TextAnchorsWithoutModifierM", "^a$", "",
        "0: BRANCH -> 4\n1: TEXTSTART -> 2\n2: LITERAL \"a\" -> 3\n3: TEXTEND -> 4\n4: END\n" },
    { "DotWithoutModifierSStopsAtLineBreaks", ".", "-s",
        "0: BRANCH -> 2\n1: ANYBUTLINEBREAK -> 2\n2: END\n" },
};

// Fixture with no state of its own; each instance takes one ProgramCase through GetParam.
class ProgramTable : public testing::TestWithParam<ProgramCase> { };

TEST_P(ProgramTable, CompilesToTheExpectedNodes)
{
    const ProgramCase& c = GetParam();
    TPattern pattern;
    // The modifier text is set before the expression, so the compile that EnsureCompiled triggers
    // sees both.
    Prepare(pattern, c.modifiers, c.pattern);
    // ASSERT rather than EXPECT, so a pattern that fails to compile stops the case before its dump
    // is compared.
    ASSERT_TRUE(pattern.EnsureCompiled());
    EXPECT_EQ(pattern.ProgramDump(), c.dump);
}

// CaseName turns each case's name field into the test's name.
INSTANTIATE_TEST_SUITE_P(Table, ProgramTable, testing::ValuesIn(kPrograms), CaseName());

// The scanner's own preparation, not Prepare, so this listing follows its flag choices. Group 1
// around "." and its class sits in a BRANCH/BACK loop, as in "(abc)+" above.
TEST(Program, AddressPatternHasTheScannersShape)
{
    TPattern pattern;
    PrepareLikeScanner(pattern, kAddressPattern);
    ASSERT_TRUE(pattern.EnsureCompiled());
    EXPECT_EQ(pattern.ProgramDump(),
        "0: BRANCH -> 16\n1: PLUS -> 3\n2: CHARSET (65)\n3: LITERAL \"@\" -> 4\n4: PLUS -> 6\n"
        "5: CHARSET (64)\n6: OPEN1 -> 7\n7: BRANCH -> 11\n8: LITERAL \".\" -> 9\n9: PLUS -> 11\n"
        "10: CHARSET (64)\n11: CLOSE1 -> 12\n12: BRANCH -> 14\n13: BACK -> 6\n14: BRANCH -> 15\n"
        "15: NOTHING -> 16\n16: END\n");
}

// The sizing pass counts the bytes so the program is allocated once at its exact size: over every
// construct, its count must be the size of the program the emitting pass writes.
struct SizingCase {
    // One sizing case: only a pattern and modifier letters, because the expected value comes from
    // the compiler itself.
    const char* name;
    const char* pattern;
    const char* modifiers; // letters set with ParseModifierText on no modifiers
};

// Names the case in the test log instead of dumping its bytes.
void PrintTo(const SizingCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each row mixes several constructs so that a size mismatch in any one of them shows up. The rows
// cover runs, classes and sets, braces, greedy and lazy loops, back references, inline and
// extended syntax, escapes and anchors.
const SizingCase kSizing[] = {
    { "LiteralRunsAndLiteralBrace", "abc+d{x}", "g" },
    { "Alternation", "ab|c|", "g" },
    { "NestedGroups", "(a(b|c)d)(e)", "g" },
    { "SmallClassAndSet", "[ab][^abcd][]a-c-e]", "g" },
    { "CaseFoldedAndRussianRanges", "[a-z][\xe0-\xff][\xe0-\xdf]", "ir" },
    { "ClassEscapes", "[\\d\\s\\w]\\d\\D\\s\\S\\w\\W", "g" },
    { "SimpleBraces", "a{2}b{1,3}c{0,}", "g" },
    { "ComplexBraces", "(ab){2,3}(c|d){0,}", "g" },
    { "GreedyComplexLoops", "(ab)*(cd)+(ef)?g?", "g" },
    { "LazySimpleForms", "a*?b+?c??d{1,2}?", "g" },
    { "LazyComplexForms", "(ab)*?(cd)+?(ef)?\?(gh){1,2}?", "g" },
    { "GreedyOff", "a*(b)+[cd]?", "" },
    { "BackReferences", "(a)(b)\\1\\2", "gi" },
    { "InlineModifiers", "(?i)a(?-i)b((?x) c d )e", "g" },
    { "ExtendedComments", " a # note\r\nb (?#inline) c", "gx" },
    { "HexEscapes", "\\x41\\x{62}\\x00\\x{}\\n[\\x00a]", "g" },
    { "AnchorsAndDots", "^a.$\\A.\\Z", "gm" },
    { "AddressPattern", kAddressPattern.data(), "gs" },
};

class SizingTable : public testing::TestWithParam<SizingCase> { };

// Builds CompileSettings by hand instead of going through TPattern, so MeasureProgram and Compile
// run on one compiler with identical settings.
TEST_P(SizingTable, CountsTheProgramsSize)
{
    const SizingCase& c = GetParam();
    CompileSettings settings;
    // ParseModifierText reports unknown letters by returning false, which ends the case here
    // instead of testing with partial modifiers.
    ASSERT_TRUE(ParseModifierText(c.modifiers, settings.modifierBits));
    settings.spaceCharacters = " \t\n\r\f";
    settings.wordCharacters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
    settings.lineSeparatorsDefined = true;
    settings.caseFlip = CaseFlip1252Table();
    PatternCompiler compiler(settings);
    // The counting pass runs first, and its result must equal the size of the code the emitting
    // pass writes for the same pattern.
    const std::size_t counted = compiler.MeasureProgram(c.pattern);
    EXPECT_EQ(counted, compiler.Compile(c.pattern).code.size());
}

INSTANTIATE_TEST_SUITE_P(Table, SizingTable, testing::ValuesIn(kSizing), CaseName());

// Expected start data for one pattern. A startChar of 0 means no single start character, and an
// empty mustText means no required literal.
struct StartDataCase {
    const char* name;
    const char* pattern;
    const char* modifiers;
    unsigned char startChar;
    bool anchored;
    const char* mustText;
    // Each byte listed here must be in the start set, and each byte in notInStartSet must be out
    // of it. Being NUL-terminated, neither list can test byte 0.
    const char* inStartSet;
    const char* notInStartSet;
};

// Names the case in the test log instead of dumping its bytes.
void PrintTo(const StartDataCase& c, std::ostream* os)
{
    *os << c.name;
}

// A required literal is only reported after a leading repeat. "a+b+cd" gives "cd", while plain
// "abc" gives none and keeps 'a' as its start character. With "m", "^" no longer anchors the
// pattern.
const StartDataCase kStartData[] = {
    { "LiteralGivesStartChar", "abc", "", 'a', false, "", "a", "bc" },
    { "CaseInsensitiveLiteralGivesNone", "(?i)abc", "", 0, false, "", "", "bc" },
    { "AlternativesGiveOnlyTheSet", "a|b", "", 0, false, "", "ab", "c" },
    { "TextStartAnchors", "^abc", "", 0, true, "", "a", "bc" },
    { "LineStartDoesNotAnchor", "^abc", "m", 0, false, "", "a", "b" },
    { "LongestLiteralAfterRepeatIsRequired", "a+b+cd", "", 0, false, "cd", "a", "bcd" },
    { "LaterOfEqualLiteralsWins", "x+ab.cd", "s", 0, false, "cd", "x", "ac" },
    { "NoRequiredLiteralWithoutLeadingRepeat", "abc", "", 'a', false, "", "a", "" },
    { "NegatedClassBranch", "b|[^bcd]", "", 0, false, "", "abe\x01\xff", "cd" },
    { "DigitOrNonDigitIsEverything", "\\d|\\D", "", 0, false, "", "09az\xff", "" },
    { "DotStarIsEverything", ".*x", "s", 0, false, "x", "ax\n", "" },
    { "StarContinuesToTheNextPiece", "a*b", "", 0, false, "b", "ab", "c" },
    { "CaseInsensitiveLiteralAddsItsPartner", "(?i)\xe9", "", 0, false, "", "\xe9\xc9", "e" },
    { "NestedOptionalLoopsTerminate", "((ab){0,3}){2}", "", 0, false, "", "a", "b" },
    { "AddressPatternStartsWithItsFirstClass", kAddressPattern.data(), "-x", 0, false, "@",
        "aZ09_-.", "@ !" },
};

class StartDataTable : public testing::TestWithParam<StartDataCase> { };

TEST_P(StartDataTable, IsDerivedFromTheProgram)
{
    const StartDataCase& c = GetParam();
    TPattern pattern;
    Prepare(pattern, c.modifiers, c.pattern);
    ASSERT_TRUE(pattern.EnsureCompiled());
    EXPECT_EQ(pattern.StartChar(), c.startChar);
    EXPECT_EQ(pattern.Anchored(), c.anchored);
    EXPECT_EQ(pattern.MustText(), c.mustText);
    // Bytes are widened through unsigned char so that high bytes such as 0xFF reach
    // StartCharSetHas as 255, not as a negative value. The failing byte is streamed into the
    // message.
    for (const char* in = c.inStartSet; *in != '\0'; ++in)
        EXPECT_TRUE(pattern.StartCharSetHas(static_cast<unsigned char>(*in))) << *in;
    for (const char* out = c.notInStartSet; *out != '\0'; ++out)
        EXPECT_FALSE(pattern.StartCharSetHas(static_cast<unsigned char>(*out))) << *out;
}

INSTANTIATE_TEST_SUITE_P(Table, StartDataTable, testing::ValuesIn(kStartData), CaseName());

} // namespace
} // namespace quillmere
