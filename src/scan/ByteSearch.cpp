/*
 * Finds the first "@" or zero byte, and the position just after the last "\n" or "\r", in a byte
 * range. Each search first skips stretches holding neither byte, testing 64 bytes per step. It
 * then narrows the hit to a 16- or 32-byte vector and takes its exact bit, and finishes the
 * leftover bytes one at a time. With SSE2, 16-byte vectors are used. On x86-64 with a GCC-style
 * compiler, a 32-byte AVX2 version is also built and chosen at run time when the processor reports
 * it. A miss returns text.size() for the forward search and 0 for the backward one.
 */
#include "ByteSearch.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QUILLMERE_AVX2_BYTE_SEARCH 1
#endif

namespace quillmere {

namespace {

// The bytes after the last whole vector, one at a time.
std::size_t FindEitherFrom(std::string_view text, std::size_t at, char a, char b)
{
    for (; at < text.size(); ++at) {
        if (text[at] == a || text[at] == b)
            return at;
    }
    return text.size();
}

std::size_t AfterLastEitherBefore(std::string_view text, std::size_t end, char a, char b)
{
    // `end` counts bytes, so the byte tested is end - 1. Returning `end` gives the position after
    // the hit: a break at index 9 returns 10.
    for (; end > 0; --end) {
        if (text[end - 1] == a || text[end - 1] == b)
            return end;
    }
    return 0;
}

#ifdef __SSE2__
__m128i Load(const char* bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// A bit per byte of the sixteen at `bytes` that is `a` or `b`.
unsigned EitherOf(const char* bytes, char a, char b)
{
    const __m128i v = Load(bytes);
    // Each compare sets 0xFF in every byte that matches. The movemask then collects their top
    // bits, so bit i stands for byte i.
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
        // The four compares are OR-ed into one register, so a single movemask decides all 64
        // bytes. On a hit, FindEither finds the exact place with the 16-byte loop.
        hits = _mm_or_si128(hits, _mm_or_si128(_mm_cmpeq_epi8(v, wantA), _mm_cmpeq_epi8(v, wantB)));
    }
    return _mm_movemask_epi8(hits) != 0;
}

std::size_t FindEither(std::string_view text, char a, char b)
{
    const char* const bytes = text.data();
    std::size_t at = 0;
    // This stops at the first 64-byte group holding a hit, so the 16-byte loop below always finds
    // it there, unless fewer than 64 bytes were left.
    while (at + 64 <= text.size() && !AnyOfIn64(bytes + at, a, b))
        at += 64;
    for (; at + 16 <= text.size(); at += 16) {
        if (const unsigned hits = EitherOf(bytes + at, a, b); hits != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(hits));
    }
    return FindEitherFrom(text, at, a, b);
}

std::size_t AfterLastEither(std::string_view text, char a, char b)
{
    const char* const bytes = text.data();
    std::size_t end = text.size();
    // The same skip, walking back from the end. `end` stays the count of bytes not yet known to be
    // clear.
    while (end >= 64 && !AnyOfIn64(bytes + end - 64, a, b))
        end -= 64;
    for (; end >= 16; end -= 16) {
        if (const unsigned hits = EitherOf(bytes + end - 16, a, b); hits != 0)
            return end - 16 + static_cast<std::size_t>(31 - __builtin_clz(hits)) + 1;
    }
    return AfterLastEitherBefore(text, end, a, b);
}
#else
std::size_t FindEither(std::string_view text, char a, char b)
{
    return FindEitherFrom(text, 0, a, b);
}

std::size_t AfterLastEither(std::string_view text, char a, char b)
{
    return AfterLastEitherBefore(text, text.size(), a, b);
}
#endif

#ifdef QUILLMERE_AVX2_BYTE_SEARCH
// The same passes 32 bytes at a time, on processors that have the instructions (chosen when the
// program runs, so that the program still runs on any x86-64): the passes then go at the speed
// the memory delivers the bytes.
__attribute__((target("avx2"))) __m256i EitherOf32(const char* bytes, char a, char b)
{
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    return _mm256_or_si256(
        _mm256_cmpeq_epi8(v, _mm256_set1_epi8(a)), _mm256_cmpeq_epi8(v, _mm256_set1_epi8(b)));
}

__attribute__((target("avx2"))) unsigned Mask32(__m256i hits)
{
    return static_cast<unsigned>(_mm256_movemask_epi8(hits));
}

__attribute__((target("avx2"))) std::size_t FindEitherAvx2(std::string_view text, char a, char b)
{
    const char* const bytes = text.data();
    std::size_t at = 0;
    for (; at + 64 <= text.size(); at += 64) {
        const __m256i hits
            = _mm256_or_si256(EitherOf32(bytes + at, a, b), EitherOf32(bytes + at + 32, a, b));
        // testz is true only when every bit is zero; the first group with a hit ends the skip.
        if (!_mm256_testz_si256(hits, hits))
            break;
    }
    for (; at + 32 <= text.size(); at += 32) {
        if (const unsigned hits = Mask32(EitherOf32(bytes + at, a, b)); hits != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(hits));
    }
    return FindEitherFrom(text, at, a, b);
}

__attribute__((target("avx2"))) std::size_t AfterLastEitherAvx2(
    std::string_view text, char a, char b)
{
    const char* const bytes = text.data();
    std::size_t end = text.size();
    for (; end >= 64; end -= 64) {
        const __m256i hits = _mm256_or_si256(
            EitherOf32(bytes + end - 64, a, b), EitherOf32(bytes + end - 32, a, b));
        if (!_mm256_testz_si256(hits, hits))
            break;
    }
    for (; end >= 32; end -= 32) {
        // A 32-bit mask, so 31 - clz again gives the last matching byte of the 32.
        if (const unsigned hits = Mask32(EitherOf32(bytes + end - 32, a, b)); hits != 0)
            return end - 32 + static_cast<std::size_t>(31 - __builtin_clz(hits)) + 1;
    }
    return AfterLastEitherBefore(text, end, a, b);
}

bool HasAvx2()
{
    // A static local, so the processor is asked once and every later call reads the cached answer.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace

std::size_t FindAtOrZero(std::string_view text)
{
#ifdef QUILLMERE_AVX2_BYTE_SEARCH
    if (HasAvx2())
        return FindEitherAvx2(text, '@', '\0');
#endif
    return FindEither(text, '@', '\0');
}

std::size_t AfterLastLineBreak(std::string_view text)
{
#ifdef QUILLMERE_AVX2_BYTE_SEARCH
    if (HasAvx2())
        return AfterLastEitherAvx2(text, '\n', '\r');
#endif
    return AfterLastEither(text, '\n', '\r');
}

} // namespace quillmere
