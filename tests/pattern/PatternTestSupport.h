#pragma once

#include "PatternEngine.h"

#include <string>
#include <string_view>

namespace quillmere {

// The address pattern and the modifiers the scanner compiles it with.
inline constexpr std::string_view kAddressPattern
    = "[_a-zA-Z\\d\\-\\.]+@[_a-zA-Z\\d\\-]+(\\.[_a-zA-Z\\d\\-]+)+";

// Sets up a pattern as the address scanner does ("-x", then g and s on) and assigns `expression`.
void PrepareLikeScanner(TPattern& pattern, std::string_view expression);

// Applies `modifiers` with SetModifierText to a new object, then assigns `expression`.
void Prepare(TPattern& pattern, std::string_view modifiers, std::string_view expression);

// Every match of Exec + ExecNext over `subject`, as "pos:text" separated by spaces, each followed
// by the groups that took part as "{n:pos:text}". Example: "1:abab{1:3:ab} 7:ab{1:7:ab}".
std::string AllMatches(TPattern& pattern, std::string_view subject);

} // namespace quillmere
