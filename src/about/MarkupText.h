#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text side of the HTML label's markup, apart from any drawing: preparing a caption into
// lines, reading attribute values out of a tag and converting colour values. Plain C++ so that the
// whole markup routine can be fuzzed without a window system.

namespace quillmere {

// A colour as the label controls store it: 0x00BBGGRR (blue in the high byte) for a plain colour,
// or 0xFF000000 plus a system colour index.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clNavy = 0x00800000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clBtnShadow = 0xFF000010;
inline constexpr TColor clGrayText = 0xFF000011;
inline constexpr TColor clBtnHighlight = 0xFF000014;

char16_t UpperAscii(char16_t c);
std::u16string UpperAscii(std::u16string_view text);
// The first place of `what` in `text` from `from` on, letter case ignored; npos when none.
std::size_t FindNoCase(std::u16string_view text, std::u16string_view what, std::size_t from = 0);
// Every `what` in `text` replaced by `with`, letter case ignored, in one left-to-right pass.
std::u16string ReplaceNoCase(
    std::u16string_view text, std::u16string_view what, std::u16string_view with);

// A caption made ready for the markup routine: the character entities replaced, typed CR LF pairs
// removed, "<BR>" turned into a line break and "<HR>" followed by one, then split at every line
// break (CR LF, lone CR or lone LF). A break at the very end adds no empty line.
std::vector<std::u16string> MarkupLines(std::u16string_view caption);

// The value of attribute `name` in a tag's text (the characters between "<" and ">"), empty when
// the tag does not hold it. For "COLOR" an occurrence that ends "BGCOLOR" does not count.
std::u16string AttributeValue(std::u16string_view tag, std::u16string_view name);
bool HasAttribute(std::u16string_view tag, std::u16string_view name);

// A whole number as the markup takes it: optional sign, then decimal digits, or hexadecimal digits
// after "$" or "0X"; none when the text is anything else or does not fit 32 bits.
std::optional<std::int32_t> MarkupInteger(std::u16string_view text);

// A COLOR or BGCOLOR value: a leading "#" reads as "$" (so "#FF0000" is 0xFF0000, blue), else a
// number as MarkupInteger reads it, or a colour name such as "clRed" in any letter case. None for
// anything else.
std::optional<TColor> MarkupColorValue(std::u16string_view value);

} // namespace quillmere
