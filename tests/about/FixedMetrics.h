#pragma once

#include "MarkupDrawing.h"

namespace quillmere {

// Metrics with round numbers: at 8 points a character is 4 pixels wide (5 when bold) and a line
// 10 pixels high; both grow with the size.
class FixedMetrics final : public MarkupMetrics {
public:
    int TextWidth(const MarkupFont& font, std::u16string_view text) const override
    {
        return static_cast<int>(text.size()) * (font.pointSize / 2 + (font.bold ? 1 : 0));
    }
    int LineHeight(const MarkupFont& font) const override { return font.pointSize + 2; }
};

} // namespace quillmere
