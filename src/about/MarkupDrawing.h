#pragma once

#include "MarkupText.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// A font of the markup: the label's typeface at a size in points, with the styles tags add.
struct MarkupFont {
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const MarkupFont&) const = default;
};

// How wide a text and how tall a line is in a font; the Qt fonts in the program, a fixed table in
// tests and the fuzzer.
class MarkupMetrics {
public:
    virtual ~MarkupMetrics() = default;
    virtual int TextWidth(const MarkupFont& font, std::u16string_view text) const = 0;
    virtual int LineHeight(const MarkupFont& font) const = 0;
};

// What the canvas holds when the routine starts.
struct MarkupCanvas {
    MarkupFont font;
    TColor fontColor = clBlack;
    TColor brushColor = clWhite;
    bool brushClear = true;
    TColor penColor = clBlack;
    int penWidth = 1;
};

struct MarkupRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

enum class MarkupMode { Show, MeasureWidth, MeasureHeight };

struct MarkupRequest {
    MarkupRect rect;
    MarkupMode mode = MarkupMode::Show;
    bool selected = false; // selected and disabled draw in the canvas colours, tags colour nothing
    bool disabled = false;
    int mouseX = 0; // (0, 0) is no mouse position
    int mouseY = 0;
};

// A piece of text drawn with its top-left corner at (x, y).
struct MarkupRun {
    int x = 0;
    int y = 0;
    std::u16string text;
    MarkupFont font;
    TColor color = clBlack;
    bool opaque = false; // filled with `background` behind the text
    TColor background = clWhite;
};

// A horizontal rule from (left, y) to (right, y).
struct MarkupRule {
    int left = 0;
    int right = 0;
    int y = 0;
    int penWidth = 1;
    TColor color = clBlack;
};

struct MarkupOutput {
    int measure = 0; // the width or the height, by mode
    bool linkFound = false; // a link lies under the mouse position
    std::u16string linkTarget;
    std::vector<MarkupRun> runs; // show mode only, in drawing order
    std::vector<MarkupRule> rules;
};

// The markup drawing routine: parses a caption of the label's markup and, by mode, lays out the
// runs and rules to draw, or measures the width or the height, hit-testing the mouse position
// against the links meanwhile. Cost: linear in the caption's length (each line is measured once
// more when it is not left-aligned). Bad markup never stops it: a stray "<" is dropped, unknown
// tags and tags with a number or colour that does not convert are ignored.
MarkupOutput DrawMarkup(const MarkupMetrics& metrics, const MarkupCanvas& canvas,
    std::u16string_view caption, const MarkupRequest& request);

// The largest x extent of any line.
int MarkupWidth(const MarkupMetrics& metrics, const MarkupCanvas& canvas, std::u16string_view text);
// The height of all lines and rules plus 1; an empty text is one line high (plus 1).
int MarkupHeight(
    const MarkupMetrics& metrics, const MarkupCanvas& canvas, std::u16string_view text);

// Limits that keep any markup drawable: font sizes (points), indents and rule widths (pixels).
inline constexpr int kMarkupLargestPointSize = 512;
inline constexpr int kMarkupLargestIndent = 1'000'000;
inline constexpr int kMarkupWidestRule = 1000;

} // namespace quillmere
