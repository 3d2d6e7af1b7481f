#include "PatternCompiler.h"

#include "PatternFault.h"
#include "PatternModifiers.h"

#include <cstring>
#include <stdexcept>

namespace quillmere {

namespace {

constexpr const char* kMetaCharacters = "^$.[()|?+*\\{";

bool IsQuantifier(char c)
{
    return c == '*' || c == '+' || c == '?' || c == '{';
}
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Members of a class being parsed, with the range state of the class syntax.
struct ClassBuilder {
    CharSet members;
    bool caseFolded = false;
    const unsigned char* caseFlip = nullptr;
    unsigned char rangeStart = 0;
    bool rangeOpen = false; // a `-` may now form a range

    // NUL never occurs in a subject, so a class that names it simply does not hold it.
    void Add(unsigned char c)
    {
        rangeOpen = false;
        if (c == 0)
            return;
        members.set(c);
        if (caseFolded)
            members.set(caseFlip[c]);
    }
    void AddRangeStart(unsigned char c)
    {
        Add(c);
        rangeStart = c;
        rangeOpen = true;
    }
    void AddAll(std::string_view text)
    {
        for (char c : text)
            Add(static_cast<unsigned char>(c));
    }
    // Code page 1251 Cyrillic letters in alphabetical order: lower case (224..255) with yo
    // (184) after ie, upper case (192..223) with YO (168) after IE.
    void AddCyrillic(int first, int yo)
    {
        for (int c = first; c < first + 32; ++c) {
            Add(static_cast<unsigned char>(c));
            if (c == first + 5)
                Add(static_cast<unsigned char>(yo));
        }
    }
};

} // namespace

PatternCompiler::PatternCompiler(const CompileSettings& settings)
    : m_settings(settings)
{
}

PatternProgram PatternCompiler::Compile(std::string_view expression)
{
    const std::size_t size = MeasureProgram(expression);
    m_code.assign(size, 0);
    const int flags = RunPass(false);
    if (m_emitted != size)
        throw std::logic_error("pattern compiler: the program ends short of its counted size");

    PatternProgram program;
    program.code = std::move(m_code);
    try {
        program.start
            = DeriveStartData(program, (flags & StartsWithRepeat) != 0, m_settings.caseFlip);
    } catch (const PatternFault& fault) {
        throw PatternFault(static_cast<PatternErrorCode>(fault.code), static_cast<int>(m_cursor));
    }
    return program;
}

std::size_t PatternCompiler::MeasureProgram(std::string_view expression)
{
    expression = expression.substr(0, expression.find('\0'));
    if (expression.empty())
        throw PatternFault(PatternErrorCode::NullArgument);
    m_text.assign(expression);
    m_code.clear();
    RunPass(true);
    return m_emitted;
}

int PatternCompiler::RunPass(bool sizing)
{
    m_sizing = sizing;
    m_emitted = 0;
    m_cursor = 0;
    m_parseBits = m_settings.modifierBits;
    m_nextGroup = 1;
    AppendByte(kProgramMagic);
    int flags = 0;
    ParseReg(false, flags);
    return flags;
}

char PatternCompiler::Peek(std::size_t ahead) const
{
    return m_cursor + ahead <= m_text.size() ? m_text[m_cursor + ahead] : '\0';
}

void PatternCompiler::Fail(PatternErrorCode code) const
{
    throw PatternFault(code, static_cast<int>(m_cursor));
}

int PatternCompiler::ParseReg(bool group, int& flags)
{
    flags = HasWidth;
    const std::uint32_t outerBits = m_parseBits;
    int head = 0;
    int groupNumber = 0;
    if (group) {
        if (m_nextGroup > kPatternMaxGroups)
            Fail(PatternErrorCode::TooManyGroups);
        groupNumber = m_nextGroup++;
        head = AppendNode(static_cast<std::uint8_t>(OpOpenBase + groupNumber));
    }

    auto addAlternative = [&]() {
        int altFlags = 0;
        const int alternative = ParseSequence(altFlags);
        if (head != 0)
            LinkTail(head, alternative);
        else
            head = alternative;
        if ((altFlags & HasWidth) == 0)
            flags &= ~HasWidth;
        flags |= altFlags & StartsWithRepeat;
    };
    addAlternative();
    while (Cur() == '|') {
        ++m_cursor;
        addAlternative();
    }

    const int ender = AppendNode(
        group ? static_cast<std::uint8_t>(OpCloseBase + groupNumber) : std::uint8_t { OpEnd });
    LinkTail(head, ender);
    // Every alternative's last node leads to the ender.
    for (int node = head; node != 0; node = NextNode(node))
        LinkOperandTail(node, ender);

    if (group) {
        if (Cur() != ')')
            Fail(PatternErrorCode::UnclosedGroup);
        ++m_cursor;
    } else if (Cur() != '\0') {
        Fail(Cur() == ')' ? PatternErrorCode::UnopenedGroup : PatternErrorCode::JunkOnEnd);
    }
    m_parseBits = outerBits; // inline modifiers last to the end of their group
    return head;
}

int PatternCompiler::ParseSequence(int& flags)
{
    flags = 0;
    const int branch = AppendNode(OpBranch);
    int previous = 0;
    while (Cur() != '\0' && Cur() != '|' && Cur() != ')') {
        int pieceFlags = 0;
        const int piece = ParseQuantified(pieceFlags);
        flags |= pieceFlags & HasWidth;
        if (previous == 0)
            flags |= pieceFlags & StartsWithRepeat;
        else
            LinkTail(previous, piece);
        previous = piece;
    }
    if (previous == 0)
        AppendNode(OpNothing);
    return branch;
}

int PatternCompiler::ParseQuantified(int& flags)
{
    int atomFlags = 0;
    const int atom = ParseAtom(atomFlags);
    const char op = Cur();
    if (!IsQuantifier(op)) {
        flags = atomFlags;
        return atom;
    }
    if ((atomFlags & HasWidth) == 0 && op != '?')
        Fail(PatternErrorCode::OperandCouldBeEmpty);

    int min = 0;
    int max = 0;
    if (op == '{') {
        const std::size_t brace = m_cursor;
        if (!ParseBraces(min, max)) {
            m_cursor = brace; // not a quantifier: the `{` starts a literal run
            flags = atomFlags;
            return atom;
        }
    }
    const bool simple = (atomFlags & Simple) != 0;
    const bool lazy = Peek() == '?' || !Modifier(ModifierG);

    switch (op) {
    case '*':
        flags = StartsWithRepeat;
        if (simple) {
            InsertNode(lazy ? OpStarLazy : OpStar, atom, kNodeHeader);
        } else if (lazy) {
            BuildComplexLoop(atom, 0, kOpenBraceMax, true);
        } else {
            // A branch loop. `loop` (inserted where the atom began) offers two ways: another
            // pass through the atom, whose end `back` leads to `loop` again, or `exit`, whose
            // alternative is the empty `out` that leads on to what follows:
            //     loop  BRANCH   alternative: atom ... -> back    next: exit
            //     back  BACK                                      next: loop
            //     exit  BRANCH   alternative: out                 next: out
            //     out   NOTHING                                   next: what follows
            InsertNode(OpBranch, atom, kNodeHeader); // `loop` now stands at `atom`
            const int back = AppendNode(OpBack);
            LinkOperandTail(atom, back); // the atom's last node leads to `back`
            LinkOperandTail(atom, atom); // and `back` to `loop`
            LinkTail(atom, AppendNode(OpBranch)); // `exit`
            LinkTail(atom, AppendNode(OpNothing)); // `out`, `exit`'s alternative and next node
        }
        break;
    case '+':
        flags = HasWidth | StartsWithRepeat;
        if (simple) {
            InsertNode(lazy ? OpPlusLazy : OpPlus, atom, kNodeHeader);
        } else if (lazy) {
            BuildComplexLoop(atom, 1, kOpenBraceMax, true);
        } else {
            // The atom once, then a choice: `again` leads through `back` to another pass, `exit`
            // to the empty `out` and on to what follows:
            //     atom ...                                        next: again
            //     again BRANCH   alternative: back                next: exit
            //     back  BACK                                      next: atom
            //     exit  BRANCH   alternative: out                 next: out
            //     out   NOTHING                                   next: what follows
            const int again = AppendNode(OpBranch);
            LinkTail(atom, again);
            const int back = AppendNode(OpBack); // `again`'s alternative
            LinkTail(back, atom);
            LinkTail(again, AppendNode(OpBranch)); // `exit`
            LinkTail(atom, AppendNode(OpNothing)); // `out`, `exit`'s alternative and next node
        }
        break;
    case '?':
        flags = 0;
        if (!lazy) {
            // Two alternatives that meet again: `take` tries the atom, `skip` the empty way;
            // both lead to the empty `join` and on to what follows:
            //     take  BRANCH   alternative: atom ... -> join    next: skip
            //     skip  BRANCH   alternative: join                next: join
            //     join  NOTHING                                   next: what follows
            InsertNode(OpBranch, atom, kNodeHeader); // `take` now stands at `atom`
            LinkTail(atom, AppendNode(OpBranch)); // `skip`
            const int join = AppendNode(OpNothing); // `skip`'s alternative
            LinkTail(atom, join);
            LinkOperandTail(atom, join);
        } else if (simple) {
            InsertBracesNode(OpBracesLazy, atom, 0, 1);
        } else {
            BuildComplexLoop(atom, 0, 1, true);
        }
        break;
    default: // braces
        flags = max > 0 ? HasWidth | StartsWithRepeat : 0;
        if (simple) {
            InsertBracesNode(lazy ? OpBracesLazy : OpBraces, atom, min, max);
        } else {
            BuildComplexLoop(atom, min, max, lazy);
        }
        break;
    }

    ++m_cursor; // the quantifier character or the closing brace
    if (Cur() == '?')
        ++m_cursor;
    if (IsQuantifier(Cur()))
        Fail(PatternErrorCode::NestedQuantifier);
    return atom;
}

bool PatternCompiler::ParseBraces(int& min, int& max)
{
    ++m_cursor;
    const std::size_t minFrom = m_cursor;
    while (IsDigit(Cur()))
        ++m_cursor;
    const std::size_t minTo = m_cursor;
    if ((Cur() != '}' && Cur() != ',') || minTo == minFrom)
        return false;
    std::size_t maxFrom = minFrom;
    std::size_t maxTo = minTo;
    if (Cur() == ',') {
        ++m_cursor;
        maxFrom = m_cursor;
        while (IsDigit(Cur()))
            ++m_cursor;
        maxTo = m_cursor;
        if (Cur() != '}')
            return false;
    }
    // The numbers are read once the braces are known to close, with the cursor on the `}`.
    min = ParseNumber(minFrom, minTo);
    max = maxTo == maxFrom ? kOpenBraceMax : ParseNumber(maxFrom, maxTo);
    if (max < min)
        Fail(PatternErrorCode::BraceMinAboveMax);
    return true;
}

int PatternCompiler::ParseNumber(std::size_t from, std::size_t to)
{
    if (to - from > 8)
        Fail(PatternErrorCode::BraceNumberTooBig);
    int value = 0;
    for (std::size_t i = from; i < to; ++i)
        value = value * 10 + (m_text[i] - '0');
    return value;
}

// A counted loop around an atom that is not a single character node: an OpLoopEntry, which opens
// a loop counter, in front of the atom (now the loop body), then the loop node with the bounds
// and the way back to the body:
//     entry  LOOPENTRY                                    next: loop
//     body   atom ...                                     next: loop
//     loop   LOOP (LOOPLAZY)  min, max, body link: body   next: what follows
void PatternCompiler::BuildComplexLoop(int atom, int min, int max, bool lazy)
{
    InsertNode(OpLoopEntry, atom, kNodeHeader);
    const int body = atom + kNodeHeader; // the atom, moved behind the entry
    const int loop = AppendNode(lazy ? OpLoopLazy : OpLoop);
    AppendInt(min);
    AppendInt(max);
    AppendInt(body - loop);
    LinkTail(atom, loop);
    LinkTail(body, loop);
}

int PatternCompiler::ParseAtom(int& flags)
{
    flags = 0;
    if (Modifier(ModifierX)) {
        if (IsBlank(Cur())) {
            while (IsBlank(Cur()))
                ++m_cursor;
            return AppendNode(OpComment);
        }
        if (Cur() == '#') {
            while (Cur() != '\0' && Cur() != '\r' && Cur() != '\n')
                ++m_cursor;
            while (Cur() == '\r' || Cur() == '\n')
                ++m_cursor;
            return AppendNode(OpComment);
        }
    }

    const char c = Cur();
    ++m_cursor;
    const bool lineAnchors = Modifier(ModifierM) && m_settings.lineSeparatorsDefined;
    switch (c) {
    case '^':
        return AppendNode(lineAnchors ? OpLineStart : OpTextStart);
    case '$':
        return AppendNode(lineAnchors ? OpLineEnd : OpTextEnd);
    case '.':
        if (Modifier(ModifierS)) {
            flags = HasWidth | Simple;
            return AppendNode(OpAnyChar);
        }
        flags = HasWidth;
        return AppendNode(OpAnyButLineBreak);
    case '[': {
        const bool negated = Cur() == '^';
        if (negated)
            ++m_cursor;
        flags = HasWidth | Simple;
        return ParseClass(negated, Modifier(ModifierI));
    }
    case '(':
        if (Cur() == '?' && Peek() == '#') {
            m_cursor += 2;
            while (Cur() != '\0' && Cur() != ')')
                ++m_cursor;
            if (Cur() != ')')
                Fail(PatternErrorCode::UnclosedComment);
            ++m_cursor;
            return AppendNode(OpComment);
        }
        if (Cur() == '?') {
            ++m_cursor;
            const std::size_t from = m_cursor;
            while (Cur() != '\0' && Cur() != ')')
                ++m_cursor;
            if (Cur() != ')'
                || !ParseModifierText(
                    std::string_view(m_text).substr(from, m_cursor - from), m_parseBits))
                Fail(PatternErrorCode::UnknownInlineModifier);
            ++m_cursor;
            return AppendNode(OpComment);
        }
        {
            int groupFlags = 0;
            const int group = ParseReg(true, groupFlags);
            flags = groupFlags & (HasWidth | StartsWithRepeat);
            return group;
        }
    case '*':
    case '+':
    case '?':
        Fail(PatternErrorCode::QuantifierFollowsNothing);
    case '\0':
    case '|':
    case ')':
        Fail(PatternErrorCode::NoAtom);
    case '\\':
        if (Cur() == '\0')
            Fail(PatternErrorCode::TrailingBackslash);
        return ParseEscape(flags);
    default:
        --m_cursor;
        return ParseLiteralRun(flags);
    }
}

int PatternCompiler::ParseEscape(int& flags)
{
    const char c = Cur();
    int node = 0;
    flags = HasWidth | Simple;
    if (c >= '1' && c <= '9') {
        node = AppendNode(Modifier(ModifierI) ? OpBackRefCI : OpBackRef);
        AppendByte(static_cast<std::uint8_t>(c - '0'));
    } else {
        switch (c) {
        case 'A':
            flags = 0;
            node = AppendNode(OpTextStart);
            break;
        case 'Z':
            flags = 0;
            node = AppendNode(OpTextEnd);
            break;
        case 'd':
            node = AppendNode(OpDigit);
            break;
        case 'D':
            node = AppendNode(OpNonDigit);
            break;
        case 's':
        case 'S':
            node = EmitCharacterClass(m_settings.spaceCharacters, c == 'S');
            break;
        case 'w':
        case 'W':
            node = EmitCharacterClass(m_settings.wordCharacters, c == 'W');
            break;
        default: {
            const unsigned char literal = UnquoteChar();
            node = AppendNode(Modifier(ModifierI) ? OpLiteralCI : OpLiteral);
            if (literal != 0) // `\x00` names the end of a text: an empty literal
                AppendByte(literal);
            AppendByte(0);
            break;
        }
        }
    }
    ++m_cursor; // past the last character of the escape
    return node;
}

unsigned char PatternCompiler::UnquoteChar()
{
    auto hexDigit = [this](char d) -> unsigned {
        if (d >= '0' && d <= '9')
            return static_cast<unsigned>(d - '0');
        if (d >= 'a' && d <= 'f')
            return static_cast<unsigned>(d - 'a' + 10);
        if (d >= 'A' && d <= 'F')
            return static_cast<unsigned>(d - 'A' + 10);
        Fail(PatternErrorCode::BadHexDigit);
    };
    switch (Cur()) {
    case 't':
        return 9;
    case 'n':
        return 10;
    case 'r':
        return 13;
    case 'f':
        return 12;
    case 'a':
        return 7;
    case 'e':
        return 27;
    case 'x': {
        ++m_cursor;
        if (Cur() == '\0')
            Fail(PatternErrorCode::NoHexCode);
        unsigned value = 0;
        if (Cur() == '{') {
            for (;;) {
                ++m_cursor;
                if (Cur() == '\0')
                    Fail(PatternErrorCode::NoHexCode);
                if (Cur() == '}')
                    break;
                if ((value >> 4) != 0)
                    Fail(PatternErrorCode::HexCodeTooBig);
                value = value * 16 + hexDigit(Cur());
            }
            return static_cast<unsigned char>(value);
        }
        value = hexDigit(Cur());
        ++m_cursor;
        if (Cur() == '\0')
            Fail(PatternErrorCode::NoHexCode);
        return static_cast<unsigned char>(value * 16 + hexDigit(Cur()));
    }
    default:
        return static_cast<unsigned char>(Cur());
    }
}

// Writes the operand of a class node: up to three members as three bytes, more as a 256-bit set.
void PatternCompiler::FinishClass(int node, CharSet members, bool negated)
{
    const std::size_t count = members.count();
    if (count == 0 || count > kCharListSize) {
        // An empty class can only come from a class that named nothing but NUL.
        if (!m_sizing)
            m_code[static_cast<std::size_t>(node)] = OpCharSet;
        if (negated)
            members.flip();
        if (std::uint8_t* operand = Reserve(kCharSetSize))
            EncodeCharSetOperand(members, operand);
        return;
    }
    std::uint8_t bytes[kCharListSize] = {};
    int filled = 0;
    for (int c = 1; c < 256; ++c) {
        if (members.test(static_cast<std::size_t>(c)))
            bytes[filled++] = static_cast<std::uint8_t>(c);
    }
    for (int i = filled; i < kCharListSize; ++i)
        bytes[i] = bytes[filled - 1];
    for (const std::uint8_t byte : bytes)
        AppendByte(byte);
}

int PatternCompiler::EmitCharacterClass(std::string_view members, bool negated)
{
    const int node = AppendNode(negated ? OpNotCharList : OpCharList);
    ClassBuilder builder;
    builder.AddAll(members);
    FinishClass(node, builder.members, negated);
    return node;
}

int PatternCompiler::ParseClass(bool negated, bool caseFolded)
{
    const int node = AppendNode(negated ? OpNotCharList : OpCharList);
    ClassBuilder builder;
    builder.caseFolded = caseFolded;
    builder.caseFlip = m_settings.caseFlip;

    if (Cur() == ']') {
        builder.AddRangeStart(']');
        ++m_cursor;
    }
    while (Cur() != '\0' && Cur() != ']') {
        if (Cur() == '-' && builder.rangeOpen && Peek() != '\0' && Peek() != ']') {
            ++m_cursor;
            if (Cur() == '\\' && Peek() != '\0' && std::strchr("dswDSW", Peek()) != nullptr) {
                builder.Add('-'); // `[a-\d]`: the `-` is a member, the class escape follows
                continue;
            }
            unsigned char end = static_cast<unsigned char>(Cur());
            if (Cur() == '\\') {
                ++m_cursor;
                end = UnquoteChar();
            }
            const unsigned char start = builder.rangeStart;
            const bool russian = Modifier(ModifierR);
            if (russian && start == 224 && end == 255) {
                builder.AddCyrillic(224, 184);
            } else if (russian && start == 192 && end == 223) {
                builder.AddCyrillic(192, 168);
            } else if (russian && start == 224 && end == 223) {
                builder.AddCyrillic(224, 184);
                builder.AddCyrillic(192, 168);
            } else {
                if (end < start)
                    Fail(PatternErrorCode::InvalidClassRange);
                for (int ch = start; ch <= end; ++ch)
                    builder.Add(static_cast<unsigned char>(ch));
            }
            if (Cur() != '\0') // `[x-\` ends the pattern inside the range
                ++m_cursor;
        } else if (Cur() == '\\') {
            ++m_cursor;
            switch (Cur()) {
            case '\0':
                Fail(PatternErrorCode::ClassTrailingBackslash);
            case 'd':
                builder.AddAll("0123456789");
                break;
            case 's':
                builder.AddAll(m_settings.spaceCharacters);
                break;
            case 'w':
                builder.AddAll(m_settings.wordCharacters);
                break;
            default:
                builder.AddRangeStart(UnquoteChar());
                break;
            }
            ++m_cursor;
        } else {
            builder.AddRangeStart(static_cast<unsigned char>(Cur()));
            ++m_cursor;
        }
    }
    FinishClass(node, builder.members, negated);
    if (Cur() != ']')
        Fail(PatternErrorCode::UnclosedClass);
    ++m_cursor;
    return node;
}

int PatternCompiler::ParseLiteralRun(int& flags)
{
    const char* run = m_text.c_str() + m_cursor;
    std::size_t length = std::strcspn(run, kMetaCharacters);
    if (length == 0) {
        if (*run != '{')
            Fail(PatternErrorCode::EmptyLiteralRun);
        length = std::strcspn(run + 1, kMetaCharacters) + 1;
    }
    // A quantifier after the run applies to its last character alone.
    if (length > 1 && IsQuantifier(run[length]))
        --length;
    flags = HasWidth | (length == 1 ? Simple : 0);

    const int node = AppendNode(Modifier(ModifierI) ? OpLiteralCI : OpLiteral);
    const bool extended = Modifier(ModifierX);
    while (length > 0 && !(extended && Cur() == '#')) {
        if (!extended || !IsBlank(Cur()))
            AppendByte(static_cast<std::uint8_t>(Cur()));
        ++m_cursor;
        --length;
    }
    AppendByte(0);
    return node;
}

std::uint8_t* PatternCompiler::Reserve(std::size_t count)
{
    const std::size_t at = m_emitted;
    m_emitted += count;
    if (m_sizing)
        return nullptr;
    if (m_emitted > m_code.size())
        throw std::logic_error("pattern compiler: the program outgrows its counted size");
    return m_code.data() + at;
}

int PatternCompiler::AppendNode(std::uint8_t opcode)
{
    const int node = static_cast<int>(m_emitted);
    std::uint8_t* header = Reserve(kNodeHeader);
    if (header == nullptr)
        return kSizingNode;
    header[0] = opcode;
    WriteInt32(header + 1, 0);
    return node;
}

void PatternCompiler::AppendByte(std::uint8_t value)
{
    if (std::uint8_t* byte = Reserve(1))
        *byte = value;
}

void PatternCompiler::AppendInt(std::int32_t value)
{
    if (std::uint8_t* bytes = Reserve(4))
        WriteInt32(bytes, value);
}

void PatternCompiler::InsertNode(std::uint8_t opcode, int position, int size)
{
    const std::size_t end = m_emitted;
    if (Reserve(static_cast<std::size_t>(size)) == nullptr)
        return;
    std::uint8_t* at = m_code.data() + position;
    std::memmove(at + size, at, end - static_cast<std::size_t>(position));
    at[0] = opcode;
    std::memset(at + 1, 0, static_cast<std::size_t>(size) - 1);
}

// A counting loop with its minimum and maximum, in front of the simple node it repeats.
void PatternCompiler::InsertBracesNode(std::uint8_t opcode, int position, int min, int max)
{
    InsertNode(opcode, position, kNodeHeader + kBracesOperandSize);
    if (m_sizing)
        return;
    WriteInt32(m_code.data() + position + kBoundsMin, min);
    WriteInt32(m_code.data() + position + kBoundsMax, max);
}

int PatternCompiler::NextNode(int node) const
{
    if (m_sizing)
        return 0;
    const std::int32_t link = ReadInt32(m_code.data() + node + kNodeLink);
    return link == 0 ? 0 : node + link;
}

void PatternCompiler::LinkTail(int node, int target)
{
    if (m_sizing)
        return;
    int last = node;
    for (int next = NextNode(last); next != 0; next = NextNode(last))
        last = next;
    WriteInt32(m_code.data() + last + kNodeLink, target - last);
}

void PatternCompiler::LinkOperandTail(int node, int target)
{
    // An OpBranch's operand is its alternative, the node right after its header.
    if (!m_sizing && node != 0 && m_code[static_cast<std::size_t>(node)] == OpBranch)
        LinkTail(node + kNodeHeader, target);
}

} // namespace quillmere
