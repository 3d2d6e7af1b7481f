/*
 * Walks a compiled node program by plain recursion to decide whether and where it matches a byte
 * range, so its answers can be compared with the engine's matcher. Search picks start positions
 * after a required-text prefilter and the start byte or byte set, and TryAt clears the slots and
 * runs Match from node 1. Match follows Next links and recurses at every choice, so a false return
 * undoes slot, loop-count and depth changes on the way back. OpLoopEntry pushes a per-depth
 * counter level that MatchLoop reads and that leaving pops, while m_lastPass keeps each OpBack
 * node's last position for the whole attempt.
 */
#include "ReferenceMatcher.h"

#include "PatternFault.h"

#include <algorithm>
#include <string_view>

namespace quillmere {

bool ReferenceMatcher::Search(Position textStart, Position textEnd, std::size_t from)
{
    m_textStart = textStart;
    m_textEnd = textEnd;
    // Depth 0 means no complex loop is open; MatchLoop throws LoopWithoutEntry if it runs at that
    // depth.
    m_loopDepth = 0;
    const Position s = textStart + from;
    const StartData& start = m_program.start;
    // When the program names text that every match must contain, a rest of the subject without it
    // fails at once, before any start is tried: mustText "@" against rest "abc" returns false with
    // no TryAt call.
    if (!start.mustText.empty()) {
        const std::string_view rest(
            reinterpret_cast<const char*>(s), static_cast<std::size_t>(textEnd - s));
        if (rest.find(start.mustText) == std::string_view::npos)
            return false;
    }
    // An anchored program is tried only at the first search position, never further along.
    if (start.anchored)
        return TryAt(s);
    // Each position before textEnd whose byte fits the start data is tried in order, so the
    // leftmost match wins, and a nonzero startChar takes precedence over startCharSet. When from
    // equals the subject length, no position is tried.
    for (Position q = s; q < textEnd; ++q) {
        const bool candidate
            = start.startChar != 0 ? *q == start.startChar : start.startCharSet.test(*q);
        if (candidate && TryAt(q))
            return true;
    }
    return false;
}

bool ReferenceMatcher::TryAt(Position p)
{
    // Slots and OpBack positions are cleared so that nothing from an earlier start leaks in. Slot
    // 0 is set only here, from p and the end that OpEnd recorded; after a failed attempt every
    // slot is null again.
    m_groupStart.fill(nullptr);
    m_groupEnd.fill(nullptr);
    m_lastPass.clear();
    if (Match(1, p)) {
        m_groupStart[0] = p;
        m_groupEnd[0] = m_matchEnd;
        return true;
    }
    m_groupStart.fill(nullptr);
    m_groupEnd.fill(nullptr);
    return false;
}

bool ReferenceMatcher::Match(int node, Position pos)
{
    for (;;) {
        // Node 0 means a chain ran off its end without reaching OpEnd; this is a fault, not a
        // failed match.
        if (node == 0)
            throw PatternFault(PatternErrorCode::ChainWithoutEnd);
        const std::uint8_t op = m_program.Op(node);
        switch (op) {
        case OpEnd:
            m_matchEnd = pos;
            return true;
        case OpTextStart:
            if (pos != m_textStart)
                return false;
            break;
        case OpTextEnd:
            if (pos != m_textEnd)
                return false;
            break;
        case OpLineStart:
            if (!AtLineStart(pos))
                return false;
            break;
        case OpLineEnd:
            if (!AtLineEnd(pos))
                return false;
            break;
        case OpAnyButLineBreak:
            // Fails on a single break byte and on the head of a paired break whose tail follows. A
            // lone head still matches when it is not itself a single break.
            if (pos == m_textEnd || IsSingleBreak(*pos)
                || (m_lineBreaks.paired && *pos == m_lineBreaks.head
                    && pos[1] == m_lineBreaks.tail))
                return false;
            ++pos;
            break;
        case OpAnyChar:
        case OpDigit:
        case OpNonDigit:
        case OpCharList:
        case OpNotCharList:
        case OpCharSet:
            if (pos == m_textEnd || !MatchesOne(node, *pos))
                return false;
            ++pos;
            break;
        case OpLiteral:
        case OpLiteralCI:
            // Compares the NUL-terminated literal byte by byte, advancing pos as it goes. The
            // caseless form also accepts the byte the case-flip table gives for the pattern byte.
            for (const char* c = m_program.LiteralText(node); *c != '\0'; ++c, ++pos) {
                const auto p = static_cast<unsigned char>(*c);
                if (pos == m_textEnd
                    || (*pos != p && !(op == OpLiteralCI && *pos == m_caseFlip[p])))
                    return false;
            }
            break;
        case OpBackRef:
        case OpBackRefCI:
            if (!MatchBackRef(node, pos))
                return false;
            break;
        case OpNothing:
        case OpComment:
            break;
        case OpBack: {
            // A pass through a branch loop that consumed nothing would repeat forever: it fails.
            const Position before = m_lastPass[node];
            if (before == pos)
                return false;
            // This position is recorded before going on, and the earlier one is restored on
            // failure, so another path that reaches the node at a different position is not
            // refused.
            m_lastPass[node] = pos;
            if (Match(m_program.Next(node), pos))
                return true;
            m_lastPass[node] = before;
            return false;
        }
        case OpBranch:
            // A branch with a single alternative is only a way in, so the walk continues into its
            // operand without recursing.
            if (!m_program.HasAlternatives(node)) {
                node = m_program.Operand(node);
                continue;
            }
            // Alternatives are tried in order along their Next links until a node that is not
            // OpBranch; the first whose operand leads to a complete match wins.
            for (int b = node; b != 0 && m_program.Op(b) == OpBranch; b = m_program.Next(b)) {
                if (Match(m_program.Operand(b), pos))
                    return true;
            }
            return false;
        case OpStar:
        case OpPlus:
        case OpBraces:
        case OpStarLazy:
        case OpPlusLazy:
        case OpBracesLazy:
            return MatchCountingLoop(node, pos);
        case OpLoopEntry: {
            // Nesting deeper than kMaxLoopDepth levels is a fault rather than a failed match.
            if (m_loopDepth >= kMaxLoopDepth)
                throw PatternFault(PatternErrorCode::LoopStackExceeded);
            // The new level starts with count 0 and no pass start. Its earlier values are saved
            // because a nested or repeated loop reuses the slot, and they come back, with the
            // depth, only if the rest fails.
            const auto inner = static_cast<std::size_t>(m_loopDepth + 1);
            const int savedCount = m_loopCount[inner];
            const Position savedStart = m_passStart[inner];
            m_loopDepth += 1;
            m_loopCount[inner] = 0;
            m_passStart[inner] = nullptr;
            if (Match(m_program.Next(node), pos))
                return true;
            m_loopDepth -= 1;
            m_loopCount[inner] = savedCount;
            m_passStart[inner] = savedStart;
            return false;
        }
        case OpLoop:
        case OpLoopLazy:
            return MatchLoop(node, pos);
        default: {
            // Any other opcode must open or close a group. The node stores pos in that group's
            // start or end slot and tries the rest; on failure it puts back the previous value, so
            // backtracking sees the group as an earlier pass left it.
            if (!IsOpen(op) && !IsClose(op))
                throw PatternFault(PatternErrorCode::UnknownOpcode);
            auto& slots = IsOpen(op) ? m_groupStart : m_groupEnd;
            const auto group
                = static_cast<std::size_t>(IsOpen(op) ? op - OpOpenBase : op - OpCloseBase);
            const Position before = slots[group];
            slots[group] = pos;
            if (Match(m_program.Next(node), pos))
                return true;
            slots[group] = before;
            return false;
        }
        }
        node = m_program.Next(node);
    }
}

// A single-node repetition: count how often the node matches in a row, then try the rest after
// each count, most first (or fewest first when lazy), only where a literal that follows fits.
bool ReferenceMatcher::MatchCountingLoop(int node, Position pos)
{
    const int repeated = m_program.Repeated(node);
    const RepeatBounds bounds = m_program.Bounds(node);
    // Negative bounds are read as 0.
    const auto min = static_cast<std::size_t>(std::max(bounds.min, 0));
    const auto max = static_cast<std::size_t>(std::max(bounds.max, 0));
    std::size_t unit = 1;
    std::size_t count = 0;
    // A repeated back-reference advances by the group's length for each count, while
    // single-character nodes keep unit 1. Example: group "ab", subject "ababx" and max 5 give
    // count 2 with unit 2, since only one byte is left after the second copy.
    if (IsBackRef(m_program.Op(repeated))) {
        const auto group = static_cast<std::size_t>(m_program.BackRefGroup(repeated));
        const Position start = m_groupStart[group];
        const Position end = m_groupEnd[group];
        unit = start == nullptr || end == nullptr || end <= start
            ? 0
            : static_cast<std::size_t>(end - start);
        if (start == nullptr || end == nullptr) {
            count = 0;
        } else if (unit == 0) {
            count = std::min(min, max); // an empty group repeats as often as it must
        } else {
            for (Position p = pos; count < max && MatchBackRef(repeated, p);)
                ++count;
        }
    } else {
        // Counts matching bytes without passing textEnd or max.
        while (count < max && pos + count < m_textEnd && MatchesOne(repeated, pos[count]))
            ++count;
    }
    if (count < min)
        return false;

    const int next = m_program.Next(node);
    // When the next node is a plain literal, its first byte is checked before recursing for each
    // count; -1 turns the check off. Example: for x*y on "xxy", count is 2 and n = 2 lands on 'y',
    // so the rest is tried there first.
    const int lookahead = next != 0 && m_program.Op(next) == OpLiteral
        ? static_cast<unsigned char>(m_program.LiteralText(next)[0])
        : -1;
    auto tryCount = [&](std::size_t n) {
        const Position at = pos + n * unit;
        return (lookahead < 0 || *at == lookahead) && Match(next, at);
    };
    // Lazy forms try counts from min upward, greedy forms from count down to min. With min 0 and
    // count 3, greedy tries 3, 2, 1, 0 and lazy tries 0, 1, 2, 3.
    if (IsLazyCountingLoop(m_program.Op(node))) {
        for (std::size_t n = min; n <= count; ++n) {
            if (tryCount(n))
                return true;
        }
        return false;
    }
    // The n == min check comes after the try, so min itself is tried and n never wraps below zero.
    for (std::size_t n = count;; --n) {
        if (tryCount(n))
            return true;
        if (n == min)
            return false;
    }
}

// The loop node of a complex loop: another pass through the body or the way on, in the order its
// greed says; a pass that consumed nothing ends the loop.
bool ReferenceMatcher::MatchLoop(int node, Position pos)
{
    if (m_loopDepth == 0)
        throw PatternFault(PatternErrorCode::LoopWithoutEntry);
    const int depth = m_loopDepth;
    const auto d = static_cast<std::size_t>(depth);
    const RepeatBounds bounds = m_program.Bounds(node);
    int count = m_loopCount[d];
    // A pass is empty when the last one started where the walk now stands. The count then jumps to
    // the minimum: with count 1, min 3 and an empty pass, count becomes 3, so only leave is tried
    // below.
    const bool emptyPass = count > 0 && m_passStart[d] == pos;
    if (emptyPass && count < bounds.min)
        count = bounds.min;
    // Another pass raises this level's count and records where the pass starts; both are restored
    // if the body and everything after it fail.
    auto pass = [&] {
        const int savedCount = m_loopCount[d];
        const Position savedStart = m_passStart[d];
        m_loopCount[d] = count + 1;
        m_passStart[d] = pos;
        if (Match(m_program.LoopBody(node), pos))
            return true;
        m_loopCount[d] = savedCount;
        m_passStart[d] = savedStart;
        return false;
    };
    // Leaving pops the level before the rest runs, so an enclosing loop node sees its own level;
    // the depth comes back on failure.
    auto leave = [&] {
        m_loopDepth = depth - 1;
        if (Match(m_program.Next(node), pos))
            return true;
        m_loopDepth = depth;
        return false;
    };
    // Below the minimum the body must run again. Between minimum and maximum, greedy OpLoop tries
    // another pass first and the lazy form tries the way on first; at the maximum or after an
    // empty pass, only leaving remains.
    if (count < bounds.min)
        return pass();
    if (count < bounds.max && !emptyPass)
        return m_program.Op(node) == OpLoop ? pass() || leave() : leave() || pass();
    return leave();
}

// Tests one byte against a single-character node whose operand bytes follow the node header. The
// lists compare against their three bytes, and OpCharSet is a 256-bit map: 'A' (65) reads bit 1 of
// operand byte 8. Any other node cannot be counted and is a fault.
bool ReferenceMatcher::MatchesOne(int node, unsigned char c) const
{
    const std::uint8_t* operand = m_program.At(node) + kNodeHeader;
    switch (m_program.Op(node)) {
    case OpAnyChar:
        return true;
    case OpLiteral:
        return c == operand[0];
    case OpLiteralCI:
        return c == operand[0] || c == m_caseFlip[operand[0]];
    case OpDigit:
        return c >= '0' && c <= '9';
    case OpNonDigit:
        return c < '0' || c > '9';
    case OpCharList:
        return c == operand[0] || c == operand[1] || c == operand[2];
    case OpNotCharList:
        return c != operand[0] && c != operand[1] && c != operand[2];
    case OpCharSet:
        return (operand[c / 8] & (1u << (c % 8))) != 0;
    default:
        throw PatternFault(PatternErrorCode::RepeatOfComplexNode);
    }
}

// Compares the text at pos with what the group captured and advances pos by its length only on
// success. An unset group never matches, while a span whose end is not after its start counts as
// empty and always matches.
bool ReferenceMatcher::MatchBackRef(int node, Position& pos) const
{
    const auto group = static_cast<std::size_t>(m_program.BackRefGroup(node));
    const Position start = m_groupStart[group];
    const Position end = m_groupEnd[group];
    if (start == nullptr || end == nullptr)
        return false;
    const std::size_t length = end > start ? static_cast<std::size_t>(end - start) : 0;
    // The length check comes before the compare loop, so the loop stays inside textEnd.
    if (length > static_cast<std::size_t>(m_textEnd - pos))
        return false;
    const bool caseless = m_program.Op(node) == OpBackRefCI;
    for (std::size_t i = 0; i < length; ++i) {
        if (pos[i] != start[i] && !(caseless && pos[i] == m_caseFlip[start[i]]))
            return false;
    }
    pos += length;
    return true;
}

// The start of text, or the position just after a single break byte, is a line start. With paired
// breaks, the position after a full head-tail pair is one, but the position between head and tail
// is not, even when the head is a single break; in "a\r\nb" with CR LF paired, only the position
// after \n counts.
bool ReferenceMatcher::AtLineStart(Position pos) const
{
    if (pos == m_textStart)
        return true;
    const unsigned char before = pos[-1];
    if (m_lineBreaks.paired) {
        if (before == m_lineBreaks.tail && pos - 1 != m_textStart && pos[-2] == m_lineBreaks.head)
            return true;
        if (before == m_lineBreaks.head && *pos == m_lineBreaks.tail)
            return false;
    }
    return IsSingleBreak(before);
}

// Mirrors AtLineStart: end of text, the position before a full pair or before a single break byte
// is a line end. The tail of a pair that directly follows its head is not one.
bool ReferenceMatcher::AtLineEnd(Position pos) const
{
    if (pos == m_textEnd)
        return true;
    if (m_lineBreaks.paired) {
        if (*pos == m_lineBreaks.head && pos[1] == m_lineBreaks.tail)
            return true;
        if (*pos == m_lineBreaks.tail && pos > m_textStart && pos[-1] == m_lineBreaks.head)
            return false;
    }
    return IsSingleBreak(*pos);
}

} // namespace quillmere
