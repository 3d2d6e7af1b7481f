/*
 * Supplies the EPatternError constructor, the message table behind TPattern::ErrorText, and
 * RaiseError, where each TPattern error is recorded and thrown. ErrorText maps each
 * PatternErrorCode to a fixed message tagged comp, exec or dump. Codes without an entry,
 * UnknownModifier among them, share one generic message. RaiseError sets LastErrorCode, takes the
 * saved compile position and clears it, and appends that position to the message for codes below
 * 1000 before throwing.
 */
#include "PatternEngine.h"

namespace quillmere {

// The code and position are kept beside the message, so a handler can branch on ErrorId without
// parsing what().
EPatternError::EPatternError(const std::string& message, int errorId, int errorPos)
    : std::runtime_error(message)
    , ErrorId(errorId)
    , ErrorPos(errorPos)
{
}

std::string TPattern::ErrorText(int code) const
{
    using Code = PatternErrorCode;
    // The int is cast to the enum without a check, so any value reaches the switch; values with no
    // case end at default.
    switch (static_cast<Code>(code)) {
    case Code::None:
        return "No errors";
    case Code::NullArgument:
        return "TPattern(comp): Null Argument";
    case Code::RegexpTooBig:
        return "TPattern(comp): Regexp Too Big";
    case Code::TooManyGroups:
        return "TPattern(comp): ParseReg Too Many ()";
    case Code::UnclosedGroup:
    // Both group mismatches share one message; ErrorId still tells them apart.
    case Code::UnopenedGroup:
        return "TPattern(comp): ParseReg Unmatched ()";
    case Code::JunkOnEnd:
        return "TPattern(comp): ParseReg Junk On End";
    case Code::OperandCouldBeEmpty:
        return "TPattern(comp): *+ Operand Could Be Empty";
    case Code::NestedQuantifier:
        return "TPattern(comp): Nested *?+";
    case Code::BadHexDigit:
        return "TPattern(comp): Bad Hex Digit";
    case Code::InvalidClassRange:
        return "TPattern(comp): Invalid [] Range";
    case Code::ClassTrailingBackslash:
        return "TPattern(comp): Parse Atom Trailing \\";
    case Code::NoHexCode:
        return "TPattern(comp): No Hex Code After \\x";
    case Code::HexCodeTooBig:
        return "TPattern(comp): Hex Code After \\x Is Too Big";
    case Code::UnclosedClass:
        return "TPattern(comp): Unmatched []";
    case Code::NoAtom:
        return "TPattern(comp): Internal Urp";
    case Code::QuantifierFollowsNothing:
        return "TPattern(comp): ?+*{ Follows Nothing";
    case Code::TrailingBackslash:
        return "TPattern(comp): Trailing \\";
    case Code::EmptyLiteralRun:
        return "TPattern(comp): RarseAtom Internal Disaster";
    case Code::BraceNumberTooBig:
        return "TPattern(comp): BRACES Argument Too Big";
    case Code::BraceMinAboveMax:
        return "TPattern(comp): BRACE Min Param Greater then Max";
    case Code::UnclosedComment:
        return "TPattern(comp): Unclosed (?#Comment)";
    case Code::ComplexLazyNotEnabled:
        return "TPattern(comp): Braces '{min,max}' and non-greedy ops '*?', '+?', '?"
               "?' on complex "
               "atoms are not enabled";
    case Code::UnknownInlineModifier:
        return "TPattern(comp): Urecognized Modifier";
    case Code::BadLinePairedSeparator:
        return "TPattern(comp): LinePairedSeparator must countain two different chars or no chars "
               "at all";
    case Code::RepeatOfComplexNode:
        return "TPattern(exec): RegRepeat Called Inappropriately";
    case Code::UnknownOpcode:
        return "TPattern(exec): MatchPrim Memory Corruption";
    case Code::ChainWithoutEnd:
        return "TPattern(exec): MatchPrim Corrupted Pointers";
    case Code::NoExpression:
        return "TPattern(exec): Not Assigned Expression Property";
    case Code::CorruptProgram:
        return "TPattern(exec): Corrupted Program";
    case Code::NoInputString:
        return "TPattern(exec): No Inpit String Specified";
    case Code::OffsetBelowOne:
        return "TPattern(exec): Offset Must Be Greater Then 0";
    case Code::ExecNextWithoutMatch:
        return "TPattern(exec): ExecNext Without Exec[Pos]";
    case Code::NoInputStringToGet:
        return "TPattern(exec): GetInputString Without InputString";
    case Code::InputTooLong:
        return "TPattern(exec): Input String Too Long";
    case Code::DumpCorruptOpcode:
        return "TPattern(dump): Corrupted Opcode";
    case Code::LoopStackExceeded:
        return "TPattern(exec): Loop Stack Exceeded";
    case Code::LoopWithoutEntry:
        return "TPattern(exec): Loop Without LoopEntry !";
    default: // UnknownModifier (1013) among them
        return "Unknown error";
    }
}

void TPattern::RaiseError(int code)
{
    // Recorded before throwing, so LastErrorCode holds the code even where the exception is caught
    // and discarded.
    m_lastErrorCode = code;
    // The position is taken and reset to 0, so a later search error does not carry a stale compile
    // position.
    const int position = m_compilePosition;
    m_compilePosition = 0;
    std::string message = ErrorText(code);
    // Codes below 1000 get the position appended. E.g. TooManyGroups (102) at cursor 7 reads
    // "TPattern(comp): ParseReg Too Many () (pos 7)". BadLinePairedSeparator (128), which a setter
    // raises, is below 1000 too and so ends with (pos 0).
    if (code < static_cast<int>(PatternErrorCode::RepeatOfComplexNode)) // a compile error
        message += " (pos " + std::to_string(position) + ")";
    throw EPatternError(message, code, position);
}

} // namespace quillmere
