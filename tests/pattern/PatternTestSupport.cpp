#include "PatternTestSupport.h"

namespace quillmere {

void PrepareLikeScanner(TPattern& pattern, std::string_view expression)
{
    pattern.SetModifierText("-x");
    pattern.SetModifierFlag(4, true);
    pattern.SetModifierFlag(3, true);
    pattern.SetExpression(expression);
}

void Prepare(TPattern& pattern, std::string_view modifiers, std::string_view expression)
{
    pattern.SetModifierText(modifiers);
    pattern.SetExpression(expression);
}

std::string AllMatches(TPattern& pattern, std::string_view subject)
{
    std::string out;
    for (bool found = pattern.Exec(subject); found; found = pattern.ExecNext()) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(pattern.MatchPos(0)) + ":" + pattern.MatchText(0);
        for (int n = 1; n < 15; ++n) {
            if (pattern.MatchPos(n) > 0)
                out += "{" + std::to_string(n) + ":" + std::to_string(pattern.MatchPos(n)) + ":"
                    + pattern.MatchText(n) + "}";
        }
    }
    return out;
}

} // namespace quillmere
