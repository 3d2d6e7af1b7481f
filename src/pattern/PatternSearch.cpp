#include "PatternFault.h"
#include "PatternMatcher.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace quillmere {

// Where a search tries the program: the required text first, then only the positions the start
// data allows, skipping the starts a failed attempt has shown to be hopeless.
bool PatternMatcher::Search(Position textStart, Position textEnd, std::size_t from)
{
    m_textStart = textStart;
    m_textEnd = textEnd;
    m_loopDepth = 0;
    m_attempted = false;
    const Position s = textStart + from;
    const StartData& start = m_program->start;

    const bool byLiteral = m_plan->leadLiteral >= 0
        && static_cast<std::size_t>(m_plan->leadMax)
            >= static_cast<std::size_t>(textEnd - textStart);
    // When the required text is the lead literal itself, the literal search is that check.
    const bool mustIsLead = byLiteral && start.mustText.size() == 1
        && static_cast<unsigned char>(start.mustText[0]) == m_plan->leadLiteral;
    if (!start.mustText.empty() && !mustIsLead) {
        const std::string_view rest(
            reinterpret_cast<const char*>(s), static_cast<std::size_t>(textEnd - s));
        if (rest.find(start.mustText) == std::string_view::npos)
            return false;
    }
    if (start.anchored)
        return TryAt(s);
    if (start.startChar != 0) {
        for (Position q = s; q < textEnd; ++q) {
            q = static_cast<Position>(
                std::memchr(q, start.startChar, static_cast<std::size_t>(textEnd - q)));
            if (q == nullptr)
                break;
            if (TryAt(q))
                return true;
        }
        return false;
    }
    if (byLiteral)
        return SearchFromLiteral(s, mustIsLead);
    return ScanStartSet(s);
}

inline bool PatternMatcher::LeadPrefixFits(Position p, Position& noLiteralBefore) const
{
    const auto& steps = m_plan->leadPrefix;
    auto step = steps.begin() + 1; // the first step is the literal character the search found
    ++p;
    bool clean = true; // nothing read after the literal itself can be another one
    if (m_plan->leadPrefixRunThenCharacter) {
        // The usual shape, "literal, whole run of a class, literal character", without the loop.
        const unsigned char* member = step->run->data();
        const Position start = p;
        while (member[*p]) // NUL, which ends the subject, is never a member
            ++p;
        const auto count = static_cast<std::size_t>(p - start);
        if (!step->mayHoldLiteral)
            noLiteralBefore = p;
        if (count < step->min || count > step->max || *p != step[1].character)
            return false;
        ++p;
        clean = !step->mayHoldLiteral && !step[1].mayHoldLiteral;
        if (clean)
            noLiteralBefore = p;
        step += 2;
    }
    for (; step != steps.end(); ++step) {
        if (step->run == nullptr) {
            // The subject ends in NUL and literal characters never are, so the end stops it.
            if (*p != step->character)
                return false;
            ++p;
        } else {
            const unsigned char* member = step->run->data();
            const Position start = p;
            while (member[*p]) // NUL, which ends the subject, is never a member
                ++p;
            const auto count = static_cast<std::size_t>(p - start);
            if (count < step->min)
                return false;
            if (!step->maximal)
                return true;
            if (count > step->max)
                return false;
        }
        clean = clean && !step->mayHoldLiteral;
        if (clean)
            noLiteralBefore = p;
    }
    return !m_plan->leadFollowChecked || m_plan->leadFollow[*p] != 0;
}

bool PatternMatcher::SearchFromLiteral(Position s, bool literalIsRequired)
{
    bool sawLiteral = false;
    const MembershipTable& run = *m_plan->TableOf(m_program->Repeated(m_plan->leadNode));
    const int literal = m_plan->leadLiteral;
    const std::size_t min = static_cast<std::size_t>(m_plan->leadMin);
    Position lower = s; // where the search for the next literal resumes
    Position runLimit = s; // where a lead run may start at the earliest
    while (lower < m_textEnd) {
        Position found = lower;
        const Position nearEnd = lower + std::min<std::ptrdiff_t>(16, m_textEnd - lower);
        while (found < nearEnd && *found != literal) // a literal close by is cheaper found directly
            ++found;
        if (found == nearEnd)
            found = static_cast<Position>(
                std::memchr(found, literal, static_cast<std::size_t>(m_textEnd - found)));
        if (found == nullptr)
            break;
        sawLiteral = true;
        Position noLiteralBefore = found + 1; // what the prefix check saw holds no literal
        bool fits = LeadPrefixFits(found, noLiteralBefore);
        while (!fits && *noLiteralBefore == literal) {
            runLimit = found + 1;
            found = noLiteralBefore; // the check stopped right on the next literal
            noLiteralBefore = found + 1;
            fits = LeadPrefixFits(found, noLiteralBefore);
        }
        if (!fits) {
            lower = noLiteralBefore;
            runLimit = found + 1;
            continue;
        }
        // Only the run that ends right at the literal can lead to it; earlier starts end their run
        // on a character that is neither a member nor the literal.
        Position runStart = found;
        while (runStart > runLimit && run[runStart[-1]])
            --runStart;
        if (static_cast<std::size_t>(found - runStart) >= min && TryAt(runStart))
            return true;
        lower = noLiteralBefore;
        runLimit = found + 1;
    }
    if (!sawLiteral && literalIsRequired)
        return false; // the required text is missing: no attempt, as with any required text
    // The plain scan would have tried (and failed at) any start-set position; keep its effect on
    // the last match.
    if (!m_attempted && m_groupStart[0] != nullptr && AnyStartCharFrom(s))
        ClearGroups();
    return false;
}

bool PatternMatcher::AnyStartCharFrom(Position s) const
{
    for (Position q = s; q < m_textEnd; ++q) {
        if (m_plan->startTable[*q])
            return true;
    }
    return false;
}

bool PatternMatcher::ScanStartSet(Position s)
{
    const MembershipTable& table = m_plan->startTable;
    const bool skipRuns = m_plan->leadNode != 0;
    Position q = s;
    for (;;) {
        while (q < m_textEnd && !table[*q])
            ++q;
        if (q >= m_textEnd)
            return false;
        if (TryAt(q))
            return true;
        // Every start inside the run that just failed would run to the same end and try only
        // continuations already tried.
        if (skipRuns && m_leadRunEnd != nullptr && !m_leadRunCapped && m_leadRunEnd > q)
            q = m_leadRunEnd + 1;
        else
            ++q;
    }
}

bool PatternMatcher::TryAt(Position p)
{
    m_attempted = true;
    ClearGroups();
    std::fill(m_backPass.begin(), m_backPass.end(), nullptr);
    m_leadRunEnd = nullptr;
    m_leadRunCapped = false;
    if (Run(1, p)) {
        m_groupStart[0] = p;
        m_groupEnd[0] = m_scanEnd;
        return true;
    }
    ClearGroups();
    return false;
}

} // namespace quillmere
