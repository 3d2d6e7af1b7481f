/*
 * Runs a table of pattern, modifiers, subject and expected matches, each case on a fresh engine,
 * and compares the full list of matches and group captures that AllMatches renders. The table
 * spans start-character pruning, escapes and classes, the r modifier's extra range members, case
 * folding, greed and laziness, back-references, groups, anchors, extended syntax, NUL-terminated
 * subjects and the scanner's address pattern. A separate test checks that the depth of nested
 * counted group loops is bounded when the search runs.
 */
#include "CaseName.h"
#include "PatternEngine.h"
#include "PatternTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quillmere {
namespace {

struct MatchCase {
    // Printed by PrintTo in the test log in place of the whole case.
    const char* name;
    std::string_view pattern;
    const char* modifiers; // applied with SetModifierText on a new object
    // A string_view, so a subject written with the sv suffix keeps its bytes after a NUL, and the
    // engine's stop at the first NUL is what gets tested.
    std::string_view subject;
    // An empty string means no match at all.
    const char* matches; // AllMatches: "pos:text{group:pos:text}" separated by spaces
};

// Names the case in the test log instead of dumping its bytes.
void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.name;
}

using namespace std::string_view_literals;

// Positions count from 1, and an empty capture shows as "pos:", so "1: 2:" is two empty matches.
// An unset group is left out, as in OptionalGroupNotTaken. In the r cases, [\xe0-\xff] also takes
// \xb8 and [\xc0-\xdf] also takes \xa8, and -r removes both.
const MatchCase kMatches[] = {
    // Attempts are made only where the character is in the start set.
    { "StarTriedOnlyAtItsCharacter", "a*", "", "bbb", "" },
    { "StarRunsThenNextRun", "x*", "", "xxaxx", "1:xx 4:xx" },
    { "LazyOptionalMatchesEmptyThenMovesOn", "a??", "", "aa", "1: 2:" },
    { "AnchoredEmptyMatchOnce", "^", "", "abc", "1:" },
    { "LineStartHasNoStartCharacters", "(?m)^", "", "a\nb", "" },
    // Escapes and classes.
    { "BackslashBIsTheLetterB", "a\\bc", "", "abc", "1:abc" },
    { "OneDigitBackReference", "(a)\\12", "", "aa2 a12", "1:aa2{1:1:a}" },
    { "BackslashZeroIsTheDigit", "\\0", "", "a0", "2:0" },
    { "RangeThenDashThenMember", "[a-c-e]+", "", "xabc-ed", "2:abc-e" },
    { "DigitsDashAndZ", "[\\d-z]+", "", "ay5-zq", "3:5-z" },
    { "DashBeforeClassEscapeIsAMember", "[a-\\d]+", "", "b-a7c", "2:-a7" },
    { "TrailingDashIsAMember", "[a-]+", "", "b-a-", "2:-a-" },
    { "LeadingDashIsAMember", "[-a]+", "", "b-a-", "2:-a-" },
    { "UpperCaseClassEscapesInsideAClassAreLetters", "[\\D\\S\\W]+", "", "aDSWb", "2:DSW" },
    { "NegatedSmallClass", "[^ab]+", "", "abxyab", "3:xy" },
    { "NulInAClassIsIgnored", "[\\x00b]+", "", "abba", "2:bb" },
    { "ClassOfOnlyNulMatchesNothing", "a[\\x00]", "", "ab", "" },
    { "NegatedClassOfOnlyNulMatchesAnything", "a[^\\x{}]", "", "ab", "1:ab" },
    // Regression: a NUL escape left a node longer than its text, which broke walks over the
    // program.
    { "NulEscapeIsAnEmptyLiteral", "a\\x00b\\x{}", "", "ab", "1:ab" },
    { "RepeatedNulEscapeEndsItsLoop", "a(\\x{})+b", "", "ab", "1:ab{1:2:}" },
    { "HexEscapes", "\\x41\\x{62}", "", "zAb", "2:Ab" },
    { "ControlEscapes", "\\t\\n\\r\\f\\a\\e", "", "\t\n\r\f\a\x1b", "1:\t\n\r\f\a\x1b" },
    { "CyrillicRangeHoldsYo", "[\xe0-\xff]+", "", "a\xe0\xb8\xff", "2:\xe0\xb8\xff" },
    { "CyrillicUpperRangeHoldsYo", "[\xc0-\xdf]+", "", "\xa8\xc0", "1:\xa8\xc0" },
    { "CyrillicRangesOffWithoutR", "[\xe0-\xff]+", "-r", "a\xe0\xb8\xff", "2:\xe0 4:\xff" },
    // Case-insensitive work flips the pattern side through Windows-1252.
    { "CaseInsensitiveLiteral", "abc", "i", "xAbC", "2:AbC" },
    { "CaseInsensitiveAccentedLetter", "\xe9t\xe9", "i", "\xc9T\xc9", "1:\xc9T\xc9" },
    { "CaseInsensitiveClass", "[a-c]+", "i", "xAbCd", "2:AbC" },
    { "CaseInsensitiveBackReference", "(ab)\\1", "i", "abAB", "1:abAB{1:1:ab}" },
    { "InlineCaseInsensitivityEndsWithItsGroup", "(a(?i)b)c", "", "aBC aBc", "5:aBc{1:5:aB}" },
    { "InlineModifierTurnsOff", "(?-i)a", "i", "Aa", "2:a" },
    // Greed and laziness.
    { "LazyPlusWithGreedyOff", "a+", "-g", "aaa", "1:a 2:a 3:a" },
    { "LazyStarQuestionWithGreedyOff", "a*?b", "-g", "aab", "1:aab" },
    { "LazyGroupTakesFewest", "(a+?)b", "", "aaab", "1:aaab{1:1:aaa}" },
    { "LazyComplexLoop", "(ab)*?c", "", "ababc", "1:ababc{1:3:ab}" },
    { "LazyOptionalGroup", "(ab)??x", "", "abx", "1:abx{1:1:ab}" },
    { "GreedyBracesOnGroup", "(ab){2,3}", "", "abababab", "1:ababab{1:5:ab}" },
    { "LazyBracesOnGroup", "(ab){2,3}?", "", "abababab", "1:abab{1:3:ab} 5:abab{1:7:ab}" },
    { "BracesBackOffToFit", "a{2,4}ab", "", "aaaaab", "1:aaaaab" },
    { "ComplexLoopBelowMinimumFails", "(ab){3}", "", "ababxab", "" },
    // Back-references.
    { "BackReferenceRepeats", "(ab)\\1*", "", "ababab", "1:ababab{1:1:ab}" },
    { "BackReferenceRepeatsThenLiteral", "(ab)\\1*c", "", "ababc", "1:ababc{1:1:ab}" },
    { "BackReferenceRepeatsWithoutFit", "(ab)\\1*c", "", "ababac", "" },
    { "BackReferenceBacksOffByWholeRepetitions", "(ab)\\1*abc", "", "abababc",
        "1:abababc{1:1:ab}" },
    { "BackReferenceToUnsetGroupFails", "(x)?a\\1", "", "ab", "" },
    { "RepeatedEmptyBackReferenceCountsItsMinimum", "(a?)b\\1{3,}c", "", "bc", "1:bc{1:1:}" },
    { "RepeatedEmptyGroupLoopEnds", "(a?)(\\1)+b", "", "b", "1:b{1:1:}{2:1:}" },
    // Groups and alternation.
    { "AlternativesLeftmostFirst", "ab|a", "", "ab", "1:ab" },
    { "GroupLoopKeepsLastPass", "(a|b)*c", "", "aabac", "1:aabac{1:4:a}" },
    { "FailedPassRestoresGroup", "(ab)+a", "", "ababa", "1:ababa{1:3:ab}" },
    { "OptionalGroupNotTaken", "a(x)?b", "", "ab", "1:ab" },
    { "NestedOptionalLoops", "((ab){0,3}){2}", "", "ababab", "1:ababab{1:7:}{2:5:ab}" },
    { "EmptyPassOfBracesGroupEnds", "(a{0,2})*b", "", "aab", "1:aab{1:1:aa}" },
    { "FourteenGroups", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n)", "", "abcdefghijklmn",
        "1:abcdefghijklmn{1:1:a}{2:2:b}{3:3:c}{4:4:d}{5:5:e}{6:6:f}{7:7:g}{8:8:h}{9:9:i}"
        "{10:10:j}{11:11:k}{12:12:l}{13:13:m}{14:14:n}" },
    // Anchors and line separators.
    { "TextStartOnlyAtTheStart", "^a", "", "aa", "1:a" },
    { "TextEndOnlyAtTheEnd", "a$", "", "aa", "2:a" },
    { "BackslashAAndZ", "\\Aa|a\\Z", "", "aba", "1:a 3:a" },
    { "LineStartsWithPairedSeparator", "^.", "ms", "a\r\nb\rc\nd", "1:a 4:b 6:c 8:d" },
    { "LineEndsWithPairedSeparator", ".$", "ms", "a\r\nb\rc\nd", "1:a 4:b 6:c 8:d" },
    { "DotSkipsLineBreaksWithoutS", "a.b", "-s", "a\nb a\rb axb", "9:axb" },
    // Extended syntax.
    { "ExtendedIgnoresBlanksAndComments", "a b # comment\n c", "x", "abc", "1:abc" },
    { "ExtendedBlankBeforeQuantifierLeavesItWithoutOperand", "(?x)ab*", "", "abbb", "1:abbb" },
    // Subjects end at their first NUL.
    { "SubjectEndsAtNul", "[a-d]+", "", "ab\0cd"sv, "1:ab" },
    // The address pattern, with the scanner's modifiers.
    { "AddressWithThreeLabelsThenAtSignWord", kAddressPattern, "-x", "joe@mail.example.com,x@y",
        "1:joe@mail.example.com{1:17:.com}" },
    { "AddressWithoutFullStop", kAddressPattern, "-x", "write to me@x.org.",
        "10:me@x.org{1:14:.org}" },
    { "LocalPartOfDotsAndHyphens", kAddressPattern, "-x", " .-@x.org", "2:.-@x.org{1:6:.org}" },
    { "AddressesInText", kAddressPattern, "-x", "a@b.c, d.e@f-g.h_i\r\nx@@y.z a@b",
        "1:a@b.c{1:4:.c} 8:d.e@f-g.h_i{1:15:.h_i}" },
    { "AddressRightAfterAHopelessAtSign", kAddressPattern, "-x", "a@b@c.d", "3:b@c.d{1:6:.d}" },
    { "AddressRunWithoutAtSign", kAddressPattern, "-x", "abc.def ghi@jkl", "" },
};

// Parameterised over kMatches, with one test instance per case.
class MatchTable : public testing::TestWithParam<MatchCase> { };

TEST_P(MatchTable, FindsEveryMatchWithItsGroups)
{
    const MatchCase& c = GetParam();
    TPattern pattern;
    // The modifiers and the pattern go onto a new object, so no state carries over between cases.
    Prepare(pattern, c.modifiers, c.pattern);
    // The rendered strings are compared whole, so match order, positions and every group capture
    // must all agree.
    EXPECT_EQ(AllMatches(pattern, c.subject), c.matches);
}

// CaseName supplies each instance's name.
INSTANTIATE_TEST_SUITE_P(Table, MatchTable, testing::ValuesIn(kMatches), CaseName());

TEST(Match, ElevenNestedComplexLoopsExceedTheLoopStack)
{
    // nested(2) builds "((a){1,2}){1,2}": depth opening groups around "a", each closed with {1,2}.
    auto nested = [](int depth) {
        std::string p;
        for (int i = 0; i < depth; ++i)
            p += "(";
        p += "a";
        for (int i = 0; i < depth; ++i)
            p += "){1,2}";
        return p;
    };
    TPattern pattern;
    pattern.SetExpression(nested(10));
    // With a single "a", each loop makes one pass, so ten levels still match.
    EXPECT_TRUE(pattern.Exec("a"));
    // SetExpression accepts the eleven-deep pattern without raising; the limit is hit only when
    // Exec runs, which is why the try wraps Exec alone.
    pattern.SetExpression(nested(11));
    try {
        pattern.Exec("a");
        // Reached only if Exec returns normally.
        FAIL() << "eleven nested loops ran";
    } catch (const EPatternError& error) {
        // Code 1014 and the exec-stage message show that the search raised it.
        EXPECT_EQ(error.ErrorId, 1014);
        EXPECT_STREQ(error.what(), "TPattern(exec): Loop Stack Exceeded");
    }
}

} // namespace
} // namespace quillmere
