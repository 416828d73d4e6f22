#pragma once
// Straight-alpha "source over" blending of RGBA8 pixel spans, the software rasteriser's inner
// loops. Every path (SSE2 four pixels at a time, or scalar) computes the same bytes:
//   src' = src * tint / 255                     (per channel, rounded)
//   out  = src' * a / 255 + dst * (255 - a) / 255, with src'.alpha taken as 255, a = src'.alpha

#include <cstdint>
#include <cstring>

#include "engine/core/math.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixels {

// x * y / 255 rounded, exact for 0..255.
inline std::uint32_t Mul255(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

inline void BlendOne(Color32& d, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        d = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
        return;
    }
    const std::uint32_t ia = 255 - a;
    d.r = static_cast<std::uint8_t>(Mul255(r, a) + Mul255(d.r, ia));
    d.g = static_cast<std::uint8_t>(Mul255(g, a) + Mul255(d.g, ia));
    d.b = static_cast<std::uint8_t>(Mul255(b, a) + Mul255(d.b, ia));
    d.a = static_cast<std::uint8_t>(a + Mul255(d.a, ia));
}

#if defined(__SSE2__)
namespace detail {
inline __m128i Mul255x8(__m128i x, __m128i y) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
// Two pixels as eight 16-bit lanes: blends `s` (already tinted) over `d`.
inline __m128i Over2(__m128i s, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i keep = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i s1 = _mm_or_si128(_mm_and_si128(s, keep), alphaLane);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(Mul255x8(s1, a), Mul255x8(d, ia));
}
}  // namespace detail
#endif

// dst[i] = src[i] * tint over dst[i], for n pixels.
inline void BlendSpan(Color32* dst, const Color32* src, int n, Color32 tint) {
    const bool white = tint == Color32{255, 255, 255, 255};
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i t = _mm_set_epi16(tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;  // all clear
        if (white && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {  // all opaque
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
        if (!white) {
            slo = detail::Mul255x8(slo, t);
            shi = detail::Mul255x8(shi, t);
        }
        const __m128i lo = detail::Over2(slo, _mm_unpacklo_epi8(d, zero));
        const __m128i hi = detail::Over2(shi, _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const Color32 s = src[i];
        if (white) {
            BlendOne(dst[i], s.r, s.g, s.b, s.a);
        } else {
            BlendOne(dst[i], Mul255(s.r, tint.r), Mul255(s.g, tint.g), Mul255(s.b, tint.b), Mul255(s.a, tint.a));
        }
    }
}

// dst[i] = colour, for n pixels: four pixels a store (the compiler writes a plain loop over the
// colour's bytes one by one).
inline void FillSolid(Color32* dst, int n, Color32 c) {
    static_assert(sizeof(Color32) == 4);
    int i = 0;
#if defined(__SSE2__)
    std::uint32_t word = 0;
    std::memcpy(&word, &c, sizeof word);
    const __m128i v = _mm_set1_epi32(static_cast<int>(word));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
#endif
    for (; i < n; ++i) dst[i] = c;
}

// dst[i] = colour over dst[i], for n pixels.
inline void BlendSolid(Color32* dst, int n, Color32 c) {
    if (c.a == 0) return;
    if (c.a == 255) {
        FillSolid(dst, n, c);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = _mm_set_epi16(c.a, c.b, c.g, c.r, c.a, c.b, c.g, c.r);
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = detail::Over2(s, _mm_unpacklo_epi8(d, zero));
        const __m128i hi = detail::Over2(s, _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) BlendOne(dst[i], c.r, c.g, c.b, c.a);
}

}  // namespace engine::pixels
