#pragma once

#include "PatternMatchPlan.h"
#include "PatternProgram.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillmere {

struct LineBreakSettings {
    MembershipTable singles {}; // characters that end a line on their own
    bool paired = false; // a two-character separator is in force
    unsigned char head = 0;
    unsigned char tail = 0;
};

// Runs a node program over a subject: the leftmost position where it matches, with the span of
// the whole match and of each group. The walk is a backtracking interpreter whose choice points
// live on a heap stack of frames (each frame is either an alternative still to try or a value to
// put back when the walk backs out), so the depth of a match is bounded by memory, not by the
// call stack. Memory: at most a few frames per character of the subject for patterns with
// repeated groups; none per repetition of a single-character node. Time: linear for patterns
// without nested choices; a plain backtracker's worst case otherwise.
class PatternMatcher {
public:
    using Position = const unsigned char*;

    void SetProgram(const PatternProgram* program, const MatchPlan* plan);
    void SetLineBreaks(const LineBreakSettings& lineBreaks) { m_lineBreaks = lineBreaks; }

    // Searches the subject [textStart, textEnd) from textStart + from. *textEnd must be NUL.
    // Returns true on a match; a search that made at least one attempt and failed leaves every
    // group none, a search that failed before any attempt leaves the groups as they were.
    // Throws PatternFault for a corrupt program or more than ten nested complex loops.
    bool Search(Position textStart, Position textEnd, std::size_t from);

    Position GroupStart(int n) const { return m_groupStart[static_cast<std::size_t>(n)]; }
    Position GroupEnd(int n) const { return m_groupEnd[static_cast<std::size_t>(n)]; }
    void ClearGroups();

private:
    enum FrameKind : std::uint8_t {
        RestoreGroupStart,
        RestoreGroupEnd,
        RestoreBackPass,
        BranchAlternative,
        CountGreedy,
        CountLazy,
        LoopEntryExit,
        LoopBody,
        LoopGreedyExit,
        LoopLeave,
        LoopLazyBody,
    };
    struct Frame {
        FrameKind kind;
        std::uint8_t slot;
        std::int32_t node;
        Position pos;
        Position pos2;
        std::uint32_t a;
        std::uint32_t b;
    };

    bool SearchFromLiteral(Position s, bool literalIsRequired);
    bool ScanStartSet(Position s);
    bool AnyStartCharFrom(Position s) const;
    // Whether the fixed steps after a found lead literal fit; `noLiteralBefore` is moved past
    // what they read that cannot hold the literal, where the search for the next one may resume.
    bool LeadPrefixFits(Position literal, Position& noLiteralBefore) const;
    bool TryAt(Position p);
    bool Run(int node, Position pos);
    bool Backtrack(int& node, Position& pos);

    // Counting loops.
    std::size_t RegRepeat(
        int repeated, std::size_t max, std::size_t min, Position start, std::size_t& unit) const;
    std::size_t RepeatUnit(int repeated) const;
    std::size_t CountRun(const MatchPlan::CountInfo& info, Position start) const;
    bool EnterCountingLoop(int node, Position& pos, int& next);
    bool ResumeCountGreedy(const Frame& frame, Position& pos, int& next);
    bool ResumeCountLazy(const Frame& frame, Position& pos, int& next);

    // Complex loops.
    void EnterLoopBody(int loop, int depth, std::uint32_t count, Position pos, int& next);
    void LeaveLoop(int loop, int depth, Position pos, int& next);

    bool PushAlternativeFrom(int branch, Position pos);
    void RunFastLoop(const MatchPlan::FastLoop& loop, Position& pos);
    bool TryLoopPass(const MatchPlan::FastLoop& loop, Position& p, bool markGroups);
    int FirstViable(int branch, unsigned char c) const;
    bool AtLineStart(Position pos) const;
    bool AtLineEnd(Position pos) const;
    bool MatchBackRef(int node, Position& pos) const;
    void Push(const Frame& frame) { m_stack.push_back(frame); }

    const PatternProgram* m_program = nullptr;
    const MatchPlan* m_plan = nullptr;
    LineBreakSettings m_lineBreaks;

    Position m_textStart = nullptr;
    Position m_textEnd = nullptr;
    Position m_scanEnd = nullptr; // where the last successful walk stopped
    std::array<Position, kGroupSlots> m_groupStart {};
    std::array<Position, kGroupSlots> m_groupEnd {};
    std::array<std::int32_t, kMaxLoopDepth + 1> m_loopCounters {};
    std::array<Position, kMaxLoopDepth + 1> m_loopIterationStart {};
    int m_loopDepth = 0;
    std::vector<Position> m_backPass; // per OpBack: where the walk last passed it
    std::vector<Frame> m_stack;
    bool m_attempted = false;
    Position m_leadRunEnd = nullptr; // where the lead run of the current attempt stopped
    bool m_leadRunCapped = false; // it stopped at its maximum, not at a non-member
};

} // namespace quillmere
