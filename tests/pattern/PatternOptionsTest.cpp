/*
 * Checks the engine's settings and the rules around a search. These include modifier letters and
 * bits, indexed flags, paired and single line separators, assigning the expression and subject,
 * and the code and message for each misuse. They also cover when a failing search keeps or clears
 * the previous match, searching the caller's buffer against a copy, the subject length limit, and
 * Windows-1252 case pairs.
 */
#include "CaseName.h"
#include "PatternEngine.h"
#include "PatternTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sys/mman.h>

namespace quillmere {
namespace {

TEST(Modifiers, ScannerSetupLeavesROnSOnGOn)
{
    TPattern pattern;
    // Clearing x, which is already off, leaves the defaults at 2|4|8 = 14. Flag n reads bit 1 <<
    // (n - 1), so flags 2 to 4 are on and flags 1, 5 and 6 are off.
    pattern.SetModifierText("-x");
    EXPECT_EQ(pattern.ModifierBits(), 2u | 4u | 8u);
    EXPECT_FALSE(pattern.ModifierFlag(1));
    EXPECT_TRUE(pattern.ModifierFlag(2));
    EXPECT_TRUE(pattern.ModifierFlag(3));
    EXPECT_TRUE(pattern.ModifierFlag(4));
    EXPECT_FALSE(pattern.ModifierFlag(5));
    EXPECT_FALSE(pattern.ModifierFlag(6));
}

struct ModifierTextCase {
    const char* name;
    const char* text;
    // Expected ModifierBits after the call. From "i-g" and "IM-S", the letters map to i = 1, r =
    // 2, s = 4, g = 8 and m = 16.
    std::uint32_t bits; // starting from the defaults r, s, g
    bool raises;
};

// Names the case in the test log instead of dumping its bytes.
void PrintTo(const ModifierTextCase& c, std::ostream* os)
{
    *os << c.name;
}

// In the raising cases, letters read before the bad character keep their effect. "iq" sets i and
// then stops at q, giving 1|2|4|8 = 15, and "i m" stops at the blank before m is read.
const ModifierTextCase kModifierTexts[] = {
    { "SetThenClear", "i-g", 1 | 2 | 4, false },
    { "ClearTwo", "-ix", 2 | 4 | 8, false },
    { "UpperCaseLetters", "IM-S", 1 | 2 | 8 | 16, false },
    { "EmptyChangesNothing", "", 2 | 4 | 8, false },
    { "LettersBeforeABadOneStay", "iq", 1 | 2 | 4 | 8, true },
    { "BlankIsNotAModifier", "i m", 1 | 2 | 4 | 8, true },
};

class ModifierTextTable : public testing::TestWithParam<ModifierTextCase> { };

TEST_P(ModifierTextTable, AppliesLettersInOrder)
{
    const ModifierTextCase& c = GetParam();
    TPattern pattern;
    // ErrorOf hands back the error the call raised; the else branch expects ErrorId -1 when
    // nothing was raised.
    const EPatternError error = ErrorOf([&] { pattern.SetModifierText(c.text); });
    EXPECT_EQ(pattern.ModifierBits(), c.bits);
    if (c.raises) {
        EXPECT_EQ(error.ErrorId, 1013);
        EXPECT_STREQ(error.what(), "Unknown error");
    } else {
        EXPECT_EQ(error.ErrorId, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ModifierTextTable, testing::ValuesIn(kModifierTexts), CaseName());

TEST(Modifiers, IndexesOutsideOneToSixRaise1013)
{
    TPattern pattern;
    // 0 and 7 sit just outside 1 to 6, and -1 checks the negative side. Both the setter and the
    // getter must raise.
    for (int index : { 0, 7, -1 }) {
        EXPECT_EQ(ErrorOf([&] { pattern.SetModifierFlag(index, true); }).ErrorId, 1013) << index;
        EXPECT_EQ(ErrorOf([&] { pattern.ModifierFlag(index); }).ErrorId, 1013) << index;
    }
    // The code of the last raised error stays on the object after the exceptions are caught.
    EXPECT_EQ(pattern.LastErrorCode(), 1013);
}

TEST(Modifiers, AChangeIsNoticedAtTheNextSearch)
{
    TPattern pattern;
    pattern.SetExpression("abc");
    EXPECT_FALSE(pattern.Exec("ABC"));
    // The expression is not reassigned; turning on case folding alone must change the next search.
    pattern.SetModifierFlag(1, true);
    EXPECT_TRUE(pattern.Exec("ABC"));
}

TEST(LinePairedSeparator, RejectsAnythingButTwoDifferentCharactersOrNothing)
{
    // After each refusal, the separator is still the default "\r\n".
    for (const char* separator : { "x", "abc", "xx" }) {
        TPattern pattern;
        const EPatternError error = ErrorOf([&] { pattern.SetLinePairedSeparator(separator); });
        EXPECT_EQ(error.ErrorId, 128) << separator;
        EXPECT_EQ(error.ErrorPos, 0);
        EXPECT_STREQ(error.what(),
            "TPattern(comp): LinePairedSeparator must countain two different chars or no chars at "
            "all (pos 0)");
        EXPECT_EQ(pattern.LinePairedSeparator(), "\r\n");
    }
}

TEST(LinePairedSeparator, RemovingThePairMakesCrAndLfSeparateBreaks)
{
    TPattern pattern;
    pattern.SetModifierText("ms");
    pattern.SetExpression("^.");
    EXPECT_EQ(AllMatches(pattern, "a\r\nb"), "1:a 4:b");
    // With no pair, CR and LF each break a line, so position 3, the LF right after the CR, also
    // starts a line, and '.' under s matches it.
    pattern.SetLinePairedSeparator("");
    EXPECT_EQ(AllMatches(pattern, "a\r\nb"), "1:a 3:\n 4:b");
    pattern.SetLinePairedSeparator("\r\n");
    EXPECT_EQ(AllMatches(pattern, "a\r\nb"), "1:a 4:b");
}

TEST(LineBreakChars, WithoutAnySeparatorLineAnchorsAreTextAnchors)
{
    TPattern pattern;
    pattern.SetModifierText("ms");
    pattern.SetLinePairedSeparator("");
    pattern.SetLineBreakChars("");
    pattern.SetExpression("^.");
    // With neither a pair nor break characters, ^ under m matches only at the text start.
    EXPECT_EQ(AllMatches(pattern, "a\nb"), "1:a");
    pattern.SetLineBreakChars(";");
    // With ';' as the only break character, 'b' at 3 starts a line but 'c' at 5 does not, because
    // LF no longer breaks.
    EXPECT_EQ(AllMatches(pattern, "a;b\nc"), "1:a 3:b");
}

TEST(Expression, AssigningTheSameTextDropsTheProgram)
{
    TPattern pattern;
    pattern.SetExpression("a+");
    ASSERT_TRUE(pattern.EnsureCompiled());
    // Reassigning identical text still discards the compiled program; ProgramDump stays empty
    // until the next Exec compiles again.
    pattern.SetExpression("a+");
    EXPECT_EQ(pattern.ProgramDump(), "");
    EXPECT_TRUE(pattern.Exec("caa"));
    EXPECT_NE(pattern.ProgramDump(), "");
}

TEST(Expression, EmptyTextLeavesNothingToSearchWith)
{
    TPattern pattern;
    pattern.SetExpression("a");
    EXPECT_TRUE(pattern.Exec("a"));
    pattern.SetExpression("");
    // An empty expression counts as unassigned, so a search raises 1003 instead of matching.
    const EPatternError error = ErrorOf([&] { pattern.Exec("a"); });
    EXPECT_EQ(error.ErrorId, 1003);
    EXPECT_STREQ(error.what(), "TPattern(exec): Not Assigned Expression Property");
}

TEST(Expression, PatternEndsAtItsFirstNul)
{
    TPattern pattern;
    // The five-character view has a NUL at index 2, so the expression keeps only "ab" and matches
    // "abcd" at 1.
    pattern.SetExpression(std::string_view("ab\0cd", 5));
    EXPECT_EQ(pattern.Expression(), "ab");
    EXPECT_EQ(AllMatches(pattern, "abcd"), "1:ab");
}

struct RunErrorCase {
    const char* name;
    int code;
    const char* message;
};

TEST(SearchErrors, EachMisuseRaisesItsCodeAndMessage)
{
    TPattern fresh;
    EXPECT_EQ(ErrorOf([&] { fresh.Exec("a"); }).ErrorId, 1003);

    TPattern noSubject;
    noSubject.SetExpression("a");
    const EPatternError noInput = ErrorOf([&] { noSubject.ExecPos(1); });
    EXPECT_EQ(noInput.ErrorId, 1005);
    EXPECT_STREQ(noInput.what(), "TPattern(exec): No Inpit String Specified");

    noSubject.SetInputString("a");
    // Offsets count from 1, so 0 is refused with 1006 and ErrorPos 0.
    const EPatternError badOffset = ErrorOf([&] { noSubject.ExecPos(0); });
    EXPECT_EQ(badOffset.ErrorId, 1006);
    EXPECT_STREQ(badOffset.what(), "TPattern(exec): Offset Must Be Greater Then 0");
    EXPECT_EQ(badOffset.ErrorPos, 0);

    TPattern failed;
    failed.SetExpression("b");
    EXPECT_FALSE(failed.Exec("aaa"));
    const EPatternError noMatch = ErrorOf([&] { failed.ExecNext(); });
    EXPECT_EQ(noMatch.ErrorId, 1007);
    EXPECT_STREQ(noMatch.what(), "TPattern(exec): ExecNext Without Exec[Pos]");
}

TEST(Search, OffsetsUpToJustPastTheEndAreAccepted)
{
    TPattern pattern;
    PrepareLikeScanner(pattern, kAddressPattern);
    EXPECT_FALSE(pattern.Exec(""));
    EXPECT_FALSE(pattern.ExecPos(1));
    EXPECT_FALSE(pattern.ExecPos(2));
    pattern.SetInputString("a@b.c");
    EXPECT_TRUE(pattern.ExecPos(1));
    EXPECT_FALSE(pattern.ExecPos(2)); // "@b.c": no local part
    EXPECT_FALSE(pattern.ExecPos(6));
    EXPECT_FALSE(pattern.ExecPos(7));
}

TEST(Search, FailingBeforeAnyAttemptKeepsTheLastMatch)
{
    TPattern pattern;
    pattern.SetExpression("ab");
    ASSERT_TRUE(pattern.Exec("xab"));
    // The match covers positions 2 and 3, so the next search would start at 4, beyond the three
    // characters.
    EXPECT_FALSE(pattern.ExecNext()); // resumes at the end: no attempt
    EXPECT_EQ(pattern.MatchText(0), "ab");
    // Because the match was kept, a second ExecNext does not raise 1007.
    EXPECT_FALSE(pattern.ExecNext()); // the same failing search again
}

TEST(Search, FailingAfterAnAttemptClearsTheMatch)
{
    TPattern pattern;
    pattern.SetExpression("ab");
    ASSERT_TRUE(pattern.Exec("ab ac"));
    // The next search starts at 3 and attempts "ac" at 4. That failed attempt clears the match, so
    // a further ExecNext raises 1007.
    EXPECT_FALSE(pattern.ExecNext());
    EXPECT_EQ(pattern.MatchPos(0), -1);
    EXPECT_EQ(ErrorOf([&] { pattern.ExecNext(); }).ErrorId, 1007);
}

TEST(Search, AddressSearchWithoutAnotherAtSignKeepsTheMatch)
{
    TPattern pattern;
    PrepareLikeScanner(pattern, kAddressPattern);
    ASSERT_TRUE(pattern.Exec("a@b.c and more words"));
    EXPECT_FALSE(pattern.ExecNext()); // no "@" left: no attempt is made
    EXPECT_EQ(pattern.MatchText(0), "a@b.c");
}

TEST(Search, AddressSearchThatSkipsAHopelessAtSignStillClearsTheMatch)
{
    // The plain scan would have tried "b" and failed; the match must not survive.
    TPattern pattern;
    PrepareLikeScanner(pattern, kAddressPattern);
    ASSERT_TRUE(pattern.Exec("a@b.c b @"));
    EXPECT_FALSE(pattern.ExecNext());
    // The search resumes at 6. Skipping the '@' at 9 must end as the plain scan would, which tries
    // 'b' at 7 and fails.
    EXPECT_EQ(pattern.MatchPos(0), -1);
}

TEST(MatchText, OutOfRangeOrAbsentGroupsAreEmpty)
{
    TPattern pattern;
    pattern.SetExpression("(a)|(b)");
    // Group 1 is unset because the second alternative matched. It reads as empty text with
    // position and length -1, and indexes 15 and -1 also give empty text.
    ASSERT_TRUE(pattern.Exec("b"));
    EXPECT_EQ(pattern.MatchText(0), "b");
    EXPECT_EQ(pattern.MatchText(1), "");
    EXPECT_EQ(pattern.MatchPos(1), -1);
    EXPECT_EQ(pattern.MatchLen(1), -1);
    EXPECT_EQ(pattern.MatchText(2), "b");
    EXPECT_EQ(pattern.MatchText(15), "");
    EXPECT_EQ(pattern.MatchText(-1), "");
    EXPECT_EQ(pattern.MatchPos(15), -1);
}

TEST(MatchText, SurvivesChangesToTheCallersText)
{
    TPattern pattern;
    pattern.SetExpression("b+");
    std::string text = "abbc";
    // Overwriting the caller's string after Exec leaves the captured text unchanged, so the match
    // is read from the engine's own copy.
    ASSERT_TRUE(pattern.Exec(text));
    text = "zzzz";
    EXPECT_EQ(pattern.MatchText(0), "bb");
}

// Searching in place finds what Exec finds, at the same positions, in the caller's own text, and
// the next search by copy leaves that text alone again.
TEST(ExecInPlace, FindsWhatExecFindsInTheCallersText)
{
    const char* const subjects[] = { "a@b.c x@y.zz, q@r.s.t", "no address", "", "@@x@y.z" };
    for (const char* subject : subjects) {
        TPattern copying;
        TPattern inPlace;
        for (TPattern* pattern : { &copying, &inPlace })
            pattern->SetExpression("[a-z]+@[a-z]+(\\.[a-z]+)+");
        const std::string text = subject; // followed by its NUL
        bool foundByCopy = copying.Exec(text);
        bool foundInPlace = inPlace.ExecInPlace(text);
        // Both objects step in lockstep until both fail, so a difference in match count shows up
        // as a mismatch of the two flags.
        while (foundByCopy || foundInPlace) {
            ASSERT_EQ(foundInPlace, foundByCopy) << subject;
            EXPECT_EQ(inPlace.MatchPos(0), copying.MatchPos(0)) << subject;
            EXPECT_EQ(inPlace.MatchText(1), copying.MatchText(1)) << subject;
            foundByCopy = copying.ExecNext();
            foundInPlace = inPlace.ExecNext();
        }
        // A non-empty subject must be searched in the caller's own buffer. For the empty subject,
        // the check compares the pointer with itself and always holds.
        EXPECT_EQ(inPlace.InputString().data(),
            text.empty() ? inPlace.InputString().data() : text.data());
    }
    TPattern pattern;
    pattern.SetExpression("b+");
    const std::string first = "abbc";
    ASSERT_TRUE(pattern.ExecInPlace(first));
    ASSERT_TRUE(pattern.Exec("xbz"));
    EXPECT_NE(pattern.InputString().data(), first.data());
    EXPECT_EQ(pattern.MatchPos(0), 2);
}

TEST(InputString, AssigningClearsTheMatch)
{
    TPattern pattern;
    pattern.SetExpression("b");
    ASSERT_TRUE(pattern.Exec("ab"));
    pattern.SetInputString("ab");
    EXPECT_EQ(pattern.MatchPos(0), -1);
    EXPECT_EQ(pattern.InputString(), "ab");
}

// A subject beyond the engine's limit is refused before a byte of it is read, so the test can
// hand over address space that was never written (and costs no memory).
TEST(InputString, LongerThanTheLimitRaisesInputTooLongAndKeepsTheLastSubject)
{
    const std::size_t length = kPatternMaxTextLength + 1;
    // Maps length + 1 read-only, anonymous, unreserved bytes. Anonymous pages read as zero, so the
    // byte after the view is a NUL and nothing is ever written.
    void* block
        = mmap(nullptr, length + 1, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    TPattern pattern;
    pattern.SetExpression("a");
    ASSERT_TRUE(pattern.Exec("xa"));
    const EPatternError error = ErrorOf(
        [&] { pattern.ExecInPlace(std::string_view(static_cast<const char*>(block), length)); });
    munmap(block, length + 1);
    EXPECT_EQ(error.ErrorId, static_cast<int>(PatternErrorCode::InputTooLong));
    EXPECT_EQ(error.ErrorId, 1010);
    EXPECT_EQ(error.ErrorPos, 0);
    EXPECT_STREQ(error.what(), "TPattern(exec): Input String Too Long");
    EXPECT_EQ(pattern.LastErrorCode(), 1010);
    // The refused subject never replaced the previous one, so "xa" and its match at 2 remain.
    EXPECT_EQ(pattern.InputString(), "xa");
    EXPECT_EQ(pattern.MatchPos(0), 2);
    EXPECT_TRUE(pattern.Exec("ba")); // the object stays usable
    EXPECT_EQ(pattern.MatchPos(0), 2);
}

struct CaseFlipCase {
    const char* name;
    unsigned char from;
    unsigned char to;
};

// Names the case in the test log instead of dumping its bytes.
void PrintTo(const CaseFlipCase& c, std::ostream* os)
{
    *os << c.name;
}

// Most pairs differ by 0x20, as 'a'/'A' and 0xE9/0xC9 do. 0x9A/0x8A, 0x8C/0x9C and 0x9E/0x8E
// differ by 0x10, and 0xFF/0x9F by 0x60. 0xD7 and 0xF7 are 0x20 apart, yet each maps to itself.
const CaseFlipCase kCaseFlips[] = {
    { "LowerA", 'a', 'A' },
    { "UpperA", 'A', 'a' },
    { "Digit", '7', '7' },
    { "Punctuation", '@', '@' },
    { "EAcute", 0xE9, 0xC9 },
    { "UpperEAcute", 0xC9, 0xE9 },
    { "SCaron", 0x9A, 0x8A },
    { "OeLigature", 0x8C, 0x9C },
    { "ZCaron", 0x9E, 0x8E },
    { "YDiaeresis", 0xFF, 0x9F },
    { "UpperYDiaeresis", 0x9F, 0xFF },
    { "SharpSHasNoPartner", 0xDF, 0xDF },
    { "MicroSignHasNoPartner", 0xB5, 0xB5 },
    { "MultiplicationSign", 0xD7, 0xD7 },
    { "DivisionSign", 0xF7, 0xF7 },
    { "Nul", 0, 0 },
};

class CaseFlipTable : public testing::TestWithParam<CaseFlipCase> { };

TEST_P(CaseFlipTable, PairsWindows1252Letters)
{
    TPattern pattern;
    EXPECT_EQ(pattern.CaseFlip(GetParam().from), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Table, CaseFlipTable, testing::ValuesIn(kCaseFlips), CaseName());

} // namespace
} // namespace quillmere
