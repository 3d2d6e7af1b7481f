#pragma once

#include "PatternLimits.h"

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
inline constexpr int kGroupSlots = kPatternMaxGroups + 1; // 0 = whole match, 1..14 = groups
inline constexpr int kMaxLoopDepth = kPatternMaxLoopNesting;
inline constexpr std::int32_t kStarMax = 2147483647; // the maximum of `*` and `+`
inline constexpr std::int32_t kOpenBraceMax = 2147483646; // the maximum of `{n,}`

// The byte layout of a node. Every reader and the compiler go through these names.
inline constexpr int kNodeLink = 1; // offset of the next link in a node
inline constexpr int kNodeHeader = 5; // opcode and next link; the operand follows
inline constexpr int kBoundsMin = kNodeHeader; // OpBraces, OpLoop: the minimum
inline constexpr int kBoundsMax = kNodeHeader + 4; // OpBraces, OpLoop: the maximum
inline constexpr int kLoopBodyLink = kNodeHeader + 8; // OpLoop: offset back to the loop body
inline constexpr int kBracesOperandSize = 8; // minimum and maximum, then the repeated node
inline constexpr int kLoopOperandSize = 12; // minimum, maximum and body link
inline constexpr int kCharListSize = 3; // OpCharList, OpNotCharList: three characters
inline constexpr int kCharSetSize = 32; // OpCharSet: 256 bits
inline constexpr int kBackRefOperandSize = 1; // the group number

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

// The one decoder and encoder of the 256-bit class operand: bit c of byte c / 8, least
// significant bit first, set when character c is a member.
inline bool CharSetOperandHas(const std::uint8_t* operand, unsigned char c)
{
    return ((operand[c >> 3] >> (c & 7)) & 1) != 0;
}
void EncodeCharSetOperand(const CharSet& members, std::uint8_t* operand);

// The three characters of OpCharList (one of them) and OpNotCharList (none of them).
inline bool CharListOperandHas(const std::uint8_t* operand, unsigned char c)
{
    return c == operand[0] || c == operand[1] || c == operand[2];
}

inline bool IsOpen(std::uint8_t op)
{
    return op > OpOpenBase && op < OpOpenBase + kGroupSlots;
}
inline bool IsClose(std::uint8_t op)
{
    return op > OpCloseBase && op < OpCloseBase + kGroupSlots;
}
// The group number of an OpOpen n or OpClose n node.
inline int GroupOfOpen(std::uint8_t op)
{
    return op - OpOpenBase;
}
inline int GroupOfClose(std::uint8_t op)
{
    return op - OpCloseBase;
}
inline bool IsCountingLoop(std::uint8_t op)
{
    return op == OpStar || op == OpPlus || op == OpBraces || op == OpStarLazy || op == OpPlusLazy
        || op == OpBracesLazy;
}
inline bool IsLazyCountingLoop(std::uint8_t op)
{
    return op == OpStarLazy || op == OpPlusLazy || op == OpBracesLazy;
}
inline bool IsBraces(std::uint8_t op)
{
    return op == OpBraces || op == OpBracesLazy;
}
inline bool IsComplexLoop(std::uint8_t op)
{
    return op == OpLoop || op == OpLoopLazy;
}
inline bool IsBackRef(std::uint8_t op)
{
    return op == OpBackRef || op == OpBackRefCI;
}
inline bool IsLiteral(std::uint8_t op)
{
    return op == OpLiteral || op == OpLiteralCI;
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

// How often a loop node repeats: a counting loop's bounds (`*` 0..kStarMax, `+` 1..kStarMax,
// braces their own) or a complex loop's.
struct RepeatBounds {
    std::int32_t min = 0;
    std::int32_t max = 0;
};

// A compiled program with named readers for every node field.
struct PatternProgram {
    std::vector<std::uint8_t> code;
    StartData start;

    const std::uint8_t* At(int node) const { return code.data() + node; }
    std::uint8_t Op(int node) const { return code[static_cast<std::size_t>(node)]; }
    // The node that follows in sequence, or 0.
    int Next(int node) const
    {
        const std::int32_t link = ReadInt32(At(node) + kNodeLink);
        return link == 0 ? 0 : node + link;
    }
    // The first node of an OpBranch's alternative; the operand bytes of any other node.
    int Operand(int node) const { return node + kNodeHeader; }
    const std::uint8_t* OperandBytes(int node) const { return At(node) + kNodeHeader; }
    // Whether an OpBranch is one of a chain of alternatives rather than a lone sequence.
    bool HasAlternatives(int branch) const
    {
        const int next = Next(branch);
        return next != 0 && Op(next) == OpBranch;
    }
    // The repeated node of a counting loop.
    int Repeated(int node) const
    {
        return node + kNodeHeader + (IsBraces(Op(node)) ? kBracesOperandSize : 0);
    }
    // The bounds of a counting loop or a complex loop.
    RepeatBounds Bounds(int node) const
    {
        const std::uint8_t op = Op(node);
        if (IsBraces(op) || IsComplexLoop(op))
            return { ReadInt32(At(node) + kBoundsMin), ReadInt32(At(node) + kBoundsMax) };
        return { (op == OpPlus || op == OpPlusLazy) ? 1 : 0, kStarMax };
    }
    // The first node of a complex loop's body.
    int LoopBody(int loop) const { return loop + ReadInt32(At(loop) + kLoopBodyLink); }
    // The group number of a back-reference.
    int BackRefGroup(int node) const { return At(node)[kNodeHeader]; }
    const char* LiteralText(int node) const
    {
        return reinterpret_cast<const char*>(At(node) + kNodeHeader);
    }
    // The characters a class node (OpCharList, OpNotCharList, OpCharSet) stands for, as its
    // operand says: a negated class holds NUL too, though NUL never matches.
    CharSet ClassMembers(int node) const;
    // The characters a node that reads exactly one character can begin with; for a literal its
    // first character (NUL for the empty literal of `\x00`). Nothing for other nodes.
    CharSet FirstCharacterSet(int node, const unsigned char* caseFlip) const;
};

// Size of the node's own bytes; the repeated node of a counting loop follows as a node of its own,
// so walking by these sizes from byte 1 visits every node in address order.
std::size_t NodeSize(const PatternProgram& program, int node);

// Reads the start data off a finished program (the last step of compiling). `startsWithRepeat`
// tells whether the top-level alternation begins with a `*` or `+` repetition.
// Throws PatternFault UnknownOpcode on an opcode outside the table.
//
// Its start set comes from BuildStartCharSet, one of the program's two first-character walks:
//  - BuildStartCharSet (here) defines where a search tries the pattern at all. Reaching the end
//    of the pattern adds nothing, so a pattern that can match empty is tried only where its set
//    allows; that rule is part of what a search finds, and the walk follows it exactly.
//  - BoundFirstChars (PatternMatchPlan.cpp) only lets the matcher skip work: a superset of the
//    characters a match from a node can consume first, or "any" when it may consume nothing or
//    the walk gives up. It may err towards more characters, never towards fewer.
StartData DeriveStartData(
    const PatternProgram& program, bool startsWithRepeat, const unsigned char* caseFlip);

// A readable listing of the program, one node per line: "index: NAME operand -> next index".
std::string DumpProgram(const PatternProgram& program);

} // namespace quillmere
