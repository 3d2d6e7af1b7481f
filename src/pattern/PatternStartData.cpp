#include "PatternFault.h"
#include "PatternProgram.h"

namespace quillmere {

namespace {

void AddClassOperand(const PatternProgram& program, int node, CharSet& set)
{
    const std::uint8_t* operand = program.At(node) + kNodeHeader;
    switch (program.Op(node)) {
    case OpCharList:
        for (int i = 0; i < 3; ++i)
            set.set(operand[i]);
        break;
    case OpNotCharList: {
        CharSet others;
        others.set();
        for (int i = 0; i < 3; ++i)
            others.reset(operand[i]);
        set |= others;
        break;
    }
    default: // OpCharSet
        for (int c = 0; c < 256; ++c) {
            if ((operand[c / 8] >> (c % 8)) & 1)
                set.set(static_cast<std::size_t>(c));
        }
        break;
    }
}

// Every character a match starting at `first` can begin with. Each node is walked once: a
// second visit could only add what the first added, and loops whose body can come back to
// the loop node without consuming a character would otherwise be walked without end.
CharSet BuildStartCharSet(const PatternProgram& program, int first, const unsigned char* caseFlip)
{
    CharSet set;
    std::vector<bool> visited(program.code.size(), false);
    std::vector<int> pending { first };
    auto digits = [] {
        CharSet d;
        for (int c = '0'; c <= '9'; ++c)
            d.set(static_cast<std::size_t>(c));
        return d;
    }();
    while (!pending.empty()) {
        int node = pending.back();
        pending.pop_back();
        while (node != 0 && !visited[static_cast<std::size_t>(node)]) {
            visited[static_cast<std::size_t>(node)] = true;
            const std::uint8_t op = program.Op(node);
            int next = 0; // where the walk goes on, 0 = stop
            if (IsZeroWidthStep(op)) {
                node = program.Next(node);
                continue;
            }
            switch (op) {
            case OpEnd:
                break;
            case OpAnyChar:
            case OpAnyButLineBreak:
            case OpBackRef:
            case OpBackRefCI:
                set.set();
                break;
            case OpDigit:
                set |= digits;
                break;
            case OpNonDigit:
                set |= ~digits;
                break;
            case OpLiteral:
                set.set(static_cast<unsigned char>(program.LiteralText(node)[0]));
                break;
            case OpLiteralCI: {
                const auto c = static_cast<unsigned char>(program.LiteralText(node)[0]);
                set.set(c);
                set.set(caseFlip[c]);
                break;
            }
            case OpCharList:
            case OpNotCharList:
            case OpCharSet:
                AddClassOperand(program, node, set);
                break;
            case OpBranch: {
                const int alternative = program.Next(node);
                if (alternative == 0 || program.Op(alternative) != OpBranch) {
                    next = program.Operand(node);
                    break;
                }
                for (int b = node; b != 0 && program.Op(b) == OpBranch; b = program.Next(b))
                    pending.push_back(program.Operand(b));
                break;
            }
            case OpStar:
            case OpStarLazy:
                pending.push_back(program.Repeated(node));
                next = program.Next(node);
                break;
            case OpPlus:
            case OpPlusLazy:
                next = program.Repeated(node);
                break;
            case OpBraces:
            case OpBracesLazy:
                pending.push_back(program.Repeated(node));
                if (program.IntAt(node, 5) == 0)
                    next = program.Next(node);
                break;
            case OpLoop:
            case OpLoopLazy:
                pending.push_back(node + program.IntAt(node, 13));
                if (program.IntAt(node, 5) == 0)
                    next = program.Next(node);
                break;
            default:
                throw PatternFault { 1001, 0 };
            }
            node = next;
        }
    }
    return set;
}

} // namespace

StartData DeriveStartData(
    const PatternProgram& program, bool startsWithRepeat, const unsigned char* caseFlip)
{
    StartData data;
    data.startCharSet = BuildStartCharSet(program, 1, caseFlip);

    const int branch = 1;
    const int next = program.Next(branch);
    if (next == 0 || program.Op(next) != OpEnd)
        return data; // several top-level alternatives: only the start set applies
    const int first = program.Operand(branch);
    if (program.Op(first) == OpLiteral)
        data.startChar = static_cast<unsigned char>(program.LiteralText(first)[0]);
    else if (program.Op(first) == OpTextStart)
        data.anchored = true;
    if (startsWithRepeat) {
        // The longest literal on the top-level chain must occur in every match; a later one
        // wins a tie.
        std::string_view longest;
        std::size_t steps = program.code.size(); // the chain is acyclic; this only bounds a bad one
        for (int node = first; node != 0 && steps-- > 0; node = program.Next(node)) {
            if (program.Op(node) == OpLiteral) {
                const std::string_view literal = program.LiteralText(node);
                if (literal.size() >= longest.size())
                    longest = literal;
            }
        }
        data.mustText = longest;
    }
    return data;
}

} // namespace quillmere
