#include "ByteSearch.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quillmere {

namespace {

#ifdef __SSE2__
__m128i Load(const char* bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// A bit per byte of the sixteen at `bytes` that is `a` or `b`.
unsigned EitherOf(const char* bytes, char a, char b)
{
    const __m128i v = Load(bytes);
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(a)), _mm_cmpeq_epi8(v, _mm_set1_epi8(b)))));
}

// True when one of the 64 bytes at `bytes` is `a` or `b`: a long stretch is passed over with one
// test per 64 bytes.
bool AnyOfIn64(const char* bytes, char a, char b)
{
    const __m128i wantA = _mm_set1_epi8(a);
    const __m128i wantB = _mm_set1_epi8(b);
    __m128i hits = _mm_setzero_si128();
    for (int offset = 0; offset < 64; offset += 16) {
        const __m128i v = Load(bytes + offset);
        hits = _mm_or_si128(hits, _mm_or_si128(_mm_cmpeq_epi8(v, wantA), _mm_cmpeq_epi8(v, wantB)));
    }
    return _mm_movemask_epi8(hits) != 0;
}
#endif

} // namespace

std::size_t FindAtOrZero(std::string_view text)
{
    const char* const bytes = text.data();
    std::size_t at = 0;
#ifdef __SSE2__
    while (at + 64 <= text.size() && !AnyOfIn64(bytes + at, '@', '\0'))
        at += 64;
    for (; at + 16 <= text.size(); at += 16) {
        if (const unsigned hits = EitherOf(bytes + at, '@', '\0'); hits != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(hits));
    }
#endif
    for (; at < text.size(); ++at) {
        if (bytes[at] == '@' || bytes[at] == '\0')
            return at;
    }
    return text.size();
}

std::size_t AfterLastLineBreak(std::string_view text)
{
    const char* const bytes = text.data();
    std::size_t end = text.size();
#ifdef __SSE2__
    while (end >= 64 && !AnyOfIn64(bytes + end - 64, '\n', '\r'))
        end -= 64;
    for (; end >= 16; end -= 16) {
        if (const unsigned hits = EitherOf(bytes + end - 16, '\n', '\r'); hits != 0)
            return end - 16 + static_cast<std::size_t>(31 - __builtin_clz(hits)) + 1;
    }
#endif
    for (; end > 0; --end) {
        if (bytes[end - 1] == '\n' || bytes[end - 1] == '\r')
            return end;
    }
    return 0;
}

} // namespace quillmere
