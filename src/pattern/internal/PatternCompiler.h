#pragma once

#include "PatternErrorCode.h"
#include "PatternProgram.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quillmere {

// What the compiler needs from the engine object besides the pattern text.
struct CompileSettings {
    std::uint32_t modifierBits = 0;
    std::string_view spaceCharacters;
    std::string_view wordCharacters;
    bool lineSeparatorsDefined = false; // line break characters or a paired separator exist
    const unsigned char* caseFlip = nullptr; // 256 entries
};

// Turns a pattern text into a node program by recursive descent (alternation, sequence, quantified
// piece, atom), run twice over the pattern. The sizing pass parses exactly as the emitting pass
// does and raises every error of the pattern text, but its emission primitives only count bytes
// and make no links; the program is then allocated once at its exact size, and the emitting pass
// writes the nodes into it and links them as it goes; quantifiers insert their node in front of
// the atom they follow. Cost: linear in the pattern, apart from the block moves of quantifier
// insertion. Errors throw PatternFault with the compile code and cursor offset.
class PatternCompiler {
public:
    explicit PatternCompiler(const CompileSettings& settings);

    // The program with its start data. `expression` ends at its first NUL. An emitting pass that
    // would write past the counted size or end short of it is a fault of the compiler itself and
    // throws std::logic_error.
    PatternProgram Compile(std::string_view expression);

    // The sizing pass alone: the byte size of the program Compile builds from `expression`, or the
    // compile error it raises.
    std::size_t MeasureProgram(std::string_view expression);

private:
    enum Flag : int { HasWidth = 1, Simple = 2, StartsWithRepeat = 4 };

    int ParseReg(bool group, int& flags);
    int ParseSequence(int& flags);
    int ParseQuantified(int& flags);
    int ParseAtom(int& flags);
    int ParseEscape(int& flags);
    int ParseClass(bool negated, bool caseFolded);
    int EmitCharacterClass(std::string_view members, bool negated);
    int ParseLiteralRun(int& flags);
    bool ParseBraces(int& min, int& max);
    int ParseNumber(std::size_t from, std::size_t to);
    unsigned char UnquoteChar();

    int RunPass(bool sizing); // the top-level flags
    void BuildComplexLoop(int atom, int min, int max, bool lazy);
    void FinishClass(int node, CharSet members, bool negated);

    // Emission primitives. While sizing they only count: nodes they return are kSizingNode, links
    // are not made and NextNode finds none.
    static constexpr int kSizingNode = -1;
    std::uint8_t* Reserve(std::size_t count); // nullptr while sizing
    int AppendNode(std::uint8_t opcode);
    void AppendByte(std::uint8_t value);
    void AppendInt(std::int32_t value);
    void InsertNode(std::uint8_t opcode, int position, int size);
    void InsertBracesNode(std::uint8_t opcode, int position, int min, int max);
    void LinkTail(int node, int target);
    void LinkOperandTail(int node, int target);
    int NextNode(int node) const;

    char Cur() const { return m_text[m_cursor]; }
    char Peek(std::size_t ahead = 1) const;
    [[noreturn]] void Fail(PatternErrorCode code) const;
    bool Modifier(std::uint32_t bit) const { return (m_parseBits & bit) != 0; }

    CompileSettings m_settings;
    std::string m_text; // the pattern, NUL-terminated by std::string
    std::size_t m_cursor = 0;
    std::uint32_t m_parseBits = 0; // modifiers in force at this point of the pattern
    int m_nextGroup = 1;
    bool m_sizing = false;
    std::size_t m_emitted = 0; // bytes counted while sizing, written while emitting
    std::vector<std::uint8_t> m_code; // allocated at the counted size before emitting
};

} // namespace quillmere
