/*
 * Runs a compiled pattern program against a subject text by backtracking, guided by a precomputed
 * MatchPlan that supplies each node's successor, counted-run details, first-character sets and
 * shortcut loops. Run walks the nodes one at a time. Every choice it makes and every state it
 * overwrites is pushed onto m_stack as a Frame. On failure, Backtrack pops frames: undo frames
 * restore group bounds, empty-pass guards and loop counters, and the first frame that still holds
 * an untried choice resumes matching there. SetProgram must come before Run, and the code relies
 * on the subject being followed by a NUL byte, which no run table or literal contains.
 */
#include "PatternMatcher.h"

#include "PatternFault.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace quillmere {

namespace {

// Marks "no count fits". No real count can take this value, because counts are bounded by the
// subject length.
constexpr std::size_t kNoCandidate = static_cast<std::size_t>(-1);

// The largest n in [min, hi] whose position start + n * unit holds k (any n when k < 0).
std::size_t GreedyCandidate(
    const unsigned char* start, std::size_t unit, std::size_t hi, std::size_t min, int k)
{
    // k is the byte that must sit where the continuation begins, or negative when nothing is known
    // about it; with no constraint the largest count is taken outright.
    if (k < 0)
        return hi;
    // A repeated empty group leaves every count ending at start, so a single test decides all
    // candidates.
    if (unit == 0)
        return *start == k ? hi : kNoCandidate;
    if (unit == 1) {
        // Searches backward over start[min..hi] inclusive; the found offset from start is n
        // itself. Example: start "aaab", min 0, hi 3, k 'a' finds offset 2, so n is 2.
        const void* found = memrchr(start + min, k, hi - min + 1);
        return found == nullptr
            ? kNoCandidate
            : static_cast<std::size_t>(static_cast<const unsigned char*>(found) - start);
    }
    // Callers guarantee hi >= min, so the downward walk reaches min and stops there.
    for (std::size_t n = hi;; --n) {
        if (start[n * unit] == k)
            return n;
        if (n == min)
            return kNoCandidate;
    }
}

// The smallest n in [lo, hi] whose position holds k (any n when k < 0).
std::size_t LazyCandidate(
    const unsigned char* start, std::size_t unit, std::size_t lo, std::size_t hi, int k)
{
    // The lazy counterpart takes the smallest count outright when the following byte is unknown.
    if (k < 0)
        return lo;
    if (unit == 0)
        return *start == k ? lo : kNoCandidate;
    if (unit == 1) {
        // A forward search over start[lo..hi] inclusive, where each offset equals its count.
        const void* found = std::memchr(start + lo, k, hi - lo + 1);
        return found == nullptr
            ? kNoCandidate
            : static_cast<std::size_t>(static_cast<const unsigned char*>(found) - start);
    }
    // Callers pass lo <= hi; ResumeCountLazy pushes a frame only while a < b, so a + 1 never
    // passes b.
    for (std::size_t n = lo; n <= hi; ++n) {
        if (start[n * unit] == k)
            return n;
    }
    return kNoCandidate;
}

} // namespace

void PatternMatcher::SetProgram(const PatternProgram* program, const MatchPlan* plan)
{
    m_program = program;
    m_plan = plan;
    // One empty-pass slot per guarded OpBack node, all reset to null. Frames from an earlier
    // program refer to other nodes and are dropped.
    m_backPass.assign(plan != nullptr ? static_cast<std::size_t>(plan->backCount) : 0, nullptr);
    m_stack.clear();
}

void PatternMatcher::ClearGroups()
{
    // A null bound marks a group as unset, so back references to it fail until it captures.
    m_groupStart.fill(nullptr);
    m_groupEnd.fill(nullptr);
}

bool PatternMatcher::AtLineStart(Position pos) const
{
    // Line-start test. With a two-byte break pair, the position right after the pair counts as a
    // line start, while the position between its two bytes does not, even when the first byte is
    // also a single break.
    if (pos == m_textStart)
        return true;
    const unsigned char before = pos[-1];
    if (m_lineBreaks.paired) {
        // The pos - 1 != m_textStart test keeps pos[-2] inside the subject.
        if (before == m_lineBreaks.tail && pos - 1 != m_textStart && pos[-2] == m_lineBreaks.head)
            return true;
        if (before == m_lineBreaks.head && *pos == m_lineBreaks.tail)
            return false;
    }
    return m_lineBreaks.singles[before] != 0;
}

bool PatternMatcher::AtLineEnd(Position pos) const
{
    // Mirror of AtLineStart. pos[1] is read only when pos is before the end, so at most it reaches
    // the terminating NUL.
    if (pos == m_textEnd)
        return true;
    const unsigned char c = *pos;
    if (m_lineBreaks.paired) {
        if (c == m_lineBreaks.head && pos[1] == m_lineBreaks.tail)
            return true;
        if (c == m_lineBreaks.tail && pos > m_textStart && pos[-1] == m_lineBreaks.head)
            return false;
    }
    return m_lineBreaks.singles[c] != 0;
}

bool PatternMatcher::MatchBackRef(int node, Position& pos) const
{
    // Matches the captured text of the referenced group at pos and advances pos past it only on
    // success. Unset groups fail, and an inverted or empty capture matches zero bytes.
    const int group = m_program->BackRefGroup(node);
    const Position groupStart = m_groupStart[static_cast<std::size_t>(group)];
    const Position groupEnd = m_groupEnd[static_cast<std::size_t>(group)];
    if (groupStart == nullptr || groupEnd == nullptr)
        return false;
    const std::size_t length
        = groupEnd > groupStart ? static_cast<std::size_t>(groupEnd - groupStart) : 0;
    // The capture must fit in what remains of the subject before any bytes are compared.
    if (length > static_cast<std::size_t>(m_textEnd - pos))
        return false;
    if (m_program->Op(node) == OpBackRef) {
        if (std::memcmp(pos, groupStart, length) != 0)
            return false;
    } else {
        // Case-insensitive form: each subject byte must equal the captured byte or its
        // case-flipped partner from the plan's table.
        const unsigned char* flip = m_plan->caseFlip;
        for (std::size_t i = 0; i < length; ++i) {
            if (pos[i] != groupStart[i] && pos[i] != flip[groupStart[i]])
                return false;
        }
    }
    pos += length;
    return true;
}

std::size_t PatternMatcher::RepeatUnit(int repeated) const
{
    // Bytes consumed by one repetition. Single-character nodes take 1, and a back reference takes
    // the length of its current capture, or 0 when that capture is unset or empty.
    if (!IsBackRef(m_program->Op(repeated)))
        return 1;
    const int group = m_program->BackRefGroup(repeated);
    const Position groupStart = m_groupStart[static_cast<std::size_t>(group)];
    const Position groupEnd = m_groupEnd[static_cast<std::size_t>(group)];
    if (groupStart == nullptr || groupEnd == nullptr || groupEnd <= groupStart)
        return 0;
    return static_cast<std::size_t>(groupEnd - groupStart);
}

std::size_t PatternMatcher::RegRepeat(
    int repeated, std::size_t max, std::size_t min, Position start, std::size_t& unit) const
{
    // Counts how many times a back reference repeats at start, up to max, and reports its
    // per-repetition length through unit.
    if (IsBackRef(m_program->Op(repeated))) {
        const int group = m_program->BackRefGroup(repeated);
        if (m_groupStart[static_cast<std::size_t>(group)] == nullptr
            || m_groupEnd[static_cast<std::size_t>(group)] == nullptr) {
            // With an unset group, the count of 0 fails any run whose min is above zero.
            unit = 0;
            return 0;
        }
        unit = RepeatUnit(repeated);
        if (unit == 0)
            return std::min(min, max); // an empty group repeats as often as it must, no more
        std::size_t count = 0;
        Position p = start;
        // Each repetition must match again from where the previous one ended; q is a scratch copy,
        // so a failed attempt leaves p at the last full match.
        while (count < max) {
            Position q = p;
            if (!MatchBackRef(repeated, q))
                break;
            p = q;
            ++count;
        }
        return count;
    }
    // One-character nodes are counted by CountRun.
    throw PatternFault(PatternErrorCode::RepeatOfComplexNode);
}

std::size_t PatternMatcher::CountRun(const MatchPlan::CountInfo& info, Position start) const
{
    // Length of the run of table members at start, capped at info.max.
    const unsigned char* member = info.table->data();
    Position p = start;
    // When the cap reaches past the subject end, the scan relies on the terminating NUL alone.
    // Otherwise it stops at start + max; for example, max 3 over "aaaa" gives 3.
    if (info.max >= static_cast<std::size_t>(m_textEnd - start)) {
        while (member[*p]) // NUL, which ends the subject, is never a member
            ++p;
    } else {
        const Position stop = start + info.max;
        while (p < stop && member[*p])
            ++p;
    }
    return static_cast<std::size_t>(p - start);
}

bool PatternMatcher::EnterCountingLoop(int node, Position& pos, int& next)
{
    // Enters a counted run: it measures the longest run, then picks the first count to try and
    // pushes a frame for the remaining counts. next receives the node after the run even on
    // failure.
    const MatchPlan::CountInfo& info
        = m_plan->counts[static_cast<std::size_t>(m_plan->countOf[static_cast<std::size_t>(node)])];
    const Position start = pos;
    std::size_t unit = 1;
    std::size_t count = 0;
    if (info.table != nullptr) {
        count = CountRun(info, start);
    } else {
        count = RegRepeat(m_program->Repeated(node), info.max, info.min, start, unit);
    }
    // For the plan's lead node, records where its run ended and whether it hit its cap.
    if (node == m_plan->leadNode) {
        m_leadRunEnd = start + count;
        m_leadRunCapped = count >= info.max;
    }
    next = info.next;
    if (count < info.min)
        return false;
    // Only one count is ever tried here (min for lazy, the whole run for greedy), so no resume
    // frame is needed.
    if (info.firstOnly) {
        pos = start + (info.lazy ? info.min : count) * unit;
        return true;
    }
    const int k = info.lookahead;
    if (info.possessive) {
        // The continuation cannot begin with a member, so only the whole run can lead on.
        const Position at = start + count * unit;
        if (k >= 0 && *at != k)
            return false;
        pos = at;
        return true;
    }
    if (!info.lazy) {
        // Greedy example: pattern a*ab on "aaab" gives count 3 and k 'a', so n is 2. The frame
        // with a = 2 later retries 1, then 0.
        const std::size_t n = GreedyCandidate(start, unit, count, info.min, k);
        if (n == kNoCandidate)
            return false;
        // A frame is pushed only when smaller counts remain, so a resume always has a range from
        // min to a - 1 to search.
        if (n > info.min)
            Push({ CountGreedy, 0, node, start, nullptr, static_cast<std::uint32_t>(n), 0 });
        pos = start + n * unit;
        return true;
    }
    const std::size_t n = LazyCandidate(start, unit, info.min, count, k);
    if (n == kNoCandidate)
        return false;
    // The frame keeps the count just tried in a and the longest run in b, and it is pushed only
    // when larger counts remain.
    if (n < count)
        Push({ CountLazy, 0, node, start, nullptr, static_cast<std::uint32_t>(n),
            static_cast<std::uint32_t>(count) });
    pos = start + n * unit;
    return true;
}

bool PatternMatcher::ResumeCountGreedy(const Frame& frame, Position& pos, int& next)
{
    const MatchPlan::CountInfo& info = m_plan->counts[static_cast<std::size_t>(
        m_plan->countOf[static_cast<std::size_t>(frame.node)])];
    // Undo frames pushed after this frame were popped first, so group bounds, and with them unit,
    // match those at entry.
    const std::size_t unit = RepeatUnit(m_program->Repeated(frame.node));
    next = info.next;
    // Tries the next smaller count that the lookahead allows, and re-pushes itself while counts
    // above min are still untried.
    const std::size_t n = GreedyCandidate(frame.pos, unit, frame.a - 1, info.min, info.lookahead);
    if (n == kNoCandidate)
        return false;
    if (n > info.min) {
        Frame again = frame;
        again.a = static_cast<std::uint32_t>(n);
        Push(again);
    }
    pos = frame.pos + n * unit;
    return true;
}

bool PatternMatcher::ResumeCountLazy(const Frame& frame, Position& pos, int& next)
{
    const MatchPlan::CountInfo& info = m_plan->counts[static_cast<std::size_t>(
        m_plan->countOf[static_cast<std::size_t>(frame.node)])];
    const std::size_t unit = RepeatUnit(m_program->Repeated(frame.node));
    next = info.next;
    // Tries the next larger count up to the run length, and re-pushes itself while counts below b
    // remain.
    const std::size_t n = LazyCandidate(frame.pos, unit, frame.a + 1, frame.b, info.lookahead);
    if (n == kNoCandidate)
        return false;
    if (n < frame.b) {
        Frame again = frame;
        again.a = static_cast<std::uint32_t>(n);
        Push(again);
    }
    pos = frame.pos + n * unit;
    return true;
}

void PatternMatcher::EnterLoopBody(
    int loop, int depth, std::uint32_t count, Position pos, int& next)
{
    const auto d = static_cast<std::size_t>(depth);
    // The LoopBody frame saves this level's iteration start and count, so backtracking out of the
    // body restores them.
    Push({ LoopBody, static_cast<std::uint8_t>(depth), loop, pos, m_loopIterationStart[d], count,
        0 });
    // The counter counts passes already entered, and the iteration start lets the next OpLoop
    // detect a pass that consumed nothing.
    m_loopCounters[d] = static_cast<std::int32_t>(count + 1);
    m_loopIterationStart[d] = pos;
    next = m_program->LoopBody(loop);
}

void PatternMatcher::LeaveLoop(int loop, int depth, Position pos, int& next)
{
    // The LoopLeave frame lets backtracking restore the depth before resuming inside the loop.
    Push({ LoopLeave, static_cast<std::uint8_t>(depth), loop, pos, nullptr, 0, 0 });
    m_loopDepth = depth - 1;
    next = m_plan->next[static_cast<std::size_t>(loop)];
}

int PatternMatcher::FirstViable(int branch, unsigned char c) const
{
    // Walks the chain of OpBranch alternatives from branch and returns the first whose
    // first-character set admits c. A negative set index means no filter. It returns 0 when none
    // fits or when branch is 0.
    for (int b = branch; b != 0 && m_program->Op(b) == OpBranch; b = m_program->Next(b)) {
        const std::int32_t set = m_plan->firstSetOf[static_cast<std::size_t>(b)];
        if (set < 0 || m_plan->firstSets[static_cast<std::size_t>(set)].test(c))
            return b;
    }
    return 0;
}

bool PatternMatcher::PushAlternativeFrom(int branch, Position pos)
{
    // Pushes a resume frame for the next viable alternative after the one being tried; it returns
    // false when no alternative after it can start with the byte at pos.
    const int alternative = FirstViable(branch, *pos);
    if (alternative == 0)
        return false;
    // This alternative cannot fail, so nothing below it will ever be resumed.
    if (m_plan->alwaysSucceeds[static_cast<std::size_t>(alternative)])
        m_stack.clear();
    Push({ BranchAlternative, 0, alternative, pos, nullptr, 0, 0 });
    return true;
}

void PatternMatcher::RunFastLoop(const MatchPlan::FastLoop& loop, Position& pos)
{
    // The way out cannot fail, so nothing pushed before this loop will ever be resumed.
    m_stack.clear();
    // Passes are deterministic: run them without marking groups, then mark those of the last
    // complete pass by running it again.
    Position lastPass = nullptr;
    // Separator form: each pass is the separator byte followed by at least run.min members.
    // Example: separator ',' with min 1 on ",ab,c,;" accepts passes at 0 and 3, stops at the third
    // comma (followed by 0 members), leaves pos there and then re-runs the pass at 3.
    if (loop.separator >= 0) {
        const MatchPlan::CountInfo& run
            = m_plan->counts[static_cast<std::size_t>(loop.separatorRun)];
        const unsigned char* member = run.table->data();
        while (*pos == loop.separator) {
            Position p = pos + 1;
            while (member[*p]) // NUL, which ends the subject, is never a member
                ++p;
            if (static_cast<std::size_t>(p - pos - 1) < run.min)
                break;
            lastPass = pos;
            pos = p;
        }
        if (lastPass != nullptr)
            TryLoopPass(loop, lastPass, true);
        return;
    }
    do {
        Position p = pos;
        // A failed pass works on the copy p, so pos stays at the end of the last complete pass.
        if (!TryLoopPass(loop, p, false))
            break;
        lastPass = pos;
        pos = p;
    } while (loop.again[*pos]);
    if (lastPass != nullptr)
        TryLoopPass(loop, lastPass, true);
}

bool PatternMatcher::TryLoopPass(const MatchPlan::FastLoop& loop, Position& p, bool markGroups)
{
    // Applies the steps of one pass in order, advancing p. On failure p is left partway, so
    // callers pass a copy they can discard.
    for (const MatchPlan::LoopStep& step : loop.steps) {
        switch (step.kind) {
        case MatchPlan::LoopStep::Literal:
            for (const char c : step.text) {
                if (*p != static_cast<unsigned char>(c))
                    return false;
                ++p;
            }
            break;
        case MatchPlan::LoopStep::LiteralCI:
            for (const char c : step.text) {
                const auto u = static_cast<unsigned char>(c);
                if (*p != u && *p != m_plan->caseFlip[u])
                    return false;
                ++p;
            }
            break;
        case MatchPlan::LoopStep::Open:
            if (markGroups)
                m_groupStart[static_cast<std::size_t>(step.value)] = p;
            break;
        case MatchPlan::LoopStep::Close:
            if (markGroups)
                m_groupEnd[static_cast<std::size_t>(step.value)] = p;
            break;
        case MatchPlan::LoopStep::Count: {
            const MatchPlan::CountInfo& info = m_plan->counts[static_cast<std::size_t>(step.value)];
            const Position start = p;
            const std::size_t count = CountRun(info, start);
            p = start + count;
            // Counted runs in a pass take a single count, either min or the whole run for
            // firstOnly, or else the whole run, which the lookahead byte must then follow.
            if (count < info.min)
                return false;
            if (info.firstOnly)
                p = start + (info.lazy ? info.min : count);
            else if (info.lookahead >= 0 && *p != info.lookahead)
                return false;
            break;
        }
        }
    }
    return true;
}

bool PatternMatcher::Run(int node, Position pos)
{
    // Main dispatch loop. Each case either falls through to the plan's successor at the bottom or
    // jumps to fail. The cases that continue set node themselves.
    m_stack.clear();
    const PatternProgram& program = *m_program;
    const std::uint8_t* code = program.code.data();
    const unsigned char* flip = m_plan->caseFlip;
    for (;;) {
        // Node 0 ends a chain, and only OpEnd may stop execution.
        if (node == 0)
            throw PatternFault(PatternErrorCode::ChainWithoutEnd);
        const std::uint8_t op = code[node];
        const std::uint8_t* operand = code + node + kNodeHeader;
        switch (op) {
        case OpEnd:
            // The match end is kept for the caller; group bounds stay as they were left.
            m_scanEnd = pos;
            return true;
        case OpTextStart:
            if (pos != m_textStart)
                goto fail;
            break;
        case OpTextEnd:
            if (pos != m_textEnd)
                goto fail;
            break;
        case OpLineStart:
            if (!AtLineStart(pos))
                goto fail;
            break;
        case OpLineEnd:
            if (!AtLineEnd(pos))
                goto fail;
            break;
        case OpAnyChar:
            if (pos == m_textEnd)
                goto fail;
            ++pos;
            break;
        case OpAnyButLineBreak:
            // Also fails between the two bytes of a paired break, so such a break is never split.
            if (pos == m_textEnd || m_lineBreaks.singles[*pos]
                || (m_lineBreaks.paired && *pos == m_lineBreaks.head
                    && pos[1] == m_lineBreaks.tail))
                goto fail;
            ++pos;
            break;
        case OpDigit:
            if (pos == m_textEnd || *pos < '0' || *pos > '9')
                goto fail;
            ++pos;
            break;
        case OpNonDigit:
            if (pos == m_textEnd || (*pos >= '0' && *pos <= '9'))
                goto fail;
            ++pos;
            break;
        case OpLiteral:
            // The subject ends in NUL and literal characters never are, so the end stops it.
            for (const std::uint8_t* c = operand; *c != 0; ++c, ++pos) {
                if (*pos != *c)
                    goto fail;
            }
            break;
        case OpLiteralCI:
            for (const std::uint8_t* c = operand; *c != 0; ++c, ++pos) {
                if (*pos != *c && *pos != flip[*c])
                    goto fail;
            }
            break;
        case OpCharList:
            if (pos == m_textEnd || !CharListOperandHas(operand, *pos))
                goto fail;
            ++pos;
            break;
        case OpNotCharList:
            if (pos == m_textEnd || CharListOperandHas(operand, *pos))
                goto fail;
            ++pos;
            break;
        case OpCharSet:
            if (pos == m_textEnd || !CharSetOperandHas(operand, *pos))
                goto fail;
            ++pos;
            break;
        case OpBackRef:
        case OpBackRefCI:
            if (!MatchBackRef(node, pos))
                goto fail;
            break;
        case OpBack: {
            // A loop pass that consumed nothing would repeat itself forever; it fails instead.
            if (!m_plan->backNeedsGuard[static_cast<std::size_t>(node)])
                break;
            const auto slot
                = static_cast<std::size_t>(m_plan->backIndex[static_cast<std::size_t>(node)]);
            if (m_backPass[slot] == pos)
                goto fail;
            // The previous value is saved so backtracking past this point restores the guard for
            // this slot.
            Push({ RestoreBackPass, 0, node, m_backPass[slot], nullptr,
                static_cast<std::uint32_t>(slot), 0 });
            m_backPass[slot] = pos;
            break;
        }
        case OpNothing:
        case OpComment:
            break;
        case OpBranch: {
            // A lone alternative is entered directly, with no resume frame.
            if (!program.HasAlternatives(node)) {
                node = program.Operand(node);
                continue;
            }
            const int first = FirstViable(node, *pos);
            if (first == 0)
                goto fail;
            const std::int32_t fast = m_plan->fastLoopOf[static_cast<std::size_t>(node)];
            // The shortcut loop applies only when the chain's own first alternative is viable; its
            // passes replace ordinary node-by-node execution, and matching resumes at loop.exit.
            if (first == node && fast >= 0) {
                const MatchPlan::FastLoop& loop = m_plan->fastLoops[static_cast<std::size_t>(fast)];
                RunFastLoop(loop, pos);
                node = loop.exit;
                continue;
            }
            // The resume frame is pushed before the chosen alternative runs, so failure inside it
            // comes back to the next viable one.
            PushAlternativeFrom(program.Next(first), pos);
            node = program.Operand(first);
            continue;
        }
        case OpStar:
        case OpPlus:
        case OpBraces:
        case OpStarLazy:
        case OpPlusLazy:
        case OpBracesLazy: {
            int next = 0;
            if (!EnterCountingLoop(node, pos, next))
                goto fail;
            node = next;
            continue;
        }
        case OpLoopEntry: {
            // Each nesting level uses its own counter and iteration-start slot, bounded by
            // kMaxLoopDepth.
            if (m_loopDepth >= kMaxLoopDepth)
                throw PatternFault(PatternErrorCode::LoopStackExceeded);
            const auto inner = static_cast<std::size_t>(m_loopDepth + 1);
            // The inner level's slots may hold an enclosing pass's state, so they are saved in the
            // frame before being reset for this loop.
            Push({ LoopEntryExit, static_cast<std::uint8_t>(m_loopDepth), node, pos,
                m_loopIterationStart[inner], static_cast<std::uint32_t>(m_loopCounters[inner]),
                0 });
            m_loopDepth += 1;
            m_loopCounters[inner] = 0;
            m_loopIterationStart[inner] = nullptr;
            break;
        }
        case OpLoop:
        case OpLoopLazy: {
            if (m_loopDepth == 0)
                throw PatternFault(PatternErrorCode::LoopWithoutEntry);
            const int depth = m_loopDepth;
            const auto d = static_cast<std::size_t>(depth);
            std::int32_t count = m_loopCounters[d];
            const auto [min, max] = program.Bounds(node);
            // A pass that consumed nothing would be repeated identically: the remaining
            // required passes count as done and no further optional pass is tried.
            const bool emptyPass = count > 0 && m_loopIterationStart[d] == pos;
            // With min 3, an empty second pass makes count 3, so the loop exits instead of
            // repeating the same pass.
            if (emptyPass && count < min)
                count = min;
            int next = 0;
            if (count < min) {
                EnterLoopBody(node, depth, static_cast<std::uint32_t>(count), pos, next);
            } else if (count < max && !emptyPass) {
                // Greedy loops try another pass first and push a frame that exits at this
                // position. Lazy loops exit first and push a frame that enters the body with the
                // same count.
                if (op == OpLoop) {
                    Push({ LoopGreedyExit, static_cast<std::uint8_t>(depth), node, pos,
                        m_loopIterationStart[d], static_cast<std::uint32_t>(count), 0 });
                    m_loopCounters[d] = count + 1;
                    m_loopIterationStart[d] = pos;
                    next = program.LoopBody(node);
                } else {
                    Push({ LoopLazyBody, static_cast<std::uint8_t>(depth), node, pos, nullptr,
                        static_cast<std::uint32_t>(count), 0 });
                    m_loopDepth = depth - 1;
                    next = m_plan->next[static_cast<std::size_t>(node)];
                }
            } else {
                LeaveLoop(node, depth, pos, next);
            }
            node = next;
            continue;
        }
        default:
            if (IsOpen(op)) {
                const auto group = static_cast<std::size_t>(GroupOfOpen(op));
                // Only a changed bound is overwritten and saved, which keeps repeated passes over
                // the same position from growing the stack.
                if (m_groupStart[group] != pos) {
                    Push({ RestoreGroupStart, static_cast<std::uint8_t>(group), node,
                        m_groupStart[group], nullptr, 0, 0 });
                    m_groupStart[group] = pos;
                }
                break;
            }
            if (IsClose(op)) {
                const auto group = static_cast<std::size_t>(GroupOfClose(op));
                if (m_groupEnd[group] != pos) {
                    Push({ RestoreGroupEnd, static_cast<std::uint8_t>(group), node,
                        m_groupEnd[group], nullptr, 0, 0 });
                    m_groupEnd[group] = pos;
                }
                break;
            }
            throw PatternFault(PatternErrorCode::UnknownOpcode);
        }
        // Successful single-step nodes move to the plan's precomputed successor.
        node = m_plan->next[static_cast<std::size_t>(node)];
        continue;
    fail:
        // Backtrack sets node and pos to the resumed choice; when the stack is empty, the whole
        // attempt fails.
        if (!Backtrack(node, pos))
            return false;
    }
}

bool PatternMatcher::Backtrack(int& node, Position& pos)
{
    // Undo frames are applied and popping continues. Choice frames resume and return true, unless
    // a counted run has no count left, in which case popping goes on.
    while (!m_stack.empty()) {
        const Frame frame = m_stack.back();
        m_stack.pop_back();
        const auto slot = static_cast<std::size_t>(frame.slot);
        switch (frame.kind) {
        case RestoreGroupStart:
            m_groupStart[slot] = frame.pos;
            break;
        case RestoreGroupEnd:
            m_groupEnd[slot] = frame.pos;
            break;
        case RestoreBackPass:
            m_backPass[frame.a] = frame.pos;
            break;
        case BranchAlternative:
            pos = frame.pos;
            PushAlternativeFrom(m_program->Next(frame.node), pos);
            node = m_program->Operand(frame.node);
            return true;
        case CountGreedy:
            if (ResumeCountGreedy(frame, pos, node))
                return true;
            break;
        case CountLazy:
            if (ResumeCountLazy(frame, pos, node))
                return true;
            break;
        case LoopEntryExit:
            // slot holds the enclosing depth, and the entered loop's saved slots are at slot + 1.
            m_loopDepth = frame.slot;
            m_loopCounters[slot + 1] = static_cast<std::int32_t>(frame.a);
            m_loopIterationStart[slot + 1] = frame.pos2;
            break;
        case LoopBody:
            m_loopDepth = frame.slot;
            m_loopCounters[slot] = static_cast<std::int32_t>(frame.a);
            m_loopIterationStart[slot] = frame.pos2;
            break;
        case LoopGreedyExit:
            // The pass begun at frame.pos failed, so the count and iteration start are restored
            // and the loop is left at that position.
            m_loopDepth = frame.slot;
            m_loopCounters[slot] = static_cast<std::int32_t>(frame.a);
            m_loopIterationStart[slot] = frame.pos2;
            pos = frame.pos;
            LeaveLoop(frame.node, frame.slot, pos, node);
            return true;
        case LoopLeave:
            m_loopDepth = frame.slot;
            break;
        case LoopLazyBody:
            // A lazy loop that was exited now takes one more pass, starting from the saved
            // position and count.
            m_loopDepth = frame.slot;
            pos = frame.pos;
            EnterLoopBody(frame.node, frame.slot, frame.a, pos, node);
            return true;
        }
    }
    return false;
}

} // namespace quillmere
