#include "PatternProgram.h"

namespace quillmere {

std::size_t NodeSize(const PatternProgram& program, int node)
{
    switch (program.Op(node)) {
    case OpLiteral:
    case OpLiteralCI:
        return kNodeHeader + std::string_view(program.LiteralText(node)).size() + 1;
    case OpBackRef:
    case OpBackRefCI:
        return kNodeHeader + 1;
    case OpCharList:
    case OpNotCharList:
        return kNodeHeader + 3;
    case OpCharSet:
        return kNodeHeader + 32;
    case OpBraces:
    case OpBracesLazy:
        return kNodeHeader + 8;
    case OpLoop:
    case OpLoopLazy:
        return kNodeHeader + 12;
    default:
        return kNodeHeader;
    }
}

} // namespace quillmere
