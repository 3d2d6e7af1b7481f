// libFuzzer target for the pattern engine: the input is a modifier byte, a pattern, a NUL and a
// subject. The pattern is compiled with the six modifiers taken from the byte's low bits, every
// match of the subject is found with Exec and ExecNext, and each reported match is checked
// against the subject. Errors the engine raises on purpose are fine; crashes, sanitizer reports,
// hangs and wrong spans are findings.
#include "PatternEngine.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t split = input.find('\0');
    const std::string_view expression = input.substr(0, split);
    const std::string_view subject
        = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    // Backtracking is exponential on nested repetitions by design; short texts keep runs finite.
    if (expression.size() > 64 || subject.size() > 48)
        return 0;

    quillmere::TPattern pattern;
    try {
        for (int index = 1; index <= 6; ++index)
            pattern.SetModifierFlag(index, (data[0] >> (index - 1)) & 1);
        if ((data[0] & 0x40) != 0)
            pattern.SetLinePairedSeparator("");
        if ((data[0] & 0x80) != 0)
            pattern.SetLineBreakChars("\n;");
        pattern.SetExpression(expression);
        const std::string_view visible = subject.substr(0, subject.find('\0'));
        int previousEnd = 0;
        for (bool found = pattern.Exec(subject); found; found = pattern.ExecNext()) {
            const int pos = pattern.MatchPos(0);
            const int len = pattern.MatchLen(0);
            Check(pos >= 1 && len >= 0);
            Check(static_cast<std::size_t>(pos - 1 + len) <= visible.size());
            Check(pos - 1 >= previousEnd || len == 0);
            Check(pattern.MatchText(0)
                == visible.substr(
                    static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len)));
            for (int n = 1; n < 15; ++n) {
                if (pattern.MatchPos(n) < 0)
                    continue;
                Check(pattern.MatchLen(n) >= 0);
                Check(static_cast<std::size_t>(pattern.MatchPos(n) - 1 + pattern.MatchLen(n))
                    <= visible.size());
            }
            previousEnd = pos - 1 + len;
        }
    } catch (const quillmere::EPatternError& error) {
        Check(error.ErrorId != 1000 && error.ErrorId != 1001 && error.ErrorId != 1002
            && error.ErrorId != 1004 && error.ErrorId != 1015); // these mean a corrupt program
    }
    return 0;
}
