#pragma once

namespace quillmere {

// The case flip used for case-insensitive matching: each letter of the Windows-1252 code page maps
// to its partner of the other case (a <-> A, e-acute <-> E-acute, s-caron <-> S-caron, y-diaeresis
// <-> Y-diaeresis ...); every other character, including letters without a single-byte partner
// such as sharp s and micro sign, maps to itself. The table has 256 entries.
const unsigned char* CaseFlip1252Table();

} // namespace quillmere
