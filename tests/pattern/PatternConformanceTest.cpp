/*
 * Tables of TPattern behaviour, each run through a parameterized test. The test builds a new
 * object, applies modifiers and line separators, sets the expression last and then searches, so
 * compiling happens at that first search or at EnsureCompiled. The span table compares every match
 * and group span with a text. The sequence table replays calls one after another on one object and
 * checks each result and slot 0. The error tables check codes, positions and messages, including
 * those from an overriding ErrorText. Smaller tests pin the modifier bits, the case-flip table,
 * the loop stack depth, the defaults and the start data of a compiled program.
 */
#include "CaseName.h"
#include "PatternEngine.h"
#include "PatternTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {
namespace {

using namespace std::string_view_literals;

// ---------------------------------------------------------------------------------------------
// Matches: every match of a search from the start, with the spans of the groups.

struct SpanCase {
    const char* name;
    std::string_view pattern;
    // A leading dash turns letters off, as "-s" does. GreedyDotCrossesLineBreaksWithS shows that
    // an empty text leaves s on.
    const char* modifiers; // applied with SetModifierText to a new object
    std::string_view subject;
    // Each match is written as position+length counted from 1, followed by its groups as g1= and
    // so on, with matches split by "; ". In BracesExactCount, a{3} on seven a's gives 1+3; 4+3 and
    // leaves the seventh a unmatched. An empty text means no match at all.
    const char* spans;
    // An empty text leaves only the paired separator. In OnlyThePairStartsLines, ^ finds a line
    // start at 4, after CR LF, but none after the lone CR or the lone LF.
    const char* lineBreakChars = nullptr; // nullptr: the default CR, LF
    // Two different characters, head then tail. ReversedPair swaps the default order, and
    // OwnPairStartsLines uses two letters.
    const char* pairedSeparator = nullptr; // nullptr: the default CR LF
};

// Names the case in the test log instead of dumping its bytes.
void PrintTo(const SpanCase& c, std::ostream* os)
{
    *os << c.name;
}

// A match that can be empty is still tried only at a character of its start set. x{0} on axbx
// gives empty matches at 2 and 4, where the x's are, and nowhere else. In
// LazyBracesWaitForTheLookAhead, a{1,3}?a on five a's takes the fewest a's before the last a each
// time, giving 1+2 and 3+2. The fifth a has no a after it and is left.
const SpanCase kSpans[] = {
    // Braces on single characters.
    { "BracesExactCount", "a{3}", "", "aaaaaaa", "1+3; 4+3" },
    { "BracesOpenMaximum", "a{2,}", "", "a aa aaaa", "3+2; 6+4" },
    { "BracesEightDigitMaximum", "a{1,99999999}", "", "baaab", "2+3" },
    { "LazyBracesTakeTheMinimum", "a{2,3}?", "", "aaaaaaa", "1+2; 3+2; 5+2" },
    { "LazyBracesWaitForTheLookAhead", "a{1,3}?a", "", "aaaaa", "1+2; 3+2" },
    { "LazyStarWaitsForTheLookAhead", "a*?a", "", "aaa", "1+1; 2+1; 3+1" },
    { "LazyOptionalTakesTheCharacterWhenItMust", "a??b", "", "ab b", "1+2; 4+1" },
    { "OptionalAppliesToTheLastCharacterOfARun", "ab?c", "", "ac abc abbc", "1+2; 4+3" },
    { "BracesApplyToTheLastCharacterOfARun", "ab{2}c", "", "abc abbc", "5+4" },
    { "UnclosedBracesAreLiteral", "a{1,2", "", "a{1,2", "1+5" },
    { "UnclosedBracesWithANineDigitNumberAreLiteral", "a{123456789,x}", "", "a{123456789,x}",
        "1+14" },
    { "BracesWithoutMinimumAreLiteral", "a{,3}", "", "aaa{,3}", "3+5" },
    { "BracesAtThePatternStartAreLiteral", "{2}", "", "a{2}", "2+3" },
    { "ZeroBracesThenLiteral", "x{0}y", "", "xy y", "2+1; 4+1" },
    { "ZeroBracesAloneMatchEmptyOnlyAtTheirCharacter", "x{0}", "", "axbx", "2+0; 4+0" },
    // A pattern that can match empty is tried only where its start set allows.
    { "OptionalTriedOnlyAtItsCharacter", "x?", "", "axb", "2+1" },
    { "EmptyAlternativeTriedOnlyAtTheOther", "a|", "", "bab", "2+1" },
    { "BlankLineIsNeverFound", "^$", "m", "a\n\nb", "" },
    { "StarBeforeTextEndTriedOnlyAtItsCharacter", "a*$", "", "ab ba", "5+1" },
    // Escapes, classes and extended syntax.
    { "HexDigitsInEitherCaseAndLeadingZeros", "\\xFf\\x{0041}", "", "a\xff\x41", "2+2" },
    { "NegatedClassWithCloseBracketMember", "[^]a]+", "", "]ab]", "3+1" },
    { "RangeFromADash", "[--/]+", "", "a-./b", "2+3" },
    { "RangeWithAnEscapedEnd", "[a-\\x63]+", "", "dabcd", "2+3" },
    { "NegatedClassOfDigits", "[^\\d]+", "", "12ab3", "3+2" },
    { "NegatedClassNeverMatchesTheEnd", "a[^b]", "", "ab a", "" },
    { "SpacesAreTheFiveDefaultCharacters", "\\s+", "", "a \t\n\r\f\vb", "2+5" },
    { "WordCharactersAreAsciiOnly", "\\w+", "", "caf\xe9_1", "1+3; 5+2" },
    { "NonWordCharacters", "\\W+", "", "a, b", "2+2" },
    { "CyrillicLowerToUpperRangeTakesBothLists", "[\xe0-\xdf]+", "", "a\xa8\xb8\xc0\xff", "2+4" },
    { "OtherRangesStayPlainWithR", "[\xe0-\xfe]+", "", "\xb8\xe0\xfe", "2+2" },
    { "ExtendedCommentSignEndsALiteralRun", "(?x)ab#c\nd", "", "abd ab#c\nd", "1+3" },
    { "ExtendedEscapedBlankIsLiteral", "(?x)a\\ b", "", "ab a b", "4+3" },
    { "ExtendedBlankInAClassIsAMember", "(?x)[ ]", "", "a b", "2+1" },
    { "ExtendedBlankInBracesThatAreNoQuantifier", "(?x)a{2 }", "", "aa a{2}", "4+4" },
    { "InlineExtendedSyntaxScope", "a(?x) b(?-x) c", "", "ab c abc", "1+4" },
    { "ExtendedCommentRunsToThePatternEnd", "(?x)a#x", "", "ba#x", "2+1" },
    // Case-insensitive work and inline modifiers.
    { "CaseInsensitiveUpperCasePattern", "ABC", "i", "abc", "1+3" },
    { "CaseInsensitiveNegatedClassExcludesBothCases", "[^a]+", "i", "aAbB", "3+2" },
    { "InlineUpperCaseModifierLetter", "(?I)a", "", "bA", "2+1" },
    { "InlineEmptyModifierGroup", "(?)a", "", "ba", "2+1" },
    { "InlineDotStopsAtLineBreaks", "(?-s).", "", "\na", "2+1" },
    { "InlineLineEnd", "(?m)a$", "", "a\nb", "1+1" },
    { "InlineGreedyOff", "(?-g)a+", "", "aaa", "1+1; 2+1; 3+1" },
    { "InlineGreedyOffEndsWithItsGroup", "((?-g)a+)a*", "", "aaa", "1+3 g1=1+1" },
    { "InlineCyrillicRangesOff", "(?-r)[\xe0-\xff]+", "", "\xb8\xe0", "2+1" },
    // Greedy off: every quantifier is lazy.
    { "GreedyOffBraces", "a{2,3}", "-g", "aaaa", "1+2; 3+2" },
    { "GreedyOffGroupPlus", "(ab)+", "-g", "abab", "1+2 g1=1+2; 3+2 g1=3+2" },
    { "GreedyOffOptionalMatchesEmpty", "a?", "-g", "aa", "1+0; 2+0" },
    { "GreedyOffOptionalGroupMatchesEmpty", "(ab)?", "-g", "abab", "1+0; 3+0" },
    { "GreedyOffGroupStarGrowsUntilTheRestFits", "(a|b)*c", "-g", "abc", "1+3 g1=2+1" },
    // Groups, alternation, back-references and complex loops.
    { "FailedAlternativeLeavesNoGroup", "(a)x|ay", "", "ay", "1+2" },
    { "AlternativeRetriedForTheRest", "(a|ab)c", "", "abc", "1+3 g1=1+2" },
    { "FirstFittingAlternativeWins", "(a|ab)(c|bcd)", "", "abcd", "1+4 g1=1+1 g2=2+3" },
    { "EmptyGroupHasAPositionAndLengthZero", "a(x*)b", "", "ab", "1+2 g1=2+0" },
    { "BackReferenceToAnAlternative", "(a|b)\\1", "", "abba", "2+2 g1=2+1" },
    { "BackReferenceBeforeItsGroupFails", "\\1(a)", "", "aa", "" },
    { "BackReferenceBraces", "(a)\\1{2}", "", "aaaa", "1+3 g1=1+1" },
    { "LazyBackReferenceRepetition", "(ab)\\1*?ab", "", "ababab", "1+4 g1=1+2" },
    { "GreedyComplexBracesBackOffAPass", "(ab){1,3}ab", "", "ababab", "1+6 g1=3+2" },
    { "NestedComplexBraces", "((a){2}b){2}", "", "aabaab", "1+6 g1=4+3 g2=5+1" },
    { "LazyOptionalGroupTakenWhenItMust", "(a)??b", "", "ab", "1+2 g1=1+1" },
    { "ComplexBracesOverAlternatives", "(a|bc){2}", "", "bca", "1+3 g1=3+1" },
    { "CaseInsensitiveBackReferenceRepeats", "(ab)\\1+", "i", "abABaB", "1+6 g1=1+2" },
    { "ZeroComplexBracesSkipTheGroup", "(ab){0}c", "", "abc c", "3+1; 5+1" },
    { "BracesThatAreNoQuantifierAfterARun", "ab{x}", "", "ab{x}", "1+5" },
    { "RepeatedEmptyBackReferenceGroupRunsItsPasses", "(a?)(\\1){2,5}b", "", "b",
        "1+1 g1=1+0 g2=1+0" },
    { "AnchorMayBeOptional", "^?a", "", "ba", "2+1" },
    { "LazyOptionalGroupThatCanBeEmpty", "(a*)??b", "", "aab b", "1+3 g1=1+2; 5+1" },
    { "BackReferenceInsideItsOwnGroupSeesTheNewStart", "(a|b\\1)+", "", "aba", "1+3 g1=3+1" },
    { "NonDigitStarNeverTriedAtTheEnd", "\\D*", "", "12a", "3+1" },
    { "DotStarFindsNothingInAnEmptySubject", ".*", "", "", "" },
    { "EmptyGroupStarLoopEnds", "(a?)(\\1)*b", "", "b", "1+1 g1=1+0 g2=1+0" },
    { "EmptyGroupOpenBracesLoopEnds", "(a?)(\\1){2,}b", "", "b", "1+1 g1=1+0 g2=1+0" },
    { "EmptyGroupLoopThatCannotFitEnds", "(a?)(\\1){3,}c", "", "bbbb", "" },
    // Modifier scope.
    { "InlineModifierCarriesIntoLaterAlternatives", "x(?i)|a", "", "A", "1+1" },
    { "InlineModifierOfAnAlternativeEndsWithItsGroup", "(x(?i)|a)b", "", "AB Ab", "4+2 g1=4+1" },
    { "TextStartEscapeIgnoresLines", "(?m)\\Aa", "", "a\na", "1+1" },
    { "TextEndEscapeIgnoresLines", "(?m)a\\Z", "", "a\na", "3+1" },
    // The dot.
    { "GreedyDotCrossesLineBreaksWithS", "a.*b", "", "axb\nxb", "1+6" },
    { "GreedyDotStopsAtLineBreaksWithoutS", "a.*b", "-s", "axb\nab", "1+3; 5+2" },
    { "LazyDot", "a.*?b", "", "axbxb", "1+3" },
    // Line separators.
    { "OnlyThePairStartsLines", "^.", "ms", "a\r\nb\rc\nd", "1+1; 4+1", "" },
    { "OnlyThePairEndsLines", ".$", "ms", "a\r\nb\rc\nd", "1+1; 8+1", "" },
    { "DotWithOnlyThePairSkipsOnlyItsHead", ".", "-s", "a\r\nb\rc", "1+1; 3+1; 4+1; 5+1; 6+1", "" },
    { "PairAtTheTextStartEndsALine", "^b", "m", "\r\nb", "3+1", "" },
    { "LoneTailAtTheTextStartEndsNoLine", "^b", "m", "\nb", "", "" },
    { "ReversedPair", "^.", "ms", "a\n\rb\r\nc", "1+1; 4+1; 6+1; 7+1", nullptr, "\n\r" },
    { "WithoutAnySeparatorLineEndIsTheTextEnd", ".$", "ms", "a\nb", "3+1", "", "" },
    { "OwnPairStartsLines", "^.", "ms", "xaby", "1+1; 4+1", nullptr, "ab" },
    { "OwnPairEndsLines", ".$", "ms", "xaby", "1+1; 4+1", nullptr, "ab" },
    { "DotStopsOnlyAtTheHeadOfOwnPair", ".+", "-s", "xaby ab", "1+1; 3+3; 7+1", nullptr, "ab" },
    { "OwnLineBreakCharacterForTheDot", ".+", "-s", "ab;c\nd", "1+2; 4+3", ";", "" },
};

class SpanConformance : public testing::TestWithParam<SpanCase> { };

TEST_P(SpanConformance, FindsEveryMatchWithItsGroupSpans)
{
    const SpanCase& c = GetParam();
    TPattern pattern;
    pattern.SetModifierText(c.modifiers);
    // Only cases that name separators replace the defaults, so nullptr keeps CR, LF and the CR LF
    // pair.
    if (c.lineBreakChars != nullptr)
        pattern.SetLineBreakChars(c.lineBreakChars);
    if (c.pairedSeparator != nullptr)
        pattern.SetLinePairedSeparator(c.pairedSeparator);
    // Set after the modifiers and separators, so the first search compiles with all of them.
    pattern.SetExpression(c.pattern);
    // Spans collects every match of a search from the start in the format of the spans column.
    EXPECT_EQ(Spans(pattern, c.subject), c.spans);
}

INSTANTIATE_TEST_SUITE_P(Table, SpanConformance, testing::ValuesIn(kSpans), CaseName());

// ---------------------------------------------------------------------------------------------
// Search sequences: what each call returns and which whole match the slots hold after it.

struct Step {
    // 'e' Exec(subject), 'p' ExecPos(arg), 'n' ExecNext, 'i' SetInputString(subject),
    // 'm' SetModifierFlag(arg, true), 'r' SetExpression(other)
    char op;
    // The offset for 'p', counted from 1, so 0 and below raise 1006, and the modifier index for
    // 'm'. The other ops ignore it.
    int arg;
    int result; // 1 found, 0 not found, otherwise the error code raised
    const char* slot0; // "pos+len" or "none" after the call; nullptr: not checked
};

struct SequenceCase {
    const char* name;
    const char* pattern;
    std::string_view subject;
    // Run in order on one object, so each step sees the subject, the match and the compiled
    // program the earlier steps left.
    std::vector<Step> steps;
    const char* other = nullptr; // the pattern step 'r' assigns
};

// Names the case in the test log instead of dumping its bytes.
void PrintTo(const SequenceCase& c, std::ostream* os)
{
    *os << c.name;
}

// FailedAttemptAtTheStartCharacterClearsTheMatch and NoStartCharacterLeftKeepsTheMatch differ in
// whether ExecNext tries anything. ab in "ab xa" tries the a at 5, fails and clears slot 0, so the
// next ExecNext raises 1007. "ab xx" offers no a, so slot 0 keeps 1+2. In
// OffsetsFromTheMiddleAndBeyondTheEnd, offsets 4 and 3 on "ab" find nothing yet keep 2+1.
const SequenceCase kSequences[] = {
    { "RequiredTextAbsentBeforeAnyAttemptKeepsTheMatch", "x+yz", "xyz xx",
        { { 'e', 0, 1, "1+3" }, { 'n', 0, 0, "1+3" }, { 'n', 0, 0, "1+3" } } },
    { "NoStartCharacterLeftKeepsTheMatch", "ab", "ab xx",
        { { 'e', 0, 1, "1+2" }, { 'n', 0, 0, "1+2" } } },
    { "FailedAttemptAtTheStartCharacterClearsTheMatch", "ab", "ab xa",
        { { 'e', 0, 1, "1+2" }, { 'n', 0, 0, "none" }, { 'n', 0, 1007, nullptr } } },
    { "RunThenLiteralWithoutACandidateKeepsTheMatch", "[a-z]+@1", "ab@1 !@1!",
        { { 'e', 0, 1, "1+4" }, { 'n', 0, 0, "1+4" } } },
    { "RunThenLiteralWithAFailedCandidateClearsTheMatch", "[a-z]+@1", "ab@1 !@1b",
        { { 'e', 0, 1, "1+4" }, { 'n', 0, 0, "none" } } },
    { "TwoRunsWithoutACandidateKeepTheMatch", "[a-z]+@[a-z]+", "a@b !@ @",
        { { 'e', 0, 1, "1+3" }, { 'n', 0, 0, "1+3" } } },
    { "NoStartSetPositionLeftKeepsTheMatch", "[ab]c", "ac xx",
        { { 'e', 0, 1, "1+2" }, { 'n', 0, 0, "1+2" } } },
    { "AnchoredSearchTriesJustPastTheEnd", "^a", "a",
        { { 'e', 0, 1, "1+1" }, { 'n', 0, 0, "none" }, { 'n', 0, 1007, nullptr } } },
    { "AnchoredSearchFromALaterOffsetFails", "^a", "aa",
        { { 'e', 0, 1, "1+1" }, { 'p', 2, 0, "none" } } },
    { "AnchoredEmptyMatchOnAnEmptySubject", "^", "",
        { { 'e', 0, 1, "1+0" }, { 'n', 0, 0, "1+0" } } },
    { "TextStartAndEndOnAnEmptySubject", "^$", "", { { 'e', 0, 1, "1+0" } } },
    { "TextEndAloneIsNotTriedOnAnEmptySubject", "$", "", { { 'e', 0, 0, "none" } } },
    { "EmptyMatchAtTheLastCharacter", "a??", "a",
        { { 'e', 0, 1, "1+0" }, { 'n', 0, 0, "1+0" }, { 'n', 0, 0, "1+0" } } },
    { "OffsetsFromTheMiddleAndBeyondTheEnd", "b", "ab",
        { { 'e', 0, 1, "2+1" }, { 'p', 4, 0, "2+1" }, { 'p', 3, 0, "2+1" }, { 'p', 2, 1, "2+1" },
            { 'p', -3, 1006, nullptr } } },
    { "StartCharacterSearchFromAnOffset", "abc", "abcabc",
        { { 'i', 0, 0, "none" }, { 'p', 2, 1, "4+3" }, { 'n', 0, 0, "4+3" } } },
    { "NewSubjectForgetsTheMatch", "a", "a",
        { { 'e', 0, 1, "1+1" }, { 'i', 0, 0, "none" }, { 'n', 0, 1007, nullptr } } },
    { "MissingSubjectComesBeforeABadOffset", "a", "", { { 'p', 0, 1005, "none" } } },
    { "ExecNextAfterAFailedCompileHasNoMatch", "a(", "a",
        { { 'e', 0, 103, nullptr }, { 'n', 0, 1007, nullptr } } },
    { "AnchoredSearchJustPastTheEndClears", "^", "ab",
        { { 'e', 0, 1, "1+0" }, { 'p', 3, 0, "none" } } },
    { "ModifierChangeRecompilesAndGoesOnAfterTheMatch", "a", "aAa",
        { { 'e', 0, 1, "1+1" }, { 'm', 1, 0, "1+1" }, { 'n', 0, 1, "2+1" } } },
    { "NewPatternGoesOnAfterTheMatch", "a", "abab",
        { { 'e', 0, 1, "1+1" }, { 'r', 0, 0, "1+1" }, { 'n', 0, 1, "2+1" } }, "b" },
    { "ExecKeepsTheSubjectWhenCompilingFails", "a(", "xab",
        { { 'e', 0, 103, nullptr }, { 'r', 0, 0, nullptr }, { 'p', 1, 1, "2+2" } }, "ab" },
};

class SearchSequence : public testing::TestWithParam<SequenceCase> { };

TEST_P(SearchSequence, ReturnsAndKeepsWhatEachCallShould)
{
    const SequenceCase& c = GetParam();
    TPattern pattern;
    // Compiling waits for the first search step, so a bad pattern raises its code at step 'e', as
    // in ExecNextAfterAFailedCompileHasNoMatch.
    pattern.SetExpression(c.pattern);
    int index = 0;
    for (const Step& step : c.steps) {
        // Labels any failure with the step number and its op letter.
        SCOPED_TRACE("step " + std::to_string(index++) + " '" + std::string(1, step.op) + "'");
        // Stays 0 for 'i', 'm' and 'r', so their rows expect 0 unless the call raises.
        int result = 0;
        // ErrorOf runs the call and hands back what it raised. An ErrorId of -1 is read below as
        // nothing raised.
        const EPatternError error = ErrorOf([&] {
            switch (step.op) {
            case 'e':
                result = pattern.Exec(c.subject) ? 1 : 0;
                break;
            case 'p':
                result = pattern.ExecPos(step.arg) ? 1 : 0;
                break;
            case 'n':
                result = pattern.ExecNext() ? 1 : 0;
                break;
            case 'm':
                pattern.SetModifierFlag(step.arg, true);
                break;
            case 'r':
                pattern.SetExpression(c.other);
                break;
            default:
                pattern.SetInputString(c.subject);
                break;
            }
        });
        // Search errors carry position 0 and exactly the ErrorText message, with no " (pos N)"
        // suffix. Compile errors are checked by their own table.
        if (error.ErrorId >= 1000) {
            EXPECT_EQ(error.ErrorPos, 0);
            EXPECT_EQ(std::string(error.what()), pattern.ErrorText(error.ErrorId));
        }
        // A raised code replaces the return value, which is why step results mix 0 and 1 with
        // codes such as 1007.
        if (error.ErrorId != -1)
            result = error.ErrorId;
        EXPECT_EQ(result, step.result);
        // SlotText of slot 0 gives "pos+len" or "none". It is compared only where the step names a
        // text.
        if (step.slot0 != nullptr) {
            EXPECT_EQ(SlotText(CurrentSlot(pattern, 0)), step.slot0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SearchSequence, testing::ValuesIn(kSequences), CaseName());

// ---------------------------------------------------------------------------------------------
// Compile errors: code, position and message.

struct CompileErrorCase {
    const char* name;
    std::string_view pattern;
    // Letters as in SetModifierText. CyrillicWrapRangeWithoutR uses -r, so a range whose first
    // byte lies above its last is rejected with 109.
    const char* modifiers;
    int code;
    // The expected ErrorPos. The message must end in " (pos N)" with this same number.
    int position;
};

// Names the case in the test log instead of dumping its bytes.
void PrintTo(const CompileErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

// Group openers other than modifiers and comments, such as (?: and (?=, are rejected with 127 as
// unknown modifiers. StarOnZeroBraces shows that a{0}* counts as a nested quantifier (107) rather
// than an empty operand.
const CompileErrorCase kCompileErrors[] = {
    { "PlusFirst", "+a", "", 115, 1 },
    { "QuestionFirst", "?a", "", 115, 1 },
    { "StarOpensAGroup", "(*)", "", 115, 2 },
    { "StarOnAComment", "(?#x)*", "", 106, 5 },
    { "PlusOnTextStartEscape", "\\A+", "", 106, 2 },
    { "StarOnTextEnd", "$*", "", 106, 1 },
    { "PlusOnAGroupThatStartsWithAStar", "(a*)+", "", 106, 4 },
    { "BracesOnAGroupOfAnOptional", "(a?){3}", "", 106, 4 },
    { "StarOnAnExtendedBlank", "(?x)a *", "", 106, 6 },
    { "StarAfterOptional", "x?*", "", 107, 2 },
    { "QuestionAfterLazyBraces", "a{2}??", "", 107, 5 },
    { "LiteralBraceAfterBraces", "a{1}{x", "", 107, 4 },
    { "LiteralBraceAfterStar", "a*{x}", "", 107, 2 },
    { "ClassOpenOnly", "[", "", 113, 1 },
    { "ClassOfACloseBracketOnly", "[]", "", 113, 2 },
    { "NegatedClassOfACloseBracketOnly", "[^]", "", 113, 3 },
    { "ClassBackslashAtTheEnd", "[\\", "", 110, 2 },
    { "ClassHexWithOneDigit", "[\\x4", "", 111, 4 },
    { "ClassHexBadDigit", "[\\xq1]", "", 108, 3 },
    { "ClassRangeToAnEscapeBelowItsStart", "[b-\\x41]", "", 109, 6 },
    { "CyrillicWrapRangeWithoutR", "[\xe0-\xdf]", "-r", 109, 3 },
    { "HexBracesWithThreeDigits", "\\x{410}", "", 112, 5 },
    { "BackslashAlone", "\\", "", 116, 1 },
    { "UnclosedOuterGroup", "((a)", "", 103, 4 },
    { "CloseAfterAGroup", "(a))", "", 104, 3 },
    { "UnknownModifierAfterADash", "(?i-q)", "", 127, 5 },
    { "CommentOpenerOnly", "(?#", "", 125, 3 },
    { "NonCapturingGroupIsAnUnknownModifier", "(?:a)", "", 127, 4 },
    { "LookAheadIsAnUnknownModifier", "a(?=b)", "", 127, 5 },
    { "CloseAfterAnEmptyAlternative", "a|)", "", 104, 2 },
    { "ClassEndingInARangeDash", "[a-", "", 113, 3 },
    { "ClassEndingInAnEscapedBracket", "[a\\]", "", 113, 4 },
    { "ClassRangeToAnEscapedBracketBelowItsStart", "[a-\\]", "", 109, 4 },
    { "HexBracesOpenOnly", "\\x{", "", 111, 3 },
    { "HexBracesLeadingZerosDoNotCount", "\\x{00000000410}", "", 112, 13 },
    { "HexSecondDigitBad", "\\x4g", "", 108, 3 },
    { "ClassHexBracesTooBig", "[\\x{100}]", "", 112, 6 },
    { "StarOnZeroBraces", "a{0}*", "", 107, 4 },
};

class CompileErrorConformance : public testing::TestWithParam<CompileErrorCase> { };

TEST_P(CompileErrorConformance, RaisesCodePositionAndMessage)
{
    const CompileErrorCase& c = GetParam();
    TPattern pattern;
    pattern.SetModifierText(c.modifiers);
    pattern.SetExpression(c.pattern);
    // Exec only triggers the compile; its subject never matters here.
    const EPatternError error = ErrorOf([&] { pattern.Exec("subject"); });
    EXPECT_EQ(error.ErrorId, c.code);
    EXPECT_EQ(error.ErrorPos, c.position);
    // The expected message is built from ErrorText, so the table needs no message column.
    EXPECT_EQ(std::string(error.what()),
        pattern.ErrorText(c.code) + " (pos " + std::to_string(c.position) + ")");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompileErrorConformance, testing::ValuesIn(kCompileErrors), CaseName());

TEST(ErrorPosition, IsZeroOutsideCompilingEvenAfterACompileError)
{
    TPattern pattern;
    pattern.SetExpression("a(b");
    // During a compile error, ErrorPos holds the position in the pattern.
    ASSERT_EQ(ErrorOf([&] { pattern.Exec("ab"); }).ErrorPos, 3);

    pattern.SetExpression("ab");
    ASSERT_TRUE(pattern.Exec("ab"));
    EXPECT_EQ(pattern.LastErrorCode(), 103); // a search that succeeds leaves it
    // A search error raised after that compile error still has position 0 and no " (pos N)"
    // suffix.
    const EPatternError offset = ErrorOf([&] { pattern.ExecPos(0); });
    EXPECT_EQ(offset.ErrorId, 1006);
    EXPECT_EQ(offset.ErrorPos, 0);
    EXPECT_STREQ(offset.what(), "TPattern(exec): Offset Must Be Greater Then 0");

    pattern.SetExpression("a(b");
    ASSERT_EQ(ErrorOf([&] { pattern.Exec("ab"); }).ErrorPos, 3);
    // A one-character pair is refused with 128 at once, outside any compile. Its message still
    // ends in " (pos 0)".
    const EPatternError separator = ErrorOf([&] { pattern.SetLinePairedSeparator("x"); });
    EXPECT_EQ(separator.ErrorId, 128);
    EXPECT_EQ(separator.ErrorPos, 0);
    EXPECT_STREQ(separator.what(),
        "TPattern(comp): LinePairedSeparator must countain two different chars or no chars at all "
        "(pos 0)");
    // LastErrorCode moves from 103 to the newer 128.
    EXPECT_EQ(pattern.LastErrorCode(), 128);
}

struct ModifierIndexCase {
    const char* name;
    int index;
    std::uint32_t bit;
};

// Names the case in the test log instead of dumping its bytes.
void PrintTo(const ModifierIndexCase& c, std::ostream* os)
{
    *os << c.name;
}

// Index n sets the bit 2 to the power n - 1, from 1 for i up to 32 for x, in the order of the
// letters of "-irsgmx".
const ModifierIndexCase kModifierIndexes[] = {
    { "I", 1, 1 },
    { "R", 2, 2 },
    { "S", 3, 4 },
    { "G", 4, 8 },
    { "M", 5, 16 },
    { "X", 6, 32 },
};

class ModifierIndexConformance : public testing::TestWithParam<ModifierIndexCase> { };

TEST_P(ModifierIndexConformance, SetsAndClearsItsBitAlone)
{
    TPattern pattern;
    // All six modifiers are turned off first, so ModifierBits shows the one bit alone. They are
    // then all turned on, so clearing one leaves 63 without its bit, for example 55 for G.
    pattern.SetModifierText("-irsgmx");
    pattern.SetModifierFlag(GetParam().index, true);
    EXPECT_EQ(pattern.ModifierBits(), GetParam().bit);
    EXPECT_TRUE(pattern.ModifierFlag(GetParam().index));
    pattern.SetModifierText("irsgmx");
    pattern.SetModifierFlag(GetParam().index, false);
    EXPECT_EQ(pattern.ModifierBits(), 63u & ~GetParam().bit);
    EXPECT_FALSE(pattern.ModifierFlag(GetParam().index));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModifierIndexConformance, testing::ValuesIn(kModifierIndexes), CaseName());

// Upper-case letter ranges of Windows-1252 and the distance to their lower-case partners; every
// other character is its own partner.
struct LetterRange {
    // First and last upper-case code of the range, both included.
    int firstUpper;
    int lastUpper;
    // Added to an upper-case code to reach its lower-case partner.
    int toLower;
};

const LetterRange kLetterRanges[] = {
    { 0x41, 0x5A, 0x20 }, // A..Z
    { 0x8A, 0x8A, 0x10 }, // S caron
    { 0x8C, 0x8C, 0x10 }, // OE
    { 0x8E, 0x8E, 0x10 }, // Z caron
    { 0x9F, 0x9F, 0x60 }, // Y diaeresis
    { 0xC0, 0xD6, 0x20 }, // A grave..O diaeresis
    { 0xD8, 0xDE, 0x20 }, // O stroke..thorn
};

TEST(CaseFlip, PairsEveryLetterOfTheCodePageAndNothingElse)
{
    // Every byte starts as its own partner. The ranges then pair upper and lower case in both
    // directions, so entry 0x41 holds 0x61 and entry 0x61 holds 0x41.
    int expected[256];
    for (int c = 0; c < 256; ++c)
        expected[c] = c;
    for (const LetterRange& range : kLetterRanges) {
        for (int c = range.firstUpper; c <= range.lastUpper; ++c) {
            expected[c] = c + range.toLower;
            expected[c + range.toLower] = c;
        }
    }
    TPattern pattern;
    // The cast keeps the argument in 0..255, and the streamed c names the byte that failed.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(pattern.CaseFlip(static_cast<unsigned char>(c)), expected[c]) << c;
}

TEST(LoopStack, DotWithoutSIsAComplexLoopOfItsOwn)
{
    // Ten group loops around `.{1,2}`: without s the dot is no single-character node, so its
    // braces open an eleventh loop.
    std::string nested = ".{1,2}";
    // Each pass wraps the previous text. After one pass it reads (.{1,2}){1,2}; after ten passes
    // it has ten groups.
    for (int i = 0; i < 10; ++i)
        nested = "(" + nested + "){1,2}";
    TPattern withS;
    withS.SetExpression(nested);
    EXPECT_TRUE(withS.Exec("a"));
    TPattern withoutS;
    withoutS.SetModifierText("-s");
    withoutS.SetExpression(nested);
    const EPatternError error = ErrorOf([&] { withoutS.Exec("a"); });
    // Ten loops fit, and the eleventh raises 1014 during the search with position 0, like other
    // search errors.
    EXPECT_EQ(error.ErrorId, 1014);
    EXPECT_EQ(error.ErrorPos, 0);
}

TEST(Defaults, CharacterTextsAndSeparators)
{
    TPattern pattern;
    // Five characters; vertical tab is not among them, which SpacesAreTheFiveDefaultCharacters
    // relies on.
    EXPECT_EQ(pattern.SpaceCharacters(), " \t\n\r\f");
    EXPECT_EQ(pattern.WordCharacters(),
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_");
    EXPECT_EQ(pattern.LineBreakChars(), "\r\n");
    EXPECT_EQ(pattern.LinePairedSeparator(), "\r\n");
    // Bits 2, 4 and 8 are r, s and g by the index table, so i, m and x start off.
    EXPECT_EQ(pattern.ModifierBits(), 2u | 4u | 8u);
    EXPECT_EQ(pattern.LastErrorCode(), 0);
}

// Errors take their message from the overridable ErrorText.
class RenamedErrors : public TPattern {
public:
    // Every code becomes E plus its number, so the raised text shows whether an error message is
    // built through this override.
    std::string ErrorText(int code) const override
    {
        std::string text = "E"; // appended: "E" + text trips GCC 12's -Wrestrict in Release
        return text.append(std::to_string(code));
    }
};

TEST(ErrorText, RaisedErrorsUseTheOverride)
{
    RenamedErrors pattern;
    pattern.SetExpression("a(b");
    // Compile errors get the " (pos N)" suffix after the overridden text; the search error 1007
    // gets none.
    EXPECT_STREQ(ErrorOf([&] { pattern.Exec("ab"); }).what(), "E103 (pos 3)");
    EXPECT_STREQ(ErrorOf([&] { pattern.ExecNext(); }).what(), "E1007");
}

// ---------------------------------------------------------------------------------------------
// The message table, including the codes no path raises.

struct ErrorTextCase {
    const char* name;
    int code;
    const char* text;
};

// Names the case in the test log instead of dumping its bytes.
void PrintTo(const ErrorTextCase& c, std::ostream* os)
{
    *os << c.name;
}

// Codes 103 and 104 share one message. The last rows show that gaps between codes, codes past each
// range and negative codes all give "Unknown error".
const ErrorTextCase kErrorTexts[] = {
    { "Code0", 0, "No errors" },
    { "Code100", 100, "TPattern(comp): Null Argument" },
    { "Code101", 101, "TPattern(comp): Regexp Too Big" },
    { "Code102", 102, "TPattern(comp): ParseReg Too Many ()" },
    { "Code103", 103, "TPattern(comp): ParseReg Unmatched ()" },
    { "Code104", 104, "TPattern(comp): ParseReg Unmatched ()" },
    { "Code105", 105, "TPattern(comp): ParseReg Junk On End" },
    { "Code106", 106, "TPattern(comp): *+ Operand Could Be Empty" },
    { "Code107", 107, "TPattern(comp): Nested *?+" },
    { "Code108", 108, "TPattern(comp): Bad Hex Digit" },
    { "Code109", 109, "TPattern(comp): Invalid [] Range" },
    { "Code110", 110, "TPattern(comp): Parse Atom Trailing \\" },
    { "Code111", 111, "TPattern(comp): No Hex Code After \\x" },
    { "Code112", 112, "TPattern(comp): Hex Code After \\x Is Too Big" },
    { "Code113", 113, "TPattern(comp): Unmatched []" },
    { "Code114", 114, "TPattern(comp): Internal Urp" },
    { "Code115", 115, "TPattern(comp): ?+*{ Follows Nothing" },
    { "Code116", 116, "TPattern(comp): Trailing \\" },
    { "Code119", 119, "TPattern(comp): RarseAtom Internal Disaster" },
    { "Code122", 122, "TPattern(comp): BRACES Argument Too Big" },
    { "Code124", 124, "TPattern(comp): BRACE Min Param Greater then Max" },
    { "Code125", 125, "TPattern(comp): Unclosed (?#Comment)" },
    { "Code126", 126,
        "TPattern(comp): Braces '{min,max}' and non-greedy ops '*?', '+?', '?\?' on complex atoms "
        "are not enabled" },
    { "Code127", 127, "TPattern(comp): Urecognized Modifier" },
    { "Code128", 128,
        "TPattern(comp): LinePairedSeparator must countain two different chars or no chars at "
        "all" },
    { "Code1000", 1000, "TPattern(exec): RegRepeat Called Inappropriately" },
    { "Code1001", 1001, "TPattern(exec): MatchPrim Memory Corruption" },
    { "Code1002", 1002, "TPattern(exec): MatchPrim Corrupted Pointers" },
    { "Code1003", 1003, "TPattern(exec): Not Assigned Expression Property" },
    { "Code1004", 1004, "TPattern(exec): Corrupted Program" },
    { "Code1005", 1005, "TPattern(exec): No Inpit String Specified" },
    { "Code1006", 1006, "TPattern(exec): Offset Must Be Greater Then 0" },
    { "Code1007", 1007, "TPattern(exec): ExecNext Without Exec[Pos]" },
    { "Code1008", 1008, "TPattern(exec): GetInputString Without InputString" },
    { "Code1010InputTooLong", 1010, "TPattern(exec): Input String Too Long" },
    { "Code1011", 1011, "TPattern(dump): Corrupted Opcode" },
    { "Code1014", 1014, "TPattern(exec): Loop Stack Exceeded" },
    { "Code1015", 1015, "TPattern(exec): Loop Without LoopEntry !" },
    { "Code1013IsUnknown", 1013, "Unknown error" },
    { "GapInTheCompileCodes", 117, "Unknown error" },
    { "GapAfterTheBraceCodes", 123, "Unknown error" },
    { "AfterTheCompileCodes", 129, "Unknown error" },
    { "GapInTheSearchCodes", 1009, "Unknown error" },
    { "AfterTheSearchCodes", 1016, "Unknown error" },
    { "Negative", -1, "Unknown error" },
};

class ErrorTextConformance : public testing::TestWithParam<ErrorTextCase> { };

TEST_P(ErrorTextConformance, GivesTheMessageOfTheCode)
{
    TPattern pattern;
    // A new object answers without any search or compile.
    EXPECT_EQ(pattern.ErrorText(GetParam().code), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, ErrorTextConformance, testing::ValuesIn(kErrorTexts), CaseName());

// ---------------------------------------------------------------------------------------------
// Start data.

struct StartDataCase {
    const char* name;
    const char* pattern;
    const char* modifiers;
    // 0 when the program has no single first character.
    unsigned char startChar;
    bool anchored;
    // Empty when no literal is required.
    const char* mustText;
    // Bytes the start set must contain; notInStartSet lists bytes it must not contain.
    std::string_view inStartSet;
    std::string_view notInStartSet;
};

// Names the case in the test log instead of dumping its bytes.
void PrintTo(const StartDataCase& c, std::ostream* os)
{
    *os << c.name;
}

// In LongestLiteralIsRequired, a*xyz.b has the literals xyz and b after its leading repeat, and
// xyz, the longer one, is required. In LastOfThreeOneCharacterLiterals, the one-character literals
// b, . and c tie, and the last one, c, is required.
const StartDataCase kStartData[] = {
    { "TextStartEscapeAnchors", "\\Aab", "", 0, true, "", "a", "b" },
    { "AnchorInsideAGroupDoesNotAnchor", "(^a)", "", 0, false, "", "a", "b" },
    { "AnchoredAlternativesDoNotAnchor", "^a|^b", "", 0, false, "", "ab", "c" },
    { "GroupGivesNoStartChar", "(ab)c", "", 0, false, "", "a", "bc" },
    { "CommentGivesNoStartChar", "(?#c)ab", "", 0, false, "", "a", "bc" },
    { "EscapedCharacterGivesStartChar", "\\x41bc", "", 'A', false, "", "A", "abc" },
    { "RepeatedLiteralIsNotRequired", "a+", "", 0, false, "", "a", "b" },
    { "LiteralAfterAGroupStartingWithARepeat", "(a+)bc", "", 0, false, "bc", "a", "bc" },
    { "LiteralAfterARepeatedGroup", "(a|b)+cd", "", 0, false, "cd", "ab", "cd" },
    { "LongestLiteralIsRequired", "a*xyz.b", "s", 0, false, "xyz", "ax", "yzb" },
    { "LastOfThreeOneCharacterLiterals", "a*b\\.c", "", 0, false, "c", "ab", "c." },
    { "CaseInsensitiveLiteralIsNotRequired", "a+(?i)bc", "", 0, false, "", "a", "bB" },
    { "BracesWithAMaximumStartWithARepeat", "a{2}bc", "", 0, false, "bc", "a", "b" },
    { "ZeroBracesDoNotStartWithARepeat", "a{0}bc", "", 0, false, "", "ab", "c" },
    { "OptionalDoesNotStartWithARepeat", "a?bc", "", 0, false, "", "ab", "c" },
    { "SeveralAlternativesRequireNothing", "a+bc|d", "", 0, false, "", "ad", "bc" },
    { "LazyStarContinues", "x*?y", "", 0, false, "y", "xy", "z" },
    { "LazyPlusStops", "x+?y", "", 0, false, "y", "x", "y" },
    { "LazyBracesWithZeroMinimumContinue", "x{0,2}?y", "", 0, false, "y", "xy", "z" },
    { "BracesWithAMinimumStop", "x{1,2}y", "", 0, false, "y", "x", "y" },
    { "ComplexLoopWithZeroMinimumContinues", "(ab){0,2}c", "", 0, false, "c", "ac", "b" },
    { "ComplexLoopWithAMinimumStops", "(ab){1,2}c", "", 0, false, "c", "a", "bc" },
    { "LazyComplexStarContinues", "(ab)*?c", "", 0, false, "c", "ac", "b" },
    { "GreedyComplexStarContinues", "(ab)*c", "", 0, false, "c", "ac", "b" },
    { "BackReferenceCanStartAnywhere", "x|\\1", "", 0, false, "", "x\x01\xff z", "" },
    { "SpaceClass", "\\s", "", 0, false, "", " \t\n\r\f", "\va" },
    { "NegatedSmallClass", "[^ab]", "", 0, false, "", "c\x01\xff", "ab" },
    { "CaseInsensitiveClass", "[a]", "i", 0, false, "", "aA", "b" },
    { "CaseInsensitiveNegatedClass", "[^a]", "i", 0, false, "", "bB", "aA" },
    { "DotWithoutSStillStartsAnywhere", ".", "-s", 0, false, "", "\r\na", "" },
    { "EmptyAlternativeAddsNothing", "a|", "", 0, false, "", "a", "b" },
    { "LazyOptionalDoesNotStartWithARepeat", "a??bc", "", 0, false, "", "ab", "c" },
    { "LazyBracesZeroToOneStartWithARepeat", "a{0,1}?bc", "", 0, false, "bc", "ab", "c" },
    { "OptionalGroupDoesNotStartWithARepeat", "(a)?bc", "", 0, false, "", "ab", "c" },
    { "GroupBracesZeroToOneStartWithARepeat", "(a){0,1}bc", "", 0, false, "bc", "ab", "c" },
    { "GroupStartingWithAStarStartsWithARepeat", "(a*)bc", "", 0, false, "bc", "ab", "c" },
    { "LaterAlternativeStartingWithARepeat", "(b|a*)cd", "", 0, false, "cd", "abc", "d" },
    { "AlternativeWithALaterRepeat", "(b|ca*)de", "", 0, false, "", "bc", "ad" },
    { "CommentFirstRequiresNothing", "(?#c)a+bc", "", 0, false, "", "a", "bc" },
    { "LiteralInsideAGroupIsNotRequired", "a*(bc)", "", 0, false, "", "ab", "c" },
};

class StartDataConformance : public testing::TestWithParam<StartDataCase> { };

TEST_P(StartDataConformance, IsDerivedFromTheProgram)
{
    const StartDataCase& c = GetParam();
    TPattern pattern;
    pattern.SetModifierText(c.modifiers);
    pattern.SetExpression(c.pattern);
    // Compiles without searching. ASSERT stops the case before the getters read an object that
    // failed to compile.
    ASSERT_TRUE(pattern.EnsureCompiled());
    EXPECT_EQ(pattern.StartChar(), c.startChar);
    EXPECT_EQ(pattern.Anchored(), c.anchored);
    EXPECT_EQ(pattern.MustText(), c.mustText);
    // Cast through unsigned char, so bytes above 0x7F test their own entry rather than a negative
    // value.
    for (const char in : c.inStartSet)
        EXPECT_TRUE(pattern.StartCharSetHas(static_cast<unsigned char>(in)))
            << static_cast<int>(static_cast<unsigned char>(in));
    for (const char out : c.notInStartSet)
        EXPECT_FALSE(pattern.StartCharSetHas(static_cast<unsigned char>(out)))
            << static_cast<int>(static_cast<unsigned char>(out));
}

INSTANTIATE_TEST_SUITE_P(Table, StartDataConformance, testing::ValuesIn(kStartData), CaseName());

} // namespace
} // namespace quillmere
