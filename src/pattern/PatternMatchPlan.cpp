/*
 * Builds, from a compiled program, the side tables that let the matcher skip work; each per-node
 * table is indexed by the node's byte offset. BuildMatchPlan walks the nodes once to bound the
 * first characters of each branch, to test whether branches and loop continuations reach the end
 * without failing, and to number back nodes and decide whether they need a guard. Counting loops
 * over one-character nodes get membership tables, and such a loop is marked possessive when
 * nothing it accepts can start what follows. A pattern that opens with such a loop followed by a
 * literal the loop cannot read also gets a lead prefix. Next links, count records, fast loops and
 * the start table are then built from these marks; with shortcuts off, the optional marks are
 * first reset to neutral values.
 */
#include "PatternMatchPlan.h"

#include <algorithm>

namespace quillmere {

namespace {

// What BoundFirstChars found: a superset of the characters a match from a node can consume
// first, or `any`. Unlike the start set (BuildStartCharSet, which decides where a search tries
// the pattern at all) this errs only towards more characters, so it can prove an alternative or
// a continuation hopeless without changing what a search finds.
struct FirstCharBound {
    CharSet set;
    // When any is set the set is not consulted: Has answers true for every character.
    bool any = false;
    bool Has(unsigned char c) const { return any || set.test(c); }
};

// The most nodes one walk visits before it gives up with its cautious answer: any for
// BoundFirstChars, true for ReachesWithoutConsuming.
constexpr int kWalkBudget = 512;

// The membership table of a node that reads one character; NUL, the end of the subject, is never
// a member.
MembershipTable OneCharacterTable(
    const PatternProgram& program, int node, const unsigned char* caseFlip)
{
    // Entry 0 stays 0, because the table is value-initialised and the loop starts at 1.
    const CharSet members = program.FirstCharacterSet(node, caseFlip);
    MembershipTable table {};
    for (int c = 1; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = members.test(static_cast<std::size_t>(c)) ? 1 : 0;
    return table;
}

// Nodes that start by reading one character whose possible values FirstCharacterSet gives as a
// set; for a literal only its first character is taken.
bool IsOneCharacterNode(std::uint8_t op)
{
    switch (op) {
    case OpAnyChar:
    case OpLiteral:
    case OpLiteralCI:
    case OpDigit:
    case OpNonDigit:
    case OpCharList:
    case OpNotCharList:
    case OpCharSet:
        return true;
    default:
        return false;
    }
}

// Marks the nodes one walk has visited; a new walk takes a new generation instead of
// clearing the marks, so many short walks over a large program stay cheap.
struct WalkMarks {
    std::vector<std::uint32_t> marks;
    std::uint32_t generation = 0;
};

// The characters a match starting at `first` can consume first, as a bound: `any` when it might
// consume nothing at all (the end of the pattern or a back-reference is reachable) or the walk
// ran out of budget. Loops are walked into and past whatever their minimum, so the bound holds
// for every way through them.
FirstCharBound BoundFirstChars(
    const PatternProgram& program, int first, const unsigned char* caseFlip, WalkMarks& walk)
{
    FirstCharBound result;
    std::vector<int> pending { first };
    // Bumping the generation makes every earlier mark stale at once. The marks vector must already
    // span the program, as BuildMatchPlan sizes it.
    const std::uint32_t generation = ++walk.generation;
    int budget = kWalkBudget;
    auto visit = [&](int node) {
        std::uint32_t& mark = walk.marks[static_cast<std::size_t>(node)];
        if (mark == generation)
            return false;
        mark = generation;
        return true;
    };
    while (!pending.empty()) {
        int node = pending.back();
        pending.pop_back();
        // A node already visited in this walk ends the path, because its contribution is already
        // in the set.
        while (node != 0 && visit(node)) {
            if (--budget < 0) {
                result.any = true;
                return result;
            }
            const std::uint8_t op = program.Op(node);
            int next = 0;
            if (IsOneCharacterNode(op)) {
                CharSet members = program.FirstCharacterSet(node, caseFlip);
                members.reset(0); // the end of the subject
                result.set |= members;
                // A literal with text stops the path here, since only its first character can be
                // read first.
                if (IsLiteral(op) && program.LiteralText(node)[0] == '\0')
                    next = program.Next(node); // the empty literal of `\x00` reads nothing
            } else if (IsZeroWidthStep(op)) {
                next = program.Next(node);
                // A zero-width step with no successor means a match may consume nothing, so the
                // bound becomes any.
                if (next == 0)
                    result.any = true;
            } else {
                switch (op) {
                case OpAnyButLineBreak:
                    // Every character joins the set, which is wider than the node accepts but
                    // still a superset; next stays 0 and the path ends.
                    result.set.set();
                    break;
                case OpBranch:
                    // Each alternative's operand is queued, following the chain of branch nodes
                    // through Next; this path then ends, and the queue carries on.
                    for (int b = node; b != 0 && program.Op(b) == OpBranch; b = program.Next(b))
                        pending.push_back(program.Operand(b));
                    break;
                case OpStar:
                case OpStarLazy:
                case OpPlus:
                case OpPlusLazy:
                case OpBraces:
                case OpBracesLazy:
                    // E.g. for a+b both a and b join the set, even though a+ must read an a first.
                    pending.push_back(program.Repeated(node));
                    next = program.Next(node);
                    break;
                case OpLoop:
                case OpLoopLazy:
                    pending.push_back(program.LoopBody(node));
                    next = program.Next(node);
                    break;
                default:
                    if (IsOpen(op) || IsClose(op)) {
                        next = program.Next(node);
                        break;
                    }
                    result.any = true; // the end, a back-reference, or something unknown
                    return result;
                }
            }
            node = next;
        }
    }
    return result;
}

// True when the path from `node` cannot fail: it reaches the end of the pattern through nodes
// that succeed without reading the subject, or through a choice one of whose ways does.
bool LeadsToEnd(const PatternProgram& program, int node, int depth = 4)
{
    // At most 64 steps along a chain, and depth limits nested choices; running out gives false,
    // the answer that turns no shortcut on.
    for (int steps = 0; node != 0 && steps < 64; ++steps) {
        const std::uint8_t op = program.Op(node);
        if (op == OpEnd)
            return true;
        if (op == OpBranch) {
            // A branch with a single way is followed into its operand like a plain step.
            if (!program.HasAlternatives(node)) {
                node = program.Operand(node);
                continue;
            }
            if (depth == 0)
                return false;
            for (int b = node; b != 0 && program.Op(b) == OpBranch; b = program.Next(b)) {
                if (LeadsToEnd(program, program.Operand(b), depth - 1))
                    return true;
            }
            return false;
        }
        // Only no-op, comment and group nodes pass; anything else, such as a literal or an anchor,
        // might fail.
        if (op != OpNothing && op != OpComment && !IsOpen(op) && !IsClose(op))
            return false;
        node = program.Next(node);
    }
    return false;
}

// True when the walk can come back to `target` from `from` without consuming a character, so a
// loop pass through it may be empty. Errs towards true.
bool ReachesWithoutConsuming(const PatternProgram& program, int from, int target, WalkMarks& walk)
{
    std::vector<int> pending { from };
    const std::uint32_t generation = ++walk.generation;
    int budget = kWalkBudget;
    while (!pending.empty()) {
        int node = pending.back();
        pending.pop_back();
        while (node != 0) {
            // Reaching the target counts even on the first node, so from equal to target answers
            // true at once.
            if (node == target)
                return true;
            std::uint32_t& mark = walk.marks[static_cast<std::size_t>(node)];
            if (mark == generation)
                break;
            mark = generation;
            // Out of budget, true is the cautious answer: the back node keeps its guard.
            if (--budget < 0)
                return true;
            const std::uint8_t op = program.Op(node);
            if (IsZeroWidthStep(op) || IsBackRef(op)) {
                node = program.Next(node);
            } else if (IsLiteral(op)) {
                // An empty literal, the one \x00 compiles to, reads nothing; any other literal
                // consumes.
                node = program.LiteralText(node)[0] == '\0' ? program.Next(node) : 0;
            } else if (op == OpBranch) {
                for (int b = node; b != 0 && program.Op(b) == OpBranch; b = program.Next(b))
                    pending.push_back(program.Operand(b));
                node = 0;
            } else if (IsCountingLoop(op)) {
                // A counting loop may be passed empty when its minimum is 0, or when its repeated
                // node is not a one-character node.
                const bool mayBeEmpty = program.Bounds(node).min == 0
                    || !IsOneCharacterNode(program.Op(program.Repeated(node)));
                node = mayBeEmpty ? program.Next(node) : 0;
            } else if (IsComplexLoop(op)) {
                // A complex loop's body is queued, and the walk also passes the loop as though it
                // ran zero times.
                pending.push_back(program.LoopBody(node));
                node = program.Next(node);
            } else {
                node = 0; // consumes a character, or ends the pattern
            }
        }
    }
    return false;
}

// What must hold at a found lead literal for an attempt to have a chance: the literals and
// single-class runs that follow it, as far as they are fixed, then the first character of the rest.
void BuildLeadPrefix(const PatternProgram& program, int node, const unsigned char* caseFlip,
    WalkMarks& walk, MatchPlan& plan)
{
    // At most 32 nodes. Each literal adds one step per character; mayHoldLiteral is true when a
    // character equals the lead literal, except on the very first step, which is the lead literal
    // itself.
    for (int steps = 0; node != 0 && steps < 32; ++steps) {
        const std::uint8_t op = program.Op(node);
        if (op == OpLiteral) {
            for (const char* c = program.LiteralText(node); *c != '\0'; ++c) {
                MatchPlan::PrefixStep step;
                step.character = static_cast<std::uint8_t>(*c);
                step.mayHoldLiteral
                    = !plan.leadPrefix.empty() && step.character == plan.leadLiteral;
                plan.leadPrefix.push_back(step);
            }
            node = program.Next(node);
        } else if (IsZeroWidthStep(op) && op != OpBack && op != OpLoopEntry) {
            node = program.Next(node); // anchors only narrow further; groups record nothing here
        } else if (op == OpBranch && !program.HasAlternatives(node)) {
            node = program.Operand(node);
        } else if (IsCountingLoop(op) && plan.TableOf(program.Repeated(node)) != nullptr) {
            const RepeatBounds bounds = program.Bounds(node);
            const auto min = static_cast<std::size_t>(std::max(bounds.min, 0));
            const auto max = static_cast<std::size_t>(std::max(bounds.max, 0));
            // A possessive run never gives characters back, so its end is fixed and the prefix can
            // go on past it.
            const bool maximal = plan.possessive[static_cast<std::size_t>(node)] != 0;
            MatchPlan::PrefixStep step;
            step.run = plan.TableOf(program.Repeated(node));
            step.maximal = maximal;
            // Records whether the run's table accepts the lead literal.
            step.mayHoldLiteral = (*step.run)[static_cast<std::size_t>(plan.leadLiteral)] != 0;
            step.min = min;
            step.max = max;
            plan.leadPrefix.push_back(step);
            if (!maximal)
                return; // where this run ends is open
            node = program.Next(node);
        } else {
            // Any other node ends the prefix. When its first characters can be bounded, they are
            // stored in leadFollow as a table, entry 0 staying out.
            const FirstCharBound follow = BoundFirstChars(program, node, caseFlip, walk);
            if (!follow.any) {
                plan.leadFollowChecked = true;
                for (int c = 1; c < 256; ++c)
                    plan.leadFollow[static_cast<std::size_t>(c)]
                        = follow.set.test(static_cast<std::size_t>(c)) ? 1 : 0;
            }
            return;
        }
    }
}

// Nodes that only lead on: the matcher jumps over them.
bool IsNoOp(const PatternProgram& program, const MatchPlan& plan, int node)
{
    const std::uint8_t op = program.Op(node);
    if (op == OpNothing || op == OpComment)
        return true;
    // A back node is skipped only when its body cannot come round to it without consuming, i.e. it
    // needs no guard.
    if (op == OpBack)
        return plan.backNeedsGuard[static_cast<std::size_t>(node)] == 0;
    if (op == OpBranch)
        return !program.HasAlternatives(node);
    return false;
}

int PassNoOps(const PatternProgram& program, const MatchPlan& plan, int node)
{
    // Single-way branches are entered through their operand and other no-ops through Next; 64
    // steps bound the walk through chains of no-ops.
    for (int steps = 0; node != 0 && steps < 64 && IsNoOp(program, plan, node); ++steps)
        node = program.Op(node) == OpBranch ? program.Operand(node) : program.Next(node);
    return node;
}

void ResolveNextNodes(const PatternProgram& program, MatchPlan& plan, bool passNoOps)
{
    // Only slots at node starts get a value; the other slots stay 0.
    plan.next.assign(program.code.size(), 0);
    for (std::size_t at = 1; at < program.code.size();
         at += NodeSize(program, static_cast<int>(at))) {
        const int next = program.Next(static_cast<int>(at));
        // With shortcuts off the raw next is kept, so the matcher visits every no-op itself.
        plan.next[at] = passNoOps ? PassNoOps(program, plan, next) : next;
    }
}

void DecodeCountingLoops(
    const PatternProgram& program, const std::vector<int>& loops, MatchPlan& plan)
{
    // countOf maps a loop's offset to its index in counts, and holds -1 everywhere else.
    plan.countOf.assign(program.code.size(), -1);
    for (int loop : loops) {
        MatchPlan::CountInfo info;
        const RepeatBounds bounds = program.Bounds(loop);
        info.min = static_cast<std::size_t>(std::max(bounds.min, 0));
        info.max = static_cast<std::size_t>(std::max(bounds.max, 0));
        // The table is null when the repeated node got no membership table, i.e. it is not a
        // one-character node.
        info.table = plan.TableOf(program.Repeated(loop));
        const int next = program.Next(loop);
        // The resolved link is used, so with shortcuts on the no-ops after the loop are already
        // skipped; this needs ResolveNextNodes to have run.
        info.next = plan.next[static_cast<std::size_t>(loop)];
        // lookahead is the first character of a literal that directly follows the loop.
        if (next != 0 && program.Op(next) == OpLiteral)
            info.lookahead = static_cast<unsigned char>(program.LiteralText(next)[0]);
        info.lazy = IsLazyCountingLoop(program.Op(loop));
        info.possessive = plan.possessive[static_cast<std::size_t>(loop)] != 0;
        info.firstOnly = plan.firstCandidateOnly[static_cast<std::size_t>(loop)] != 0;
        plan.countOf[static_cast<std::size_t>(loop)]
            = static_cast<std::int32_t>(plan.counts.size());
        plan.counts.push_back(info);
    }
}

bool BuildLoopSteps(const PatternProgram& program, const MatchPlan& plan, int branch,
    std::vector<MatchPlan::LoopStep>& steps)
{
    // Collects the steps of one pass through the alternative, from its operand until the walk
    // comes back to the branch. Only literals, group marks and counting loops with a table that
    // stop at their first candidate or run possessively are allowed, over at most 32 nodes.
    int node = PassNoOps(program, plan, program.Operand(branch));
    for (int taken = 0; taken < 32 && node != 0; ++taken) {
        // Coming back to the branch closes the loop; a pass with no steps is refused.
        if (node == branch)
            return !steps.empty();
        const std::uint8_t op = program.Op(node);
        if (IsLiteral(op)) {
            steps.push_back(
                { op == OpLiteral ? MatchPlan::LoopStep::Literal : MatchPlan::LoopStep::LiteralCI,
                    0, program.LiteralText(node) });
        } else if (IsOpen(op) || IsClose(op)) {
            steps.push_back({ IsOpen(op) ? MatchPlan::LoopStep::Open : MatchPlan::LoopStep::Close,
                IsOpen(op) ? GroupOfOpen(op) : GroupOfClose(op), {} });
        } else if (IsCountingLoop(op)) {
            const std::int32_t index = plan.countOf[static_cast<std::size_t>(node)];
            const MatchPlan::CountInfo& info = plan.counts[static_cast<std::size_t>(index)];
            // A count step needs a table and a run whose length is settled without backtracking.
            if (info.table == nullptr || !(info.firstOnly || info.possessive))
                return false;
            steps.push_back({ MatchPlan::LoopStep::Count, index, {} });
        } else {
            return false;
        }
        node = plan.next[static_cast<std::size_t>(node)];
    }
    return false;
}

void FindFastLoops(const PatternProgram& program, MatchPlan& plan)
{
    plan.fastLoopOf.assign(program.code.size(), -1);
    for (std::size_t at = 1; at < program.code.size();
         at += NodeSize(program, static_cast<int>(at))) {
        const int branch = static_cast<int>(at);
        // A fast loop is a branch with exactly two ways: this alternative, which comes back to the
        // branch, and the next one, which reaches the end without failing.
        if (program.Op(branch) != OpBranch)
            continue;
        if (!program.HasAlternatives(branch))
            continue;
        const int out = program.Next(branch);
        if (!plan.alwaysSucceeds[static_cast<std::size_t>(out)])
            continue;
        if (program.HasAlternatives(out))
            continue; // more than two ways
        MatchPlan::FastLoop loop;
        if (!BuildLoopSteps(program, plan, branch, loop.steps))
            continue;
        // exit is where the second way leads, with no-ops already passed.
        loop.exit = PassNoOps(program, plan, program.Operand(out));
        std::vector<const MatchPlan::LoopStep*> consuming;
        for (const MatchPlan::LoopStep& step : loop.steps) {
            if (step.kind != MatchPlan::LoopStep::Open && step.kind != MatchPlan::LoopStep::Close)
                consuming.push_back(&step);
        }
        // E.g. a pass of a one-character literal such as a comma followed by a greedy
        // first-candidate run whose maximum is kStarMax records the comma as separator and the
        // run's count index.
        if (consuming.size() == 2 && consuming[0]->kind == MatchPlan::LoopStep::Literal
            && consuming[0]->text.size() == 1 && consuming[1]->kind == MatchPlan::LoopStep::Count) {
            const MatchPlan::CountInfo& run
                = plan.counts[static_cast<std::size_t>(consuming[1]->value)];
            if (run.firstOnly && !run.lazy && run.max == static_cast<std::size_t>(kStarMax)) {
                loop.separator = static_cast<unsigned char>(consuming[0]->text[0]);
                loop.separatorRun = consuming[1]->value;
            }
        }
        // again marks the characters that may begin another pass, or all of them when the branch's
        // first characters could not be bounded.
        const std::int32_t set = plan.firstSetOf[at];
        for (int c = 0; c < 256; ++c) {
            loop.again[static_cast<std::size_t>(c)] = set < 0
                || plan.firstSets[static_cast<std::size_t>(set)].test(static_cast<std::size_t>(c));
        }
        plan.fastLoopOf[at] = static_cast<std::int32_t>(plan.fastLoops.size());
        plan.fastLoops.push_back(std::move(loop));
    }
}

} // namespace

MatchPlan BuildMatchPlan(
    const PatternProgram& program, const unsigned char* caseFlip, bool shortcuts)
{
    MatchPlan plan;
    plan.caseFlip = caseFlip;
    const std::size_t size = program.code.size();
    // Each per-node table spans the whole code, so any node offset can be looked up directly.
    plan.tableOf.assign(size, -1);
    plan.possessive.assign(size, 0);
    plan.firstSetOf.assign(size, -1);
    plan.alwaysSucceeds.assign(size, 0);
    plan.backIndex.assign(size, -1);
    plan.firstCandidateOnly.assign(size, 0);
    plan.backNeedsGuard.assign(size, 0);

    WalkMarks walk;
    walk.marks.assign(size, 0);
    bool hasBackRef = false;
    std::vector<int> countingLoops;
    // First pass, in code order: notes back-references, numbers back nodes and decides their
    // guards, collects counting loops, and bounds and tests each branch.
    for (std::size_t at = 1; at < size; at += NodeSize(program, static_cast<int>(at))) {
        const int node = static_cast<int>(at);
        const std::uint8_t op = program.Op(node);
        if (IsBackRef(op))
            hasBackRef = true;
        else if (op == OpBack) {
            // Back nodes are numbered 0, 1, 2 and so on in code order.
            plan.backIndex[at] = plan.backCount++;
            // A guard is needed when the path after the back node can come round to it without
            // reading a character.
            plan.backNeedsGuard[at]
                = ReachesWithoutConsuming(program, program.Next(node), node, walk) ? 1 : 0;
        } else if (IsCountingLoop(op))
            countingLoops.push_back(node);
        else if (op == OpBranch) {
            // A branch whose first characters can be bounded gets an entry in firstSets; the
            // others keep -1.
            const FirstCharBound first
                = BoundFirstChars(program, program.Operand(node), caseFlip, walk);
            if (!first.any) {
                plan.firstSetOf[at] = static_cast<std::int32_t>(plan.firstSets.size());
                plan.firstSets.push_back(first.set);
            }
            plan.alwaysSucceeds[at] = LeadsToEnd(program, program.Operand(node)) ? 1 : 0;
        }
    }

    for (int loop : countingLoops) {
        // The first count tried leads on to a continuation that cannot fail: it is the match.
        plan.firstCandidateOnly[static_cast<std::size_t>(loop)]
            = LeadsToEnd(program, program.Next(loop)) ? 1 : 0;
        // Only loops over one-character nodes get a table and the possessive test.
        const int repeated = program.Repeated(loop);
        if (!IsOneCharacterNode(program.Op(repeated)))
            continue;
        const MembershipTable table = OneCharacterTable(program, repeated, caseFlip);
        plan.tableOf[static_cast<std::size_t>(repeated)]
            = static_cast<std::int32_t>(plan.tables.size());
        plan.tables.push_back(table);
        const int next = program.Next(loop);
        if (next == 0)
            continue;
        const FirstCharBound follow = BoundFirstChars(program, next, caseFlip, walk);
        // Possessive when the run's table and the bound on what follows share no character. E.g.
        // [0-9]* followed by a letter could never make the letter match by giving digits back; an
        // any bound proves nothing and leaves the loop unmarked.
        bool disjoint = !follow.any;
        for (int c = 0; c < 256 && disjoint; ++c)
            disjoint = !(
                table[static_cast<std::size_t>(c)] && follow.set.test(static_cast<std::size_t>(c)));
        plan.possessive[static_cast<std::size_t>(loop)] = disjoint ? 1 : 0;
    }

    const int next = program.Next(1);
    const int first = program.Operand(1);
    // The lead scan is planned only without back-references, when node 1 leads straight to the end
    // node and its operand is a counting loop over a tabled node.
    if (!hasBackRef && next != 0 && program.Op(next) == OpEnd && IsCountingLoop(program.Op(first))
        && plan.TableOf(program.Repeated(first)) != nullptr) {
        plan.leadNode = first;
        plan.leadMin = program.Bounds(first).min;
        plan.leadMax = program.Bounds(first).max;
        const int after = program.Next(first);
        if (after != 0 && program.Op(after) == OpLiteral) {
            const auto k = static_cast<unsigned char>(program.LiteralText(after)[0]);
            // The literal must start with a non-NUL character outside the loop's table, e.g.
            // [a-z]* followed by =.
            if (k != 0 && !(*plan.TableOf(program.Repeated(first)))[k]) {
                plan.leadLiteral = k;
                BuildLeadPrefix(program, after, caseFlip, walk, plan);
                const auto& steps = plan.leadPrefix;
                // Set when the prefix is the lead literal, then a maximal run, then a single
                // character: steps 0, 1 and 2.
                plan.leadPrefixRunThenCharacter = steps.size() >= 3 && steps[1].run != nullptr
                    && steps[1].maximal && steps[2].run == nullptr;
            }
        }
    }

    // Each optional mark goes back to its neutral value: every back node guarded, no first sets,
    // no possessive or first-only loops, no lead scan. Tables and back numbering stay, since the
    // later steps use them.
    if (!shortcuts) {
        std::fill(plan.possessive.begin(), plan.possessive.end(), 0);
        std::fill(plan.firstCandidateOnly.begin(), plan.firstCandidateOnly.end(), 0);
        std::fill(plan.firstSetOf.begin(), plan.firstSetOf.end(), -1);
        std::fill(plan.alwaysSucceeds.begin(), plan.alwaysSucceeds.end(), 0);
        std::fill(plan.backNeedsGuard.begin(), plan.backNeedsGuard.end(), 1);
        plan.leadNode = 0;
        plan.leadLiteral = -1;
        plan.leadPrefix.clear();
    }
    // The order matters: next links are resolved before DecodeCountingLoops copies them into each
    // count record, and FindFastLoops reads both.
    ResolveNextNodes(program, plan, shortcuts);
    DecodeCountingLoops(program, countingLoops, plan);
    FindFastLoops(program, plan);

    // startTable copies the program's start set; entry 0 stays 0 because the loop starts at 1.
    for (int c = 1; c < 256; ++c)
        plan.startTable[static_cast<std::size_t>(c)]
            = program.start.startCharSet.test(static_cast<std::size_t>(c)) ? 1 : 0;
    return plan;
}

} // namespace quillmere
