#pragma once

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

// Turns a pattern text into a node program in one recursive-descent pass (alternation, sequence,
// quantified piece, atom), appending nodes and linking them as it goes; quantifiers insert their
// node in front of the atom they follow. Cost: linear in the pattern, apart from the block moves
// of quantifier insertion. Errors throw PatternFault with the compile code and cursor offset.
class PatternCompiler {
public:
    explicit PatternCompiler(const CompileSettings& settings);

    // The program with its start data. `expression` ends at its first NUL.
    PatternProgram Compile(std::string_view expression);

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

    void BuildComplexLoop(int atom, int min, int max, bool lazy);

    // Emission primitives.
    int AppendNode(std::uint8_t opcode);
    void AppendByte(std::uint8_t value);
    void AppendInt(std::int32_t value);
    void InsertNode(std::uint8_t opcode, int position, int size);
    void LinkTail(int node, int target);
    void LinkOperandTail(int node, int target);
    int NextNode(int node) const;

    char Cur() const { return m_text[m_cursor]; }
    char Peek(std::size_t ahead = 1) const;
    [[noreturn]] void Fail(int code) const;
    bool Modifier(std::uint32_t bit) const { return (m_parseBits & bit) != 0; }

    CompileSettings m_settings;
    std::string m_text; // the pattern, NUL-terminated by std::string
    std::size_t m_cursor = 0;
    std::uint32_t m_parseBits = 0; // modifiers in force at this point of the pattern
    int m_nextGroup = 1;
    std::vector<std::uint8_t> m_code;
};

} // namespace quillmere
