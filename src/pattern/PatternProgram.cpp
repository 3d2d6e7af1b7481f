/*
 * Turns class-node operands into 256-bit character sets and back, and finds the characters a node
 * can start a match with. Also gives each node's byte size, so a caller can walk the program node
 * by node. ClassMembers and FirstCharacterSet read the compiled buffer through PatternProgram's
 * accessors.
 */
#include "PatternProgram.h"

namespace quillmere {

void EncodeCharSetOperand(const CharSet& members, std::uint8_t* operand)
{
    // Character c sits in byte c/8 at bit c%8; for example 'A' (65) lands in byte 8, bit 1.
    for (int byte = 0; byte < kCharSetSize; ++byte) {
        std::uint8_t bits = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (members.test(static_cast<std::size_t>(byte * 8 + bit)))
                bits = static_cast<std::uint8_t>(bits | (1u << bit));
        }
        operand[byte] = bits;
    }
}

CharSet PatternProgram::ClassMembers(int node) const
{
    const std::uint8_t* operand = OperandBytes(node);
    CharSet members;
    switch (Op(node)) {
    case OpCharList:
    case OpNotCharList:
        // Repeated characters in the list just set the same bit again; the negated form is built
        // by flipping the positive set.
        for (int i = 0; i < kCharListSize; ++i)
            members.set(operand[i]);
        if (Op(node) == OpNotCharList)
            members.flip();
        break;
    // Any opcode other than the two list forms is read as a set operand, so callers pass class
    // nodes only.
    default: // OpCharSet
        for (int c = 0; c < 256; ++c) {
            if (CharSetOperandHas(operand, static_cast<unsigned char>(c)))
                members.set(static_cast<std::size_t>(c));
        }
        break;
    }
    return members;
}

CharSet PatternProgram::FirstCharacterSet(int node, const unsigned char* caseFlip) const
{
    CharSet set;
    switch (Op(node)) {
    case OpAnyChar:
        set.set();
        break;
    case OpLiteral:
        // Only the literal's first character counts here.
        set.set(static_cast<unsigned char>(LiteralText(node)[0]));
        break;
    case OpLiteralCI: {
        const auto c = static_cast<unsigned char>(LiteralText(node)[0]);
        set.set(c);
        set.set(caseFlip[c]);
        break;
    }
    case OpDigit:
    case OpNonDigit:
        for (int c = '0'; c <= '9'; ++c)
            set.set(static_cast<std::size_t>(c));
        if (Op(node) == OpNonDigit)
            set.flip();
        break;
    case OpCharList:
    case OpNotCharList:
    case OpCharSet:
        set = ClassMembers(node);
        break;
    // Other opcodes give an empty set; zero-width and repeating nodes are walked by the caller
    // instead.
    default:
        break;
    }
    return set;
}

std::size_t NodeSize(const PatternProgram& program, int node)
{
    switch (program.Op(node)) {
    case OpLiteral:
    case OpLiteralCI:
        // The +1 covers the NUL after the text; for "abc" the size is 5 + 3 + 1 = 9.
        return kNodeHeader + std::string_view(program.LiteralText(node)).size() + 1;
    case OpBackRef:
    case OpBackRefCI:
        return kNodeHeader + kBackRefOperandSize;
    case OpCharList:
    case OpNotCharList:
        return kNodeHeader + kCharListSize;
    case OpCharSet:
        return kNodeHeader + kCharSetSize;
    case OpBraces:
    case OpBracesLazy:
        return kNodeHeader + kBracesOperandSize;
    case OpLoop:
    case OpLoopLazy:
        return kNodeHeader + kLoopOperandSize;
    default:
        return kNodeHeader;
    }
}

} // namespace quillmere
