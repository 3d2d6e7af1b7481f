#pragma once

#include "PatternProgram.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

using MembershipTable = std::array<std::uint8_t, 256>;

// Facts about a program that let the matcher skip work that cannot change the outcome, worked out
// once per compile. Every shortcut here is exact: it removes only attempts and alternatives that
// are bound to fail, so the matches are those of the plain backtracking walk.
//  - A counting loop over one character class whose continuation cannot begin with a class
//    member can only succeed with the longest run: it keeps no backtracking entry.
//  - An alternative whose first character cannot be the current one is not tried.
//  - An alternative that leads straight to the end of the pattern always succeeds, so nothing
//    pushed before it will ever be needed again; a counting loop whose continuation is of that
//    kind takes its first count and keeps no entry either.
//  - A group loop whose body is a fixed chain runs its passes in a tight loop (below).
//  - When every attempt begins with a greedy or lazy run of one class (and no back-reference
//    exists), an attempt at p that failed after its run reached q means every start in (p, q]
//    fails too; and when that run must be followed by a literal character outside the class,
//    candidates are found by searching that character and stepping back over the run, after
//    checking that the fixed steps following the character fit there.
// Cost: building is linear in the program size times a small walk budget per node.
struct MatchPlan {
    MatchPlan() = default;
    MatchPlan(MatchPlan&&) = default; // keeps the addresses of the tables the loops point to
    MatchPlan(const MatchPlan&) = delete;
    MatchPlan& operator=(const MatchPlan&) = delete;

    std::vector<std::int32_t> next; // per node offset: next node with no-op nodes passed over
    std::vector<std::int32_t> tableOf; // per node offset: index into `tables`, -1 = none
    std::vector<MembershipTable> tables; // one-character nodes repeated by counting loops
    std::vector<std::uint8_t> possessive; // per counting-loop node
    std::vector<std::uint8_t> firstCandidateOnly; // per counting-loop node: continuation can't fail
    // Everything a counting loop needs, decoded once.
    struct CountInfo {
        std::size_t min = 0;
        std::size_t max = 0;
        const MembershipTable* table = nullptr; // none for back-references
        int next = 0; // continuation, no-op nodes passed over
        int lookahead = -1; // first character of a literal right after the loop
        bool lazy = false;
        bool possessive = false; // only the whole run can lead on
        bool firstOnly = false; // the first count tried is the match
    };
    std::vector<CountInfo> counts;
    std::vector<std::int32_t> countOf; // per counting-loop node: index into `counts`
    // A group loop whose body is a fixed chain of literals, group marks and single-class runs
    // that cannot be taken back, and whose way out cannot fail: its passes run in one tight loop
    // until a pass fails or the next one cannot start, then the way out is taken.
    struct LoopStep {
        enum Kind : std::uint8_t { Literal, LiteralCI, Count, Open, Close } kind;
        std::int32_t value; // Count: index into `counts`; Open, Close: group number
        std::string text; // Literal, LiteralCI
    };
    struct FastLoop {
        std::vector<LoopStep> steps;
        int exit = 0; // where the way out leads, no-op nodes passed over
        MembershipTable again {}; // characters another pass can start with
        // The common body "one literal character, then a run of one class taken whole"
        // (`(\.[a-z]+)+`) gets a loop of its own: the character, or -1 when the body differs.
        int separator = -1;
        std::int32_t separatorRun = -1; // index into `counts`
    };
    std::vector<FastLoop> fastLoops;
    std::vector<std::int32_t> fastLoopOf; // per branch node: index into `fastLoops`, -1 = none
    std::vector<std::int32_t> firstSetOf; // per branch node: index into `firstSets`, -1 = any
    std::vector<CharSet> firstSets;
    std::vector<std::uint8_t> alwaysSucceeds; // per branch node: its alternative cannot fail
    std::vector<std::int32_t> backIndex; // per OpBack node: slot of its last-pass position
    std::vector<std::uint8_t>
        backNeedsGuard; // per OpBack node: a pass through its loop may be empty
    int backCount = 0;

    int leadNode = 0; // counting loop every attempt starts with, 0 = none
    std::int32_t leadMin = 0;
    std::int32_t leadMax = 0;
    int leadLiteral = -1; // literal character that must follow the lead run, outside its class

    // Necessary conditions at a found lead literal: literals and runs of one class (a run that
    // is `maximal` can only end where its class ends), then the first character of what follows.
    struct PrefixStep {
        const MembershipTable* run = nullptr; // a run of this class, or else one literal character
        std::uint8_t character = 0;
        bool maximal = false;
        bool mayHoldLiteral = false; // can read the lead literal's character (not counting itself)
        std::size_t min = 0;
        std::size_t max = 0;
    };
    std::vector<PrefixStep> leadPrefix;
    bool leadPrefixRunThenCharacter = false; // it starts with a whole run, then a literal character
    bool leadFollowChecked = false;
    MembershipTable leadFollow {};

    MembershipTable startTable {}; // the start set, without NUL
    const unsigned char* caseFlip = nullptr; // 256 entries

    const MembershipTable* TableOf(int node) const
    {
        const std::int32_t index = tableOf[static_cast<std::size_t>(node)];
        return index < 0 ? nullptr : &tables[static_cast<std::size_t>(index)];
    }
};

// With `shortcuts` false the plan leaves the matcher to the plain walk (for cross-checks in tests):
// no pruning, no skipping, no tight loops, every loop pass guarded.
MatchPlan BuildMatchPlan(
    const PatternProgram& program, const unsigned char* caseFlip, bool shortcuts = true);

} // namespace quillmere
