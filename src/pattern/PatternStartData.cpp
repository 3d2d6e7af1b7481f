#include "PatternFault.h"
#include "PatternProgram.h"

namespace quillmere {

namespace {

// The start set: every character a match starting at `first` can begin with, by the rules that
// decide where a search tries the pattern (see DeriveStartData). Each node is walked once: a
// second visit could only add what the first added, and loops whose body can come back to
// the loop node without consuming a character would otherwise be walked without end.
CharSet BuildStartCharSet(const PatternProgram& program, int first, const unsigned char* caseFlip)
{
    CharSet set;
    std::vector<bool> visited(program.code.size(), false);
    std::vector<int> pending { first };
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
            case OpAnyButLineBreak:
            case OpBackRef:
            case OpBackRefCI:
                set.set();
                break;
            case OpAnyChar:
            case OpDigit:
            case OpNonDigit:
            case OpLiteral:
            case OpLiteralCI:
            case OpCharList:
            case OpNotCharList:
            case OpCharSet:
                set |= program.FirstCharacterSet(node, caseFlip);
                break;
            case OpBranch: {
                if (!program.HasAlternatives(node)) {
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
                if (program.Bounds(node).min == 0)
                    next = program.Next(node);
                break;
            case OpLoop:
            case OpLoopLazy:
                pending.push_back(program.LoopBody(node));
                if (program.Bounds(node).min == 0)
                    next = program.Next(node);
                break;
            default:
                throw PatternFault(PatternErrorCode::UnknownOpcode);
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

    const int branch = 1; // the first node, always an OpBranch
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
