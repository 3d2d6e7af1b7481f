// libFuzzer target for the HTML label's markup routine: any caption, in every draw mode, with a
// mouse position taken from the input. The routine must neither crash, hang nor read past its
// text, and its measures must stay sane.
#include "MarkupDrawing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Widths grow with the size and the bold style, so that sizes and styles reach the layout.
class FixedMetrics final : public quillmere::MarkupMetrics {
public:
    int TextWidth(const quillmere::MarkupFont& font, std::u16string_view text) const override
    {
        const long long perChar = (font.pointSize * (font.bold ? 6 : 5)) / 8 + 1;
        return static_cast<int>(perChar * static_cast<long long>(text.size()));
    }
    int LineHeight(const quillmere::MarkupFont& font) const override
    {
        return font.pointSize * 11 / 8 + 2;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int mouseX = data[0];
    const int mouseY = data[1];
    // Bytes as Windows-1252 text would give them; the routine only looks at ASCII.
    std::u16string caption(data + 2, data + size);

    const FixedMetrics metrics;
    quillmere::MarkupCanvas canvas;
    canvas.brushClear = (data[0] & 1) != 0;
    for (const auto mode : { quillmere::MarkupMode::Show, quillmere::MarkupMode::MeasureWidth,
             quillmere::MarkupMode::MeasureHeight }) {
        quillmere::MarkupRequest request;
        request.mode = mode;
        request.rect = { 0, 0, 349, 27 };
        request.mouseX = mouseX;
        request.mouseY = mouseY;
        request.disabled = (data[1] & 1) != 0;
        const auto output = quillmere::DrawMarkup(metrics, canvas, caption, request);
        for (const auto& run : output.runs)
            if (run.text.empty() || run.font.pointSize < 1
                || run.font.pointSize > quillmere::kMarkupLargestPointSize)
                std::abort();
        if (output.linkFound && output.linkTarget.size() > caption.size())
            std::abort();
    }
    if (quillmere::MarkupHeight(metrics, canvas, caption) < 1
        || quillmere::MarkupWidth(metrics, canvas, caption) < 0)
        std::abort();
    return 0;
}
