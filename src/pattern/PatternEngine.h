#pragma once

// The program's own regular-expression engine: TPattern and the EPatternError it raises.
//
// Limits (PatternLimits.h), each enforced by TPattern itself with an EPatternError:
//  - at most kPatternMaxGroups (14) groups; the 15th `(` raises TooManyGroups (102) when compiling;
//  - quantified groups nested at most kPatternMaxLoopNesting (10) deep while a search runs; one
//    more raises LoopStackExceeded (1014) during the search;
//  - brace numbers of at most 8 digits, else BraceNumberTooBig (122);
//  - subjects of at most kPatternMaxTextLength characters (1 GiB, so that every position fits an
//    int); a longer one raises InputTooLong (1010) and the previous subject stays.

#include "PatternErrorCode.h"
#include "PatternLimits.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillmere {

struct PatternProgram;
struct MatchPlan;
class PatternMatcher;

// Raised by TPattern for every compile and search error. what() is the message of the error
// table, followed for compile errors by " (pos N)". ErrorId is one of PatternErrorCode.
class EPatternError : public std::runtime_error {
public:
    EPatternError(const std::string& message, int errorId, int errorPos);

    int ErrorId; // the error code
    int ErrorPos; // 0-based offset of the compiler's cursor in the pattern; 0 outside compiling
};

// The program's own regular-expression engine over 8-bit texts. A pattern is compiled on demand
// at the first search after it, the modifiers or the paired line separator changed; the search
// is a backtracking walk over the compiled program that finds the leftmost match, with the span
// of the whole match (sub-expression 0) and of up to 14 groups. Texts end at their first NUL;
// positions across this interface are 1-based.
//
// Syntax: literals, `.`, classes `[...]` with ranges and `\d \s \w` inside, `\d \D \s \S \w \W`,
// `\t \n \r \f \a \e \xHH \x{H..}`, back-references `\1`..`\9`, `^ $ \A \Z`, groups `(...)`,
// alternation `|`, quantifiers `* + ? {n} {n,} {n,m}` with lazy forms `*? +? ?? {..}?`, comments
// `(?#...)` and inline modifiers `(?i-g)`. Modifiers: i case-insensitive (Windows-1252 letters),
// r Cyrillic (code page 1251) class ranges, s dot matches line breaks, g greedy quantifiers,
// m line anchors, x extended syntax.
//
// Its limits are listed at the top of this file.
//
// Cost: compiling is linear in the pattern. A search keeps its backtracking state on the heap;
// it allocates only while that state grows beyond what earlier searches needed.
class TPattern {
public:
    TPattern();
    virtual ~TPattern();
    TPattern(const TPattern&) = delete;
    TPattern& operator=(const TPattern&) = delete;

    // The pattern. Assigning drops the compiled program (even for the same text); an empty text
    // leaves no pattern.
    void SetExpression(std::string_view expression);
    std::string Expression() const;

    // Modifier letters "irsgmx" in either case, `-` switching to clearing: "-x", "i-g".
    // Raises UnknownModifier (1013) on any other character; letters before it stay applied.
    void SetModifierText(std::string_view text);
    // Index 1..6 = i r s g m x; raises UnknownModifier (1013) for any other index.
    void SetModifierFlag(int index, bool value);
    bool ModifierFlag(int index);
    std::uint32_t ModifierBits() const { return m_modifierBits; }

    void SetSpaceCharacters(std::string_view characters);
    std::string SpaceCharacters() const { return m_spaceCharacters; }
    void SetWordCharacters(std::string_view characters);
    std::string WordCharacters() const { return m_wordCharacters; }
    // Single characters each of which ends a line (default CR, LF).
    void SetLineBreakChars(std::string_view characters);
    std::string LineBreakChars() const { return m_lineBreakChars; }
    // Two different characters forming one line break (default CR LF), or empty for none.
    // Raises BadLinePairedSeparator (128) for anything else.
    void SetLinePairedSeparator(std::string_view separator);
    std::string LinePairedSeparator() const;

    // The subject; a copy is kept, so match texts stay valid when the caller's text changes.
    // Raises InputTooLong for a text (up to its first NUL) longer than kPatternMaxTextLength.
    void SetInputString(std::string_view text);
    std::string_view InputString() const;

    bool Exec(std::string_view text); // SetInputString, then ExecPos(1)
    // Exec without the copy, for scanners that hand over many megabytes: `text` is searched where
    // it lies. It must hold no NUL and be followed by one (text.data()[text.size()] == 0), and it
    // must stay unchanged while its matches are read; positions and match texts refer to it.
    // Raises InputTooLong as SetInputString does.
    bool ExecInPlace(std::string_view text);
    bool ExecPos(int offset = 1); // searches from the 1-based offset; L + 1 is accepted
    // Searches from just after the last match; raises ExecNextWithoutMatch (1007) without one.
    bool ExecNext();

    // Sub-expression n (0 = whole match, 1..14 = groups) of the last match: its text, or empty;
    // its 1-based position and its length, or -1 when it has none.
    std::string MatchText(int n) const;
    int MatchPos(int n) const;
    int MatchLen(int n) const;

    // Prepares a search: compiles when needed. False when there is no program.
    bool EnsureCompiled();
    void DropProgram();

    int LastErrorCode() const { return m_lastErrorCode; }
    virtual std::string ErrorText(int code) const;

    // The start data of the current program (none: 0, false, empty, false).
    unsigned char StartChar() const;
    bool Anchored() const;
    std::string MustText() const;
    bool StartCharSetHas(unsigned char c) const;
    // A readable listing of the current program, for tests and diagnostics; empty without one.
    std::string ProgramDump() const;

    // Windows-1252 case partner of a letter; other characters map to themselves.
    unsigned char CaseFlip(unsigned char c) const;

protected:
    [[noreturn]] virtual void RaiseError(int code);

private:
    void Fail(PatternErrorCode code) { RaiseError(static_cast<int>(code)); } // raises
    void CheckTextLength(std::size_t length);
    bool SearchFrom(std::size_t offset);
    void Compile();
    void ResetMatch();

    std::unique_ptr<PatternProgram> m_program;
    std::unique_ptr<MatchPlan> m_plan;
    std::unique_ptr<PatternMatcher> m_matcher;

    bool m_hasExpression = false;
    std::string m_expression;
    bool m_hasInput = false;
    std::unique_ptr<unsigned char[]> m_input; // NUL-terminated copy of the subject
    const unsigned char* m_subject = nullptr; // m_input, or the caller's text (ExecInPlace)
    std::size_t m_inputLength = 0;
    std::size_t m_inputCapacity = 0;

    int m_lastErrorCode = 0;
    int m_compilePosition = 0; // the compiler's cursor while a compile error is raised
    std::uint32_t m_modifierBits = 0;
    std::uint32_t m_compiledModifierBits = 0;
    std::string m_spaceCharacters;
    std::string m_wordCharacters;
    std::string m_lineBreakChars;
    bool m_linePairedSet = false;
    unsigned char m_linePairedHead = 0;
    unsigned char m_linePairedTail = 0;
    const unsigned char* m_caseFlip = nullptr;
};

} // namespace quillmere
