#pragma once

#include "PatternMatcher.h"
#include "PatternProgram.h"

#include <array>
#include <cstddef>
#include <map>

namespace quillmere {

// A second matcher for the same node programs, for checking the engine's matcher: the plain
// recursive backtracking walk, node by node, with none of the engine's shortcuts (no match plan,
// no pruned alternatives, no runs taken whole, no tight loops, no skipped starts, no explicit
// stack). It searches every position the start data allows, tries alternatives in order, counts
// single-character repetitions and backs off one at a time (trying the rest only where a literal
// that follows fits), and keeps the engine's documented decisions: a loop pass through a branch
// loop that consumed nothing fails, an empty pass of a counted loop ends it, and a repeated
// back-reference to an empty group counts its minimum. Small subjects only: recursion follows
// every choice.
class ReferenceMatcher {
public:
    using Position = const unsigned char*;

    ReferenceMatcher(const PatternProgram& program, const LineBreakSettings& lineBreaks,
        const unsigned char* caseFlip)
        : m_program(program)
        , m_lineBreaks(lineBreaks)
        , m_caseFlip(caseFlip)
    {
    }

    // Searches [textStart, textEnd) from textStart + from, as PatternMatcher::Search does.
    bool Search(Position textStart, Position textEnd, std::size_t from);
    Position GroupStart(int n) const { return m_groupStart[static_cast<std::size_t>(n)]; }
    Position GroupEnd(int n) const { return m_groupEnd[static_cast<std::size_t>(n)]; }

private:
    bool TryAt(Position p);
    bool Match(int node, Position pos);
    bool MatchCountingLoop(int node, Position pos);
    bool MatchLoop(int node, Position pos);
    bool MatchesOne(int node, unsigned char c) const;
    bool MatchBackRef(int node, Position& pos) const;
    bool AtLineStart(Position pos) const;
    bool AtLineEnd(Position pos) const;
    bool IsSingleBreak(unsigned char c) const { return m_lineBreaks.singles[c] != 0; }

    const PatternProgram& m_program;
    LineBreakSettings m_lineBreaks;
    const unsigned char* m_caseFlip;

    Position m_textStart = nullptr;
    Position m_textEnd = nullptr;
    Position m_matchEnd = nullptr;
    std::array<Position, kGroupSlots> m_groupStart {};
    std::array<Position, kGroupSlots> m_groupEnd {};
    std::array<int, kMaxLoopDepth + 1> m_loopCount {};
    std::array<Position, kMaxLoopDepth + 1> m_passStart {};
    int m_loopDepth = 0;
    std::map<int, Position> m_lastPass; // per OpBack node: where the walk last passed it
};

} // namespace quillmere
