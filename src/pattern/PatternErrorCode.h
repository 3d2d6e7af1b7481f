#pragma once

namespace quillmere {

// The codes of EPatternError::ErrorId, one name per entry of TPattern::ErrorText. Codes below
// 1000 are compile errors (their message carries the compile position), the others arise while
// searching or setting options. Codes marked "never" have a message but no path raises them.
enum class PatternErrorCode : int {
    None = 0, // never
    NullArgument = 100, // compiling an empty pattern
    RegexpTooBig = 101, // never
    TooManyGroups = 102, // a group after kPatternMaxGroups
    UnclosedGroup = 103, // a group without its `)`
    UnopenedGroup = 104, // a `)` without an open group
    JunkOnEnd = 105, // text left after the pattern (the alternatives take everything else)
    OperandCouldBeEmpty = 106, // `*`, `+` or `{` after an atom that can match empty
    NestedQuantifier = 107, // a quantifier right after a quantifier
    BadHexDigit = 108, // `\x` followed by something else than hexadecimal digits
    InvalidClassRange = 109, // a class range whose end is below its start
    ClassTrailingBackslash = 110, // `\` ending the pattern inside a class
    NoHexCode = 111, // `\x` without its digits or its `}`
    HexCodeTooBig = 112, // `\x{...}` above 255
    UnclosedClass = 113, // a class without its `]`
    NoAtom = 114, // an atom starting at the end, `|` or `)` (the sequence parser stops there)
    QuantifierFollowsNothing = 115, // `*`, `+` or `?` with nothing before it
    TrailingBackslash = 116, // `\` ending the pattern
    EmptyLiteralRun = 119, // a literal run of no characters (cannot arise)
    BraceNumberTooBig = 122, // a brace number of more than 8 digits
    BraceMinAboveMax = 124, // `{min,max}` with min > max
    UnclosedComment = 125, // `(?#` without `)`
    ComplexLazyNotEnabled = 126, // never
    UnknownInlineModifier = 127, // a bad letter in `(?...)`, or no `)`
    BadLinePairedSeparator = 128, // a paired separator that is not two different characters
    RepeatOfComplexNode = 1000, // a counting loop over a node it cannot count (corrupt program)
    UnknownOpcode = 1001, // an opcode outside the table (corrupt program)
    ChainWithoutEnd = 1002, // a node chain that stops before the end node (corrupt program)
    NoExpression = 1003, // a search without a pattern
    CorruptProgram = 1004, // a program without its magic byte
    NoInputString = 1005, // a search without a subject
    OffsetBelowOne = 1006, // ExecPos with an offset below 1
    ExecNextWithoutMatch = 1007, // ExecNext without a match to go on from
    NoInputStringToGet = 1008, // never
    InputTooLong = 1010, // a subject longer than kPatternMaxTextLength
    DumpCorruptOpcode = 1011, // never
    UnknownModifier = 1013, // a bad modifier letter or index (its message is "Unknown error")
    LoopStackExceeded = 1014, // a complex loop nested inside kPatternMaxLoopNesting others
    LoopWithoutEntry = 1015, // a loop node reached outside its loop (corrupt program)
};

} // namespace quillmere
