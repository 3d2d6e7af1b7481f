/*
 * Prepares the label's markup text before drawing: case-insensitive search and replace over
 * UTF-16, splitting a caption into lines once entities and break tags are rewritten, pulling
 * attribute values out of a tag, and reading numbers and colour values. Only ASCII letters are
 * folded for case, so every comparison here ignores case for a to z alone. MarkupLines runs its
 * replacements as successive whole-string passes, so each pass sees the output of the one before.
 * The two attribute helpers share AfterAttributeName, and MarkupColorValue falls back on
 * MarkupInteger.
 */
#include "MarkupText.h"

#include <array>
#include <limits>

namespace quillmere {

namespace {

struct Entity {
    std::u16string_view name;
    std::u16string_view character;
};

// Replaced in this order, so "&amp;lt;" becomes "&lt;", which a text run later shows as "<".
constexpr std::array<Entity, 7> kEntities { {
    { u"&amp;", u"&" },
    { u"&quot;", u"\"" },
    { u"&reg;", u"\u00AE" },
    { u"&copy;", u"\u00A9" },
    { u"&trade;", u"\u2122" },
    { u"&euro;", u"\u20AC" },
    { u"&nbsp;", u" " },
} };

struct ColorName {
    std::u16string_view name;
    TColor color;
};

// Matched whole and without regard to case by MarkupColorValue; a name is tried before the text is
// read as a number.
constexpr std::array<ColorName, 52> kColorNames { {
    { u"clBlack", 0x000000 },
    { u"clMaroon", 0x000080 },
    { u"clGreen", 0x008000 },
    { u"clOlive", 0x008080 },
    { u"clNavy", 0x800000 },
    { u"clPurple", 0x800080 },
    { u"clTeal", 0x808000 },
    { u"clGray", 0x808080 },
    { u"clSilver", 0xC0C0C0 },
    { u"clRed", 0x0000FF },
    { u"clLime", 0x00FF00 },
    { u"clYellow", 0x00FFFF },
    { u"clBlue", 0xFF0000 },
    { u"clFuchsia", 0xFF00FF },
    { u"clAqua", 0xFFFF00 },
    { u"clWhite", 0xFFFFFF },
    { u"clMoneyGreen", 0xC0DCC0 },
    { u"clSkyBlue", 0xF0CAA6 },
    { u"clCream", 0xF0FBFF },
    { u"clMedGray", 0xA4A0A0 },
    { u"clLtGray", 0xC0C0C0 },
    { u"clDkGray", 0x808080 },
    { u"clNone", 0x1FFFFFFF },
    { u"clDefault", 0x20000000 },
    { u"clScrollBar", 0xFF000000 },
    { u"clBackground", 0xFF000001 },
    { u"clActiveCaption", 0xFF000002 },
    { u"clInactiveCaption", 0xFF000003 },
    { u"clMenu", 0xFF000004 },
    { u"clWindow", 0xFF000005 },
    { u"clWindowFrame", 0xFF000006 },
    { u"clMenuText", 0xFF000007 },
    { u"clWindowText", 0xFF000008 },
    { u"clCaptionText", 0xFF000009 },
    { u"clActiveBorder", 0xFF00000A },
    { u"clInactiveBorder", 0xFF00000B },
    { u"clAppWorkSpace", 0xFF00000C },
    { u"clHighlight", 0xFF00000D },
    { u"clHighlightText", 0xFF00000E },
    { u"clBtnFace", 0xFF00000F },
    { u"clBtnShadow", 0xFF000010 },
    { u"clGrayText", 0xFF000011 },
    { u"clBtnText", 0xFF000012 },
    { u"clInactiveCaptionText", 0xFF000013 },
    { u"clBtnHighlight", 0xFF000014 },
    { u"cl3DDkShadow", 0xFF000015 },
    { u"cl3DLight", 0xFF000016 },
    { u"clInfoText", 0xFF000017 },
    { u"clInfoBk", 0xFF000018 },
    { u"clHotLight", 0xFF00001A },
    { u"clMenuHighlight", 0xFF00001D },
    { u"clMenuBar", 0xFF00001E },
} };

// Only ASCII letters are folded, so texts of different lengths never match and any non-ASCII
// character must match exactly.
bool EqualNoCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

// Every character at or below the space, control characters included, counts as a blank at either
// end; an all-blank text trims to empty.
std::u16string_view TrimBlanks(std::u16string_view text)
{
    while (!text.empty() && text.front() <= u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() <= u' ')
        text.remove_suffix(1);
    return text;
}

// Where the attribute's name ends, or npos when the tag does not hold it.
std::size_t AfterAttributeName(std::u16string_view tag, std::u16string_view name)
{
    const bool isColor = EqualNoCase(name, u"COLOR");
    for (std::size_t at = FindNoCase(tag, name); at != std::u16string_view::npos;
         at = FindNoCase(tag, name, at + 1)) {
        // A match two characters after "BG" belongs to "BGCOLOR" and is skipped, and the search
        // goes on from the next position, so in "BGCOLOR=1 COLOR=2" the second match is the one
        // taken.
        if (isColor && at >= 2 && EqualNoCase(tag.substr(at - 2, 2), u"BG"))
            continue;
        return at + name.size();
    }
    return std::u16string_view::npos;
}

// Either letter case counts as a hexadecimal digit; decimal callers reject 10 to 15 by comparing
// the digit with the base.
int DigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    const char16_t upper = UpperAscii(c);
    if (upper >= u'A' && upper <= u'F')
        return upper - u'A' + 10;
    return -1;
}

} // namespace

char16_t UpperAscii(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

std::u16string UpperAscii(std::u16string_view text)
{
    std::u16string upper(text);
    for (char16_t& c : upper)
        c = UpperAscii(c);
    return upper;
}

std::size_t FindNoCase(std::u16string_view text, std::u16string_view what, std::size_t from)
{
    // An empty `what`, or one longer than the text, finds nothing rather than matching at `from`.
    if (what.empty() || what.size() > text.size())
        return std::u16string_view::npos;
    const char16_t first = UpperAscii(what.front());
    // Only starts that leave room for the whole of `what` are tried, so a `from` past the end
    // tries none.
    for (std::size_t at = from; at + what.size() <= text.size(); ++at) {
        if (UpperAscii(text[at]) == first && EqualNoCase(text.substr(at, what.size()), what))
            return at;
    }
    return std::u16string_view::npos;
}

std::u16string ReplaceNoCase(
    std::u16string_view text, std::u16string_view what, std::u16string_view with)
{
    std::u16string result;
    result.reserve(text.size());
    std::size_t done = 0;
    // Each search starts after the last replacement, so text brought in by `with` is never
    // searched again: replacing "<HR>" with "<HR>\r\n" finishes in one pass instead of looping.
    for (std::size_t at = FindNoCase(text, what); at != std::u16string_view::npos;
         at = FindNoCase(text, what, done)) {
        result.append(text.substr(done, at - done));
        result.append(with);
        done = at + what.size();
    }
    result.append(text.substr(done));
    return result;
}

std::vector<std::u16string> MarkupLines(std::u16string_view caption)
{
    std::u16string text(caption);
    for (const Entity& entity : kEntities)
        text = ReplaceNoCase(text, entity.name, entity.character);
    // Typed CR LF pairs go before the tags become breaks, so only "<BR>", "<HR>" and any lone CR
    // or LF end a line.
    text = ReplaceNoCase(text, u"\r\n", u"");
    text = ReplaceNoCase(text, u"<BR>", u"\r\n");
    // The tag stays in its line and the line ends right after it, so text following a rule starts
    // on a new line.
    text = ReplaceNoCase(text, u"<HR>", u"<HR>\r\n");

    std::vector<std::u16string> lines;
    std::size_t start = 0;
    // Example: "a<BR>b" becomes "a\r\nb" and splits into "a" and "b"; "<BR><BR>" gives two empty
    // lines, and an empty caption gives no lines at all.
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines.emplace_back(text, start, end - start);
        // A CR directly followed by LF is one break; a lone CR or LF is a break of its own.
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size()
            && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

bool HasAttribute(std::u16string_view tag, std::u16string_view name)
{
    return AfterAttributeName(tag, name) != std::u16string_view::npos;
}

std::u16string AttributeValue(std::u16string_view tag, std::u16string_view name)
{
    const std::size_t after = AfterAttributeName(tag, name);
    if (after == std::u16string_view::npos)
        return {};
    const std::u16string_view rest = tag.substr(after);
    // A double quote in the rest of the tag is looked for first, then a single quote; the value
    // lies between that quote and the next one of the same kind, so FACE="Arial Black" gives
    // "Arial Black", and an unclosed quote gives an empty value.
    for (const char16_t quote : { u'"', u'\'' }) {
        const std::size_t open = rest.find(quote);
        if (open == std::u16string_view::npos)
            continue;
        const std::size_t close = rest.find(quote, open + 1);
        if (close == std::u16string_view::npos)
            return {};
        return std::u16string(rest.substr(open + 1, close - open - 1));
    }
    // Without quotes the value is what follows the name and one skipped character, cut at the
    // first space: "SIZE = 12 COLOR=x" gives "12".
    std::u16string_view value = TrimBlanks(rest);
    if (!value.empty())
        value.remove_prefix(1); // the "="
    value = TrimBlanks(value);
    return std::u16string(value.substr(0, value.find(u' ')));
}

std::optional<std::int32_t> MarkupInteger(std::u16string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    // Either prefix switches to base 16: "$1F" and "0x1F" both give 31, and a sign may stand
    // before the prefix, as "-$10" gives -16.
    int base = 10;
    if (!text.empty() && text.front() == u'$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == u'0' && UpperAscii(text[1]) == u'X') {
        base = 16;
        text.remove_prefix(2);
    }
    // A sign or prefix with no digits after it, like an empty text, is no number.
    if (text.empty())
        return std::nullopt;
    // Hexadecimal numbers may use all 32 bits (colours with a high byte); decimal ones are signed.
    const std::uint64_t limit
        = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (const char16_t c : text) {
        const int digit = DigitValue(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Checking after every digit keeps the value well inside 64 bits, since it never exceeds
        // the limit times the base plus one digit.
        if (value > limit)
            return std::nullopt;
    }
    // The negation is done on unsigned 64 bits and cut to 32, so "-2147483648" gives the lowest
    // int32 and "$FFFFFFFF" gives -1, neither through signed overflow.
    const auto bits = static_cast<std::uint32_t>(negative ? (0 - value) : value);
    return static_cast<std::int32_t>(bits);
}

std::optional<TColor> MarkupColorValue(std::u16string_view value)
{
    std::u16string text(value);
    // Only a leading "#" is changed, so "#FF" then reads as the hexadecimal number "$FF".
    if (!text.empty() && text.front() == u'#')
        text.front() = u'$';
    for (const ColorName& entry : kColorNames)
        if (EqualNoCase(text, entry.name))
            return entry.color;
    // The number's bits carry over unchanged: "-1" gives 0xFFFFFFFF and "$FF" gives 0x000000FF.
    if (const auto number = MarkupInteger(text))
        return static_cast<TColor>(*number);
    return std::nullopt;
}

} // namespace quillmere
