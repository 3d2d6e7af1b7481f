#pragma once

#include <bitset>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace quillmere {

// The compiled form of a pattern: a byte buffer of linked nodes. Byte 0 is the magic value, the
// first node starts at byte 1. Every node is an opcode byte, a signed 32-bit little-endian offset
// to the node that follows it (0 = none; negative for loop-backs) and an operand. Links are
// relative, so moving a block of nodes keeps the links inside it valid.
enum Opcode : std::uint8_t {
    OpEnd = 0, // success
    OpTextStart = 1, // start of the subject
    OpTextEnd = 2, // end of the subject
    OpAnyChar = 3, // any one character
    OpBranch = 6, // tries its operand, then the next OpBranch of its chain
    OpBack = 7, // nothing; its link points backwards
    OpLiteral = 8, // the literal text (operand: characters, NUL)
    OpNothing = 9, // the empty string
    OpStar = 10, // simple operand, 0 or more, most first
    OpPlus = 11, // simple operand, 1 or more, most first
    OpDigit = 12, // one of 0..9
    OpNonDigit = 13, // one character not 0..9
    OpBraces = 18, // min, max, simple operand; most first
    OpComment = 19, // the empty string
    OpLiteralCI = 20, // the literal, case-insensitively
    OpLoopEntry = 23, // opens a loop counter
    OpLoop = 24, // min, max, offset back to the body; most first
    OpCharList = 25, // one of 3 characters
    OpNotCharList = 26, // one character not among 3
    OpCharSet = 27, // one member of a 256-bit set
    OpBackRef = 28, // the text last captured by a group (operand: group number)
    OpBackRefCI = 29, // the same, case-insensitively
    OpStarLazy = 30, // 0 or more, fewest first
    OpPlusLazy = 31, // 1 or more, fewest first
    OpBracesLazy = 32, // min..max, fewest first
    OpLoopLazy = 33, // loop control, fewest first
    OpLineStart = 34, // start of the subject or of a line
    OpLineEnd = 35, // end of the subject or of a line
    OpAnyButLineBreak = 36, // one character that is not part of a line break
    OpOpenBase = 37, // OpOpenBase + n records where group n starts (n = 1..14)
    OpCloseBase = 52, // OpCloseBase + n records where group n ends
    OpLast = 66,
};

inline constexpr std::uint8_t kProgramMagic = 216;
inline constexpr int kNodeHeader = 5; // opcode and next link
inline constexpr int kGroupSlots = 15; // 0 = whole match, 1..14 = groups
inline constexpr int kMaxLoopDepth = 10;
inline constexpr std::int32_t kStarMax = 2147483647;
inline constexpr std::int32_t kOpenBraceMax = 2147483646;

using CharSet = std::bitset<256>;

inline std::int32_t ReadInt32(const std::uint8_t* p)
{
    std::int32_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

inline void WriteInt32(std::uint8_t* p, std::int32_t value)
{
    std::memcpy(p, &value, sizeof value);
}

inline bool IsOpen(std::uint8_t op)
{
    return op > OpOpenBase && op < OpOpenBase + kGroupSlots;
}
inline bool IsClose(std::uint8_t op)
{
    return op > OpCloseBase && op < OpCloseBase + kGroupSlots;
}
inline bool IsCountingLoop(std::uint8_t op)
{
    return op == OpStar || op == OpPlus || op == OpBraces || op == OpStarLazy || op == OpPlusLazy
        || op == OpBracesLazy;
}
inline bool IsBraces(std::uint8_t op)
{
    return op == OpBraces || op == OpBracesLazy;
}
// Nodes that consume nothing and lead on to their next node only.
inline bool IsZeroWidthStep(std::uint8_t op)
{
    return op == OpTextStart || op == OpTextEnd || op == OpLineStart || op == OpLineEnd
        || op == OpBack || op == OpNothing || op == OpComment || op == OpLoopEntry || IsOpen(op)
        || IsClose(op);
}

// What the program says about where a match can begin, derived once after compiling.
struct StartData {
    unsigned char startChar = 0; // every match begins with it; 0 = no such rule
    bool anchored = false; // only the start of the subject can match
    std::string mustText; // a literal every match contains; empty = none
    CharSet startCharSet; // characters a match can begin with
};

struct PatternProgram {
    std::vector<std::uint8_t> code;
    StartData start;

    const std::uint8_t* At(int node) const { return code.data() + node; }
    std::uint8_t Op(int node) const { return code[static_cast<std::size_t>(node)]; }
    // The node that follows in sequence, or 0.
    int Next(int node) const
    {
        const std::int32_t link = ReadInt32(At(node) + 1);
        return link == 0 ? 0 : node + link;
    }
    int Operand(int node) const { return node + kNodeHeader; }
    // The repeated node of a counting loop.
    int Repeated(int node) const { return node + kNodeHeader + (IsBraces(Op(node)) ? 8 : 0); }
    std::int32_t IntAt(int node, int offset) const { return ReadInt32(At(node) + offset); }
    const char* LiteralText(int node) const
    {
        return reinterpret_cast<const char*>(At(node) + kNodeHeader);
    }
};

// Size of the node's own bytes; the repeated node of a counting loop follows as a node of its own,
// so walking by these sizes from byte 1 visits every node in address order.
std::size_t NodeSize(const PatternProgram& program, int node);

// Reads the start data off a finished program (the last step of compiling). `startsWithRepeat`
// tells whether the top-level alternation begins with a `*` or `+` repetition.
// Throws PatternFault 1001 on an opcode outside the table.
StartData DeriveStartData(
    const PatternProgram& program, bool startsWithRepeat, const unsigned char* caseFlip);

// A readable listing of the program, one node per line: "index: NAME operand -> next index".
std::string DumpProgram(const PatternProgram& program);

} // namespace quillmere
