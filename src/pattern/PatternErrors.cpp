#include "PatternEngine.h"

namespace quillmere {

EPatternError::EPatternError(const std::string& message, int errorId, int errorPos)
    : std::runtime_error(message)
    , ErrorId(errorId)
    , ErrorPos(errorPos)
{
}

std::string TPattern::ErrorText(int code) const
{
    switch (code) {
    case 0:
        return "No errors";
    case 100:
        return "TPattern(comp): Null Argument";
    case 101:
        return "TPattern(comp): Regexp Too Big";
    case 102:
        return "TPattern(comp): ParseReg Too Many ()";
    case 103:
    case 104:
        return "TPattern(comp): ParseReg Unmatched ()";
    case 105:
        return "TPattern(comp): ParseReg Junk On End";
    case 106:
        return "TPattern(comp): *+ Operand Could Be Empty";
    case 107:
        return "TPattern(comp): Nested *?+";
    case 108:
        return "TPattern(comp): Bad Hex Digit";
    case 109:
        return "TPattern(comp): Invalid [] Range";
    case 110:
        return "TPattern(comp): Parse Atom Trailing \\";
    case 111:
        return "TPattern(comp): No Hex Code After \\x";
    case 112:
        return "TPattern(comp): Hex Code After \\x Is Too Big";
    case 113:
        return "TPattern(comp): Unmatched []";
    case 114:
        return "TPattern(comp): Internal Urp";
    case 115:
        return "TPattern(comp): ?+*{ Follows Nothing";
    case 116:
        return "TPattern(comp): Trailing \\";
    case 119:
        return "TPattern(comp): RarseAtom Internal Disaster";
    case 122:
        return "TPattern(comp): BRACES Argument Too Big";
    case 124:
        return "TPattern(comp): BRACE Min Param Greater then Max";
    case 125:
        return "TPattern(comp): Unclosed (?#Comment)";
    case 126:
        return "TPattern(comp): Braces '{min,max}' and non-greedy ops '*?', '+?', '?"
               "?' on complex "
               "atoms are not enabled";
    case 127:
        return "TPattern(comp): Urecognized Modifier";
    case 128:
        return "TPattern(comp): LinePairedSeparator must countain two different chars or no chars "
               "at all";
    case 1000:
        return "TPattern(exec): RegRepeat Called Inappropriately";
    case 1001:
        return "TPattern(exec): MatchPrim Memory Corruption";
    case 1002:
        return "TPattern(exec): MatchPrim Corrupted Pointers";
    case 1003:
        return "TPattern(exec): Not Assigned Expression Property";
    case 1004:
        return "TPattern(exec): Corrupted Program";
    case 1005:
        return "TPattern(exec): No Inpit String Specified";
    case 1006:
        return "TPattern(exec): Offset Must Be Greater Then 0";
    case 1007:
        return "TPattern(exec): ExecNext Without Exec[Pos]";
    case 1008:
        return "TPattern(exec): GetInputString Without InputString";
    case 1011:
        return "TPattern(dump): Corrupted Opcode";
    case 1014:
        return "TPattern(exec): Loop Stack Exceeded";
    case 1015:
        return "TPattern(exec): Loop Without LoopEntry !";
    default:
        return "Unknown error";
    }
}

void TPattern::RaiseError(int code)
{
    m_lastErrorCode = code;
    const int position = m_compilePosition;
    m_compilePosition = 0;
    std::string message = ErrorText(code);
    if (code < 1000)
        message += " (pos " + std::to_string(position) + ")";
    throw EPatternError(message, code, position);
}

} // namespace quillmere
