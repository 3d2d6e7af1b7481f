/*
 * Turns a compiled pattern program into a numbered text listing, one line per node. A first pass
 * walks the code from offset 1, stepping by NodeSize, and maps each node's byte offset to its
 * listing index. It stops at the first byte OpcodeName does not know. A second pass prints each
 * node's name, its group number for open and close nodes, and its operand for the kinds that have
 * one. It ends the line with the listing index of the next node, so jumps read as indices rather
 * than byte offsets.
 */
#include "PatternProgram.h"

#include <map>

namespace quillmere {

namespace {

// Returns the listing name of an opcode, or nullptr for one outside the table; that null result is
// what ends the first pass of DumpProgram. Open and close nodes cover a range of opcodes, so they
// are recognised only after the named cases fail.
const char* OpcodeName(std::uint8_t op)
{
    switch (op) {
    case OpEnd:
        return "END";
    case OpTextStart:
        return "TEXTSTART";
    case OpTextEnd:
        return "TEXTEND";
    case OpAnyChar:
        return "ANY";
    case OpBranch:
        return "BRANCH";
    case OpBack:
        return "BACK";
    case OpLiteral:
        return "LITERAL";
    case OpNothing:
        return "NOTHING";
    case OpStar:
        return "STAR";
    case OpPlus:
        return "PLUS";
    case OpDigit:
        return "DIGIT";
    case OpNonDigit:
        return "NONDIGIT";
    case OpBraces:
        return "BRACES";
    case OpComment:
        return "COMMENT";
    case OpLiteralCI:
        return "LITERALCI";
    case OpLoopEntry:
        return "LOOPENTRY";
    case OpLoop:
        return "LOOP";
    case OpCharList:
        return "CHARLIST";
    case OpNotCharList:
        return "NOTCHARLIST";
    case OpCharSet:
        return "CHARSET";
    case OpBackRef:
        return "BACKREF";
    case OpBackRefCI:
        return "BACKREFCI";
    case OpStarLazy:
        return "STARLAZY";
    case OpPlusLazy:
        return "PLUSLAZY";
    case OpBracesLazy:
        return "BRACESLAZY";
    case OpLoopLazy:
        return "LOOPLAZY";
    case OpLineStart:
        return "LINESTART";
    case OpLineEnd:
        return "LINEEND";
    case OpAnyButLineBreak:
        return "ANYBUTLINEBREAK";
    default:
        if (IsOpen(op))
            return "OPEN";
        if (IsClose(op))
            return "CLOSE";
        return nullptr;
    }
}

std::string Printable(unsigned char c)
{
    // Printable ASCII from space to tilde stays as it is; every other byte becomes \x with two
    // uppercase hex digits, e.g. 10 gives \x0A and 200 gives \xC8.
    if (c >= 32 && c < 127)
        return std::string(1, static_cast<char>(c));
    static const char* hex = "0123456789ABCDEF";
    return std::string("\\x") + hex[c >> 4] + hex[c & 15];
}

std::string Bounds(const PatternProgram& program, int node)
{
    const RepeatBounds bounds = program.Bounds(node);
    // A node with minimum 2 and maximum 5 prints as 2,5.
    return std::to_string(bounds.min).append(",").append(std::to_string(bounds.max));
}

} // namespace

std::string DumpProgram(const PatternProgram& program)
{
    std::map<int, int> indexOf;
    std::vector<int> nodes;
    // Offset 0 holds the program's magic byte, which EnsureCompiled checks, so the first node
    // starts at offset 1.
    for (std::size_t at = 1; at < program.code.size();) {
        const int node = static_cast<int>(at);
        // An unknown opcode ends the walk: nodes after it are not listed, and jumps into them
        // print as ?.
        if (OpcodeName(program.Op(node)) == nullptr)
            break;
        // indexOf maps a byte offset to its listing index, so the second pass can print jumps and
        // loop bodies as indices.
        indexOf[node] = static_cast<int>(nodes.size());
        nodes.push_back(node);
        at += NodeSize(program, node);
    }

    std::string out;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int node = nodes[i];
        const std::uint8_t op = program.Op(node);
        const std::uint8_t* operand = program.OperandBytes(node);
        // Open and close nodes get their group number appended with no space, e.g. OPEN1 and
        // CLOSE1.
        out += std::to_string(i) + ": " + OpcodeName(op);
        if (IsOpen(op))
            out += std::to_string(GroupOfOpen(op));
        if (IsClose(op))
            out += std::to_string(GroupOfClose(op));
        switch (op) {
        case OpLiteral:
        case OpLiteralCI:
            out += " \"";
            for (const char* c = program.LiteralText(node); *c != '\0'; ++c)
                out += Printable(static_cast<unsigned char>(*c));
            out += "\"";
            break;
        case OpBackRef:
        case OpBackRefCI:
            out.append(" ").append(std::to_string(program.BackRefGroup(node)));
            break;
        case OpCharList:
        case OpNotCharList:
            // The first three operand bytes are printed as they are, each through Printable.
            out.append(" ").append(Printable(operand[0])).append(Printable(operand[1]));
            out.append(Printable(operand[2]));
            break;
        case OpCharSet:
            // A character set prints only how many characters it holds, e.g. (10) for a set of the
            // ten digits.
            out.append(" (").append(std::to_string(program.ClassMembers(node).count())).append(")");
            break;
        case OpBraces:
        case OpBracesLazy:
            out.append(" ").append(Bounds(program, node));
            break;
        case OpLoop:
        case OpLoopLazy: {
            out.append(" ").append(Bounds(program, node));
            // The loop's body is shown by its listing index, or ? when it points at no listed
            // node.
            const auto body = indexOf.find(program.LoopBody(node));
            out.append(" body ").append(
                body == indexOf.end() ? std::string("?") : std::to_string(body->second));
            break;
        }
        default:
            break;
        }
        const int next = program.Next(node);
        // A next of 0 means the node has no successor, and no arrow is printed.
        if (next != 0) {
            const auto target = indexOf.find(next);
            out += " -> "
                + (target == indexOf.end() ? std::string("?") : std::to_string(target->second));
        }
        out += "\n";
    }
    return out;
}

} // namespace quillmere
