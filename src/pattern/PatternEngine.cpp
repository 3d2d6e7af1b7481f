/*
 * Implements TPattern. It holds the pattern text, modifier bits, class texts, line-break settings
 * and a subject, together with the compiled program and its match plan, and hands searches to a
 * PatternMatcher. Each setter that changes something compiled into the program drops the program.
 * EnsureCompiled then rebuilds it at the next search, and also when the modifier bits differ from
 * those last compiled, after first pushing the line-break table to the matcher. Searches turn the
 * interface's 1-based offsets into 0-based ones, and match spans are read back from the matcher's
 * group pointers relative to the subject.
 */
#include "PatternEngine.h"

#include "CaseFlip1252.h"
#include "PatternCompiler.h"
#include "PatternFault.h"
#include "PatternMatchPlan.h"
#include "PatternMatcher.h"
#include "PatternModifiers.h"

#include <cstring>

namespace quillmere {

namespace {

std::string_view UpToNul(std::string_view text)
{
    // find returns npos when the text holds no NUL, and substr then keeps the whole text.
    return text.substr(0, text.find('\0'));
}

} // namespace

TPattern::TPattern()
    : m_matcher(std::make_unique<PatternMatcher>())
{
    SetModifierFlag(1, false); // i
    SetModifierFlag(2, true); // r
    SetModifierFlag(3, true); // s
    SetModifierFlag(4, true); // g
    // The x modifier (index 6) is never set here and stays off, because m_modifierBits starts at
    // 0.
    SetModifierFlag(5, false); // m
    m_spaceCharacters = " \t\n\r\f";
    m_wordCharacters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
    m_caseFlip = CaseFlip1252Table();
    m_lineBreakChars = "\r\n";
    // The matcher is already built in the initialiser list, so the DropProgram this setter calls
    // has a matcher to detach.
    SetLinePairedSeparator("\r\n");
}

TPattern::~TPattern() = default;

void TPattern::SetExpression(std::string_view expression)
{
    expression = UpToNul(expression);
    // m_hasExpression is what EnsureCompiled checks before it raises NoExpression.
    m_hasExpression = !expression.empty();
    m_expression.assign(expression);
    // An empty pattern leaves nothing to search with, so the old program goes as well.
    DropProgram();
}

std::string TPattern::Expression() const
{
    return m_expression;
}

void TPattern::SetModifierText(std::string_view text)
{
    // The bits change in place. No program is dropped here, because EnsureCompiled compares the
    // bits with those last compiled and rebuilds when they differ; the same holds for
    // SetModifierFlag.
    if (!ParseModifierText(text, m_modifierBits))
        Fail(PatternErrorCode::UnknownModifier);
}

void TPattern::SetModifierFlag(int index, bool value)
{
    // A bit of 0 marks an index outside 1..6.
    const std::uint32_t bit = ModifierBitOfIndex(index);
    if (bit == 0)
        Fail(PatternErrorCode::UnknownModifier);
    m_modifierBits = value ? (m_modifierBits | bit) : (m_modifierBits & ~bit);
}

bool TPattern::ModifierFlag(int index)
{
    const std::uint32_t bit = ModifierBitOfIndex(index);
    if (bit == 0)
        Fail(PatternErrorCode::UnknownModifier);
    return (m_modifierBits & bit) != 0;
}

namespace {

// The class texts and line breaks are compiled into the program, so a change rebuilds it.
bool AssignChanged(std::string& field, std::string_view value)
{
    value = UpToNul(value);
    // Only a real change returns true, so setting the same text again keeps the compiled program.
    if (value == field)
        return false;
    field.assign(value);
    return true;
}

} // namespace

void TPattern::SetSpaceCharacters(std::string_view characters)
{
    if (AssignChanged(m_spaceCharacters, characters))
        DropProgram();
}

void TPattern::SetWordCharacters(std::string_view characters)
{
    if (AssignChanged(m_wordCharacters, characters))
        DropProgram();
}

void TPattern::SetLineBreakChars(std::string_view characters)
{
    if (AssignChanged(m_lineBreakChars, characters))
        DropProgram();
}

void TPattern::SetLinePairedSeparator(std::string_view separator)
{
    separator = UpToNul(separator);
    // Only two different characters form a pair, e.g. CR LF. Two LFs or a single character fall
    // through to the error below.
    if (separator.size() == 2 && separator[0] != separator[1]) {
        const auto head = static_cast<unsigned char>(separator[0]);
        const auto tail = static_cast<unsigned char>(separator[1]);
        // Setting the pair already in force keeps the program.
        if (m_linePairedSet && m_linePairedHead == head && m_linePairedTail == tail)
            return;
        m_linePairedHead = head;
        m_linePairedTail = tail;
        m_linePairedSet = true;
        DropProgram();
        return;
    }
    // An empty separator clears the pair and drops the program, but only when a pair was set.
    if (!separator.empty())
        Fail(PatternErrorCode::BadLinePairedSeparator);
    if (m_linePairedSet) {
        m_linePairedSet = false;
        DropProgram();
    }
}

std::string TPattern::LinePairedSeparator() const
{
    if (!m_linePairedSet)
        return {};
    return { static_cast<char>(m_linePairedHead), static_cast<char>(m_linePairedTail) };
}

void TPattern::CheckTextLength(std::size_t length)
{
    // The limit is 1 << 30 characters, so every 1-based position, including the one just past the
    // end, fits an int.
    if (length > kPatternMaxTextLength)
        Fail(PatternErrorCode::InputTooLong);
}

void TPattern::SetInputString(std::string_view text)
{
    text = UpToNul(text);
    // The length is checked before anything changes, so an overlong text leaves the previous
    // subject and its matches in place.
    CheckTextLength(text.size());
    m_matcher->ClearGroups();
    // The buffer only grows: a shorter text reuses it. The +1 leaves room for the terminating NUL,
    // and the copy and the NUL written below fill the otherwise uninitialised bytes.
    if (text.size() + 1 > m_inputCapacity || !m_input) {
        m_input = std::make_unique_for_overwrite<unsigned char[]>(text.size() + 1);
        m_inputCapacity = text.size() + 1;
    }
    if (!text.empty())
        std::memcpy(m_input.get(), text.data(), text.size());
    m_input[text.size()] = 0;
    // m_subject points at the copy, so later matches stay valid when the caller's text changes.
    m_subject = m_input.get();
    m_inputLength = text.size();
    m_hasInput = true;
}

std::string_view TPattern::InputString() const
{
    if (!m_hasInput)
        return {};
    return { reinterpret_cast<const char*>(m_subject), m_inputLength };
}

bool TPattern::Exec(std::string_view text)
{
    SetInputString(text);
    return ExecPos(1);
}

bool TPattern::ExecInPlace(std::string_view text)
{
    if (text.empty())
        return Exec(text); // an empty view need not point anywhere
    CheckTextLength(text.size());
    m_matcher->ClearGroups();
    // The caller's buffer is searched where it lies; m_input keeps its old contents for a later
    // SetInputString.
    m_subject = reinterpret_cast<const unsigned char*>(text.data());
    m_inputLength = text.size();
    m_hasInput = true;
    return ExecPos(1);
}

bool TPattern::ExecPos(int offset)
{
    // Compiling comes first, so a search with neither a pattern nor a subject raises NoExpression
    // rather than NoInputString.
    if (!EnsureCompiled())
        return false;
    if (!m_hasInput)
        Fail(PatternErrorCode::NoInputString);
    if (offset < 1)
        Fail(PatternErrorCode::OffsetBelowOne);
    // Offset 1 becomes index 0. An offset of length + 1 becomes an index equal to the length,
    // which SearchFrom still accepts.
    return SearchFrom(static_cast<std::size_t>(offset) - 1);
}

bool TPattern::ExecNext()
{
    // Group 0 spans the last whole match; a null end means there is no match to continue from.
    const unsigned char* start = m_matcher->GroupStart(0);
    const unsigned char* end = m_matcher->GroupEnd(0);
    if (start == nullptr || end == nullptr)
        Fail(PatternErrorCode::ExecNextWithoutMatch);
    // E.g. a match over indices 3 to 5 continues from 5, while an empty match at 4 continues from
    // 5 rather than 4.
    std::size_t from = static_cast<std::size_t>(end - m_subject);
    if (end == start)
        ++from; // an empty match must not be found again at the same place
    if (!EnsureCompiled())
        return false;
    return SearchFrom(from);
}

bool TPattern::SearchFrom(std::size_t from)
{
    // An index past the end finds nothing and never reaches the matcher. An empty match at the
    // very end sends ExecNext here with length + 1.
    if (from > m_inputLength)
        return false;
    try {
        return m_matcher->Search(m_subject, m_subject + m_inputLength, from);
    } catch (const PatternFault& fault) {
        // A matcher fault becomes an EPatternError with the same code; m_compilePosition is 0
        // here, so any position it reports is 0.
        RaiseError(fault.code);
    }
    return false; // not reached: RaiseError throws
}

std::string TPattern::MatchText(int n) const
{
    const int length = MatchLen(n);
    // A missing group (-1) and an empty one (0) both give an empty string.
    if (length <= 0)
        return {};
    return std::string(
        reinterpret_cast<const char*>(m_matcher->GroupStart(n)), static_cast<std::size_t>(length));
}

int TPattern::MatchPos(int n) const
{
    // An out-of-range n, a missing subject or an unset end gives -1. Positions are 1-based, so a
    // group starting at index 0 reports 1.
    if (n < 0 || n >= kGroupSlots || !m_hasInput || m_matcher->GroupStart(n) == nullptr
        || m_matcher->GroupEnd(n) == nullptr)
        return -1;
    return static_cast<int>(m_matcher->GroupStart(n) - m_subject) + 1;
}

int TPattern::MatchLen(int n) const
{
    // An end before the start is reported as -1, like a missing group.
    if (MatchPos(n) < 0 || m_matcher->GroupEnd(n) < m_matcher->GroupStart(n))
        return -1;
    return static_cast<int>(m_matcher->GroupEnd(n) - m_matcher->GroupStart(n));
}

bool TPattern::EnsureCompiled()
{
    // Modifier changes drop the program here rather than in the setters.
    if (m_modifierBits != m_compiledModifierBits)
        DropProgram();
    if (!m_program) {
        // Every change of the line separators drops the program, so their table is brought up
        // to date here rather than before every search.
        LineBreakSettings lineBreaks;
        // Each single line-break character marks its byte in the singles table, and the pair is
        // passed alongside.
        for (char c : m_lineBreakChars)
            lineBreaks.singles[static_cast<unsigned char>(c)] = 1;
        lineBreaks.paired = m_linePairedSet;
        lineBreaks.head = m_linePairedHead;
        lineBreaks.tail = m_linePairedTail;
        m_matcher->SetLineBreaks(lineBreaks);
        // The check comes after the line breaks reach the matcher. It raises when the pattern is
        // empty or was never set.
        if (!m_hasExpression)
            Fail(PatternErrorCode::NoExpression);
        Compile();
    }
    if (!m_program)
        return false;
    // Offset 0 of the code must hold kProgramMagic, because nodes start at offset 1.
    if (m_program->code.empty() || m_program->code[0] != kProgramMagic)
        Fail(PatternErrorCode::CorruptProgram);
    return true;
}

void TPattern::Compile()
{
    CompileSettings settings;
    settings.modifierBits = m_modifierBits;
    settings.spaceCharacters = m_spaceCharacters;
    settings.wordCharacters = m_wordCharacters;
    // Line anchors have separators only when single breaks or a pair are set.
    settings.lineSeparatorsDefined = !m_lineBreakChars.empty() || m_linePairedSet;
    settings.caseFlip = m_caseFlip;
    // Recorded before compiling, so EnsureCompiled compares later bits against these even when
    // this compile fails and leaves no program.
    m_compiledModifierBits = m_modifierBits;
    try {
        // Program and plan are built into locals and moved into the members only after both
        // succeed, so a fault in either leaves the members empty as DropProgram made them.
        auto program
            = std::make_unique<PatternProgram>(PatternCompiler(settings).Compile(m_expression));
        auto plan = std::make_unique<MatchPlan>(BuildMatchPlan(*program, m_caseFlip));
        m_program = std::move(program);
        m_plan = std::move(plan);
        m_matcher->SetProgram(m_program.get(), m_plan.get());
    } catch (const PatternFault& fault) {
        DropProgram();
        // The compiler's cursor is saved for RaiseError, which adds it to the message as (pos N)
        // and then resets it to 0.
        m_compilePosition = fault.position;
        RaiseError(fault.code);
    }
}

void TPattern::DropProgram()
{
    // The matcher is handed null before the program and plan it was given are freed.
    m_matcher->SetProgram(nullptr, nullptr);
    m_plan.reset();
    m_program.reset();
}

unsigned char TPattern::StartChar() const
{
    // The start queries answer 0, false, empty and false when there is no program.
    return m_program ? m_program->start.startChar : 0;
}

bool TPattern::Anchored() const
{
    return m_program && m_program->start.anchored;
}

std::string TPattern::MustText() const
{
    return m_program ? m_program->start.mustText : std::string();
}

bool TPattern::StartCharSetHas(unsigned char c) const
{
    return m_program && m_program->start.startCharSet.test(c);
}

std::string TPattern::ProgramDump() const
{
    return m_program ? DumpProgram(*m_program) : std::string();
}

unsigned char TPattern::CaseFlip(unsigned char c) const
{
    return m_caseFlip[c];
}

} // namespace quillmere
