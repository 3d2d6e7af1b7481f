/*
 * Shared helpers for the pattern tests. Prepare and PrepareLikeScanner configure a TPattern.
 * CollectMatches runs Exec and then ExecNext, reading groups 0 to 14 through CurrentSlot, which
 * also checks that each group's position, length and text agree with the input. AllMatches, Spans
 * and DescribeMatches render those slots as text in three formats for comparison against expected
 * strings. DefaultLineBreaks and the two syntax generators supply inputs for the randomised tests.
 */
#include "PatternTestSupport.h"

#include <gtest/gtest.h>

namespace quillmere {

// Mirrors the scanner: modifier text "-x", then flags 4 and 3 set by index, then the expression.
// The flags follow the text so that setting the text cannot override them.
void PrepareLikeScanner(TPattern& pattern, std::string_view expression)
{
    pattern.SetModifierText("-x");
    pattern.SetModifierFlag(4, true);
    pattern.SetModifierFlag(3, true);
    pattern.SetExpression(expression);
}

void Prepare(TPattern& pattern, std::string_view modifiers, std::string_view expression)
{
    pattern.SetModifierText(modifiers);
    pattern.SetExpression(expression);
}

// Positions are 1-based; an unset group reports a negative position, a length of -1 and empty
// text. For a set group the span must lie within the input, and MatchText must equal that
// substring. For example, pos 3 with len 2 must read input[2..4).
SlotSpan CurrentSlot(const TPattern& pattern, int n)
{
    const int pos = pattern.MatchPos(n);
    const int len = pattern.MatchLen(n);
    if (pos < 0) {
        EXPECT_EQ(len, -1) << "group " << n;
        EXPECT_EQ(pattern.MatchText(n), "") << "group " << n;
        return {};
    }
    const std::string_view subject = pattern.InputString();
    EXPECT_GE(len, 0) << "group " << n;
    EXPECT_LE(static_cast<std::size_t>(pos - 1 + len), subject.size()) << "group " << n;
    EXPECT_EQ(pattern.MatchText(n),
        subject.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len)))
        << "group " << n;
    return { pos, len };
}

// Stops after limit matches. When cut is given, it is set to whether another match was still found
// at that point, letting callers mark truncated output.
std::vector<MatchSlots> CollectMatches(
    TPattern& pattern, std::string_view subject, std::size_t limit, bool* cut)
{
    std::vector<MatchSlots> matches;
    bool found = pattern.Exec(subject);
    for (; found && matches.size() < limit; found = pattern.ExecNext()) {
        MatchSlots slots;
        // All 15 slots, group 0 through 14, are read for every match, whether or not the pattern
        // has that many groups.
        for (int n = 0; n < 15; ++n)
            slots[static_cast<std::size_t>(n)] = CurrentSlot(pattern, n);
        matches.push_back(slots);
    }
    if (cut != nullptr)
        *cut = found;
    return matches;
}

std::string SlotText(const SlotSpan& slot)
{
    // A negative position means the group is unset.
    if (slot.pos < 0)
        return "none";
    return std::to_string(slot.pos) + "+" + std::to_string(slot.len);
}

std::string AllMatches(TPattern& pattern, std::string_view subject)
{
    const std::vector<MatchSlots> matches = CollectMatches(pattern, subject);
    // Texts are read off the engine's own copy, which ends at the subject's first NUL.
    const std::string_view input = pattern.InputString();
    // A non-positive length gives empty text without calling substr, so an empty match at the end
    // of the input is never sliced.
    auto textOf = [input](const SlotSpan& slot) {
        if (slot.len <= 0)
            return std::string();
        return std::string(input.substr(
            static_cast<std::size_t>(slot.pos - 1), static_cast<std::size_t>(slot.len)));
    };
    std::string out;
    for (const MatchSlots& slots : matches) {
        if (!out.empty())
            out += ' ';
        // Each match is written as "pos:text", with 1-based positions. Only groups with a positive
        // position follow, as "{n:pos:text}". For example, "(b)" on "ab" gives "2:b{1:2:b}".
        out.append(std::to_string(slots[0].pos)).append(":").append(textOf(slots[0]));
        for (int n = 1; n < 15; ++n) {
            const SlotSpan& slot = slots[static_cast<std::size_t>(n)];
            if (slot.pos > 0) {
                out.append("{").append(std::to_string(n)).append(":");
                out.append(std::to_string(slot.pos)).append(":").append(textOf(slot)).append("}");
            }
        }
    }
    return out;
}

std::string Spans(TPattern& pattern, std::string_view subject)
{
    bool cut = false;
    // At most 50 matches are rendered; when more remain, " ..." is appended. Each match reads as
    // "pos+len g1=pos+len", and matches are separated by "; ".
    const std::vector<MatchSlots> matches = CollectMatches(pattern, subject, 50, &cut);
    std::string out;
    for (const MatchSlots& slots : matches) {
        if (!out.empty())
            out += "; ";
        out += SlotText(slots[0]);
        for (int n = 1; n < 15; ++n) {
            const SlotSpan& slot = slots[static_cast<std::size_t>(n)];
            if (slot.pos > 0)
                out.append(" g").append(std::to_string(n)).append("=").append(SlotText(slot));
        }
    }
    if (cut)
        out += " ...";
    return out;
}

std::string DescribeMatches(const std::vector<MatchSlots>& matches, int groups)
{
    std::string out;
    for (const MatchSlots& slots : matches) {
        out += "[";
        // Converts to 0-based half-open spans for groups 0 through groups. A match at pos 1 with
        // len 2 becomes "0-2", and an unset group becomes "-1--1".
        for (int n = 0; n <= groups; ++n) {
            const SlotSpan& slot = slots[static_cast<std::size_t>(n)];
            const int start = slot.pos < 0 ? -1 : slot.pos - 1;
            const int end = slot.pos < 0 ? -1 : slot.pos - 1 + slot.len;
            out.append(std::to_string(start)).append("-").append(std::to_string(end)).append(" ");
        }
        out += "] ";
    }
    return out;
}

LineBreakSettings DefaultLineBreaks()
{
    LineBreakSettings lineBreaks;
    // CR and LF each count as a break on their own, and paired with head CR and tail LF makes CR
    // LF a single break.
    lineBreaks.singles['\r'] = 1;
    lineBreaks.singles['\n'] = 1;
    lineBreaks.paired = true;
    lineBreaks.head = '\r';
    lineBreaks.tail = '\n';
    return lineBreaks;
}

std::string RandomAddressText(RandomSource& random)
{
    // One piece is a single NUL byte, so generated subjects can contain NULs.
    static const std::vector<std::string> pieces
        = { "a", "Zq", "x_y", "0-9", "-", ".", "..", "@", "@", "@@", " ", ",", "\r\n", "\n", "\t",
              "<", ">", "mailto:", "joe.bloggs", "example", ".com", ".co.uk", "user+tag", "\xe9",
              "\x01", std::string(1, '\0'), "(", ")", "\"", "=", "A.B-C_D" };
    return random.Text(pieces, 40);
}

// Strings are built with append throughout: GCC 12 reports a false -Wrestrict for chains of
// operator+ on temporaries in optimised builds.

std::string SyntaxGenerator::Expression(int depth)
{
    std::string text = Sequence(depth);
    // Alternatives keep being added for as long as Roll(4) returns 0, so their count has no fixed
    // cap.
    while (m_random.Roll(4) == 0)
        text.append("|").append(Sequence(depth));
    return text;
}

std::string SyntaxGenerator::Sequence(int depth)
{
    std::string text;
    const int pieces = 1 + m_random.Roll(4);
    for (int i = 0; i < pieces; ++i)
        text.append(Piece(depth));
    return text;
}

std::string SyntaxGenerator::Piece(int depth)
{
    static const char* const quantifiers[]
        = { "*", "+", "?", "{1,2}", "{0,}", "{2}", "{0,1}", "*?", "+?", "??", "{1,3}?" };
    // A quantifier may be appended to any atom, including anchors, inline modifiers and "\x{}".
    // This can give text the compiler rejects.
    std::string atom = Atom(depth);
    if (m_random.Roll(2) == 0)
        atom.append(m_random.Pick(quantifiers));
    return atom;
}

std::string SyntaxGenerator::Atom(int depth)
{
    static const char* const singles[]
        = { "a", "b", "A", "ab", ".", "[ab]", "[^a]", "[a-b]", "\\d", "\\w", "\\s", "\\.", "^", "$",
              "\\A", "\\Z", "\\1", "\\2", "(?i)", "(?-i)", "(?-g)", "(?m)", "(?-s)", "\\x{}" };
    // Only a positive depth allows a group, and each group passes depth - 1, so depth bounds the
    // nesting and depth 0 always yields a single atom.
    if (depth > 0 && m_random.Roll(3) == 0) {
        const std::string inner = Expression(depth - 1);
        std::string group;
        group.reserve(inner.size() + 2);
        group.append("(").append(inner).append(")");
        return group;
    }
    return m_random.Pick(singles);
}

GeneratedPattern CommonSyntaxGenerator::Expression(int depth)
{
    GeneratedPattern result = Sequence(depth);
    // Either no extra alternatives or one to two of them. The alternation can be empty if any one
    // alternative can be.
    const int alternatives = m_random.Roll(4) == 0 ? 1 + m_random.Roll(2) : 0;
    for (int i = 0; i < alternatives; ++i) {
        const GeneratedPattern next = Sequence(depth);
        result.text.append("|").append(next.text);
        result.canBeEmpty = result.canBeEmpty || next.canBeEmpty;
    }
    return result;
}

GeneratedPattern CommonSyntaxGenerator::Sequence(int depth)
{
    // An empty sequence can match empty; each piece can only keep that true, since a sequence can
    // be empty only if all its pieces can.
    GeneratedPattern result { "", true };
    const int pieces = 1 + m_random.Roll(3);
    for (int i = 0; i < pieces; ++i) {
        const GeneratedPattern piece = Piece(depth);
        result.text.append(piece.text);
        result.canBeEmpty = result.canBeEmpty && piece.canBeEmpty;
    }
    return result;
}

GeneratedPattern CommonSyntaxGenerator::Piece(int depth)
{
    GeneratedPattern atom = Atom(depth);
    // An atom that can already match empty is never quantified, so no quantifier ever wraps an
    // operand that may match nothing. Otherwise the quantifier is added half the time.
    if (atom.canBeEmpty || m_random.Roll(2) == 0)
        return atom;
    static const std::vector<std::string> emptyable = { "*", "?", "{0,2}", "{0,}" };
    static const std::vector<std::string> solid = { "+", "{1,3}", "{2}", "{2,}" };
    const bool mayBeEmpty = m_random.Roll(2) == 0;
    std::string quantifier = m_random.Pick(mayBeEmpty ? emptyable : solid);
    if (m_random.Roll(3) == 0)
        quantifier += "?";
    atom.text.append(quantifier);
    // Whether the result can be empty follows the quantifier family chosen, not the atom, which
    // was non-empty to get here. A trailing "?" only makes the quantifier lazy.
    return { atom.text, mayBeEmpty };
}

GeneratedPattern CommonSyntaxGenerator::Atom(int depth)
{
    static const std::vector<std::string> singles
        = { "a", "b", "c", ".", "[ab]", "[^a]", "[a-c]", "[.b]", "\\d", "[^\\d]", "\\.", "1" };
    // m_groups counts groups over the generator's whole life, capping a generated pattern at 9
    // groups.
    if (depth > 0 && m_groups < 9 && m_random.Roll(3) == 0) {
        ++m_groups;
        const GeneratedPattern inner = Expression(depth - 1);
        std::string group;
        group.reserve(inner.text.size() + 2);
        group.append("(").append(inner.text).append(")");
        return { group, inner.canBeEmpty };
    }
    // Every single atom needs at least one character, so none can match empty.
    return { m_random.Pick(singles), false };
}

} // namespace quillmere
