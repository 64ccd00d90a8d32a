// The wave surface's heights for many points at once: the trains' sines four points at a time.
#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "kits/WaveSurface.h"

namespace kits {
namespace {

#if defined(__SSE2__)
// sin of four angles: reduced by the nearest multiple of pi (pi taken in three parts, so the
// reduction stays exact to float precision for angles of thousands of radians), then an odd
// polynomial of the remainder in [-pi/2, pi/2] (fitted to within 5e-9), negated for odd
// multiples. Within 1e-7 of sin.
inline __m128 Sin4(__m128 x) {
    const __m128i turns = _mm_cvtps_epi32(_mm_mul_ps(x, _mm_set1_ps(0.318309886f)));
    const __m128 j = _mm_cvtepi32_ps(turns);
    __m128 r = _mm_sub_ps(x, _mm_mul_ps(j, _mm_set1_ps(3.140625f)));
    r = _mm_sub_ps(r, _mm_mul_ps(j, _mm_set1_ps(9.67502593994140625e-4f)));
    r = _mm_sub_ps(r, _mm_mul_ps(j, _mm_set1_ps(1.509957990978376432e-7f)));
    const __m128 r2 = _mm_mul_ps(r, r);
    // (c1 + c2 r^2) + r^4 (c3 + c4 r^2): two short chains instead of one long one.
    const __m128 r4 = _mm_mul_ps(r2, r2);
    const __m128 low =
        _mm_add_ps(_mm_mul_ps(_mm_set1_ps(8.333017287e-3f), r2), _mm_set1_ps(-1.666665710e-1f));
    const __m128 high =
        _mm_add_ps(_mm_mul_ps(_mm_set1_ps(2.600054511e-6f), r2), _mm_set1_ps(-1.980661501e-4f));
    const __m128 p = _mm_add_ps(low, _mm_mul_ps(r4, high));
    const __m128 s = _mm_add_ps(r, _mm_mul_ps(_mm_mul_ps(r, r2), p));
    const __m128 sign = _mm_castsi128_ps(_mm_slli_epi32(turns, 31));
    return _mm_xor_ps(s, sign);
}
#endif

} // namespace

void WaveSurface::AddSums(const Set& set, const std::array<float, kMaxTrains>& phases, float weight,
                          std::span<const eng::Vector3> points, std::span<float> heights) {
    const size_t n = std::min(points.size(), heights.size());
#if defined(__SSE2__)
    // Up to sixteen points at a time, four to a vector, each train's constants loaded once; a
    // last vector of fewer points is padded with copies of the chunk's first point.
    constexpr size_t kChunk = 16;
    for (size_t c = 0; c < n; c += kChunk) {
        const size_t m = std::min(kChunk, n - c);
        const size_t vectors = (m + 3) / 4;
        alignas(16) float xs[kChunk], zs[kChunk], hs[kChunk];
        for (size_t l = 0; l < vectors * 4; ++l) {
            const eng::Vector3& p = points[c + (l < m ? l : 0)];
            xs[l] = p.x;
            zs[l] = p.z;
        }
        __m128 h[kChunk / 4];
        for (size_t v = 0; v < vectors; ++v)
            h[v] = _mm_setzero_ps();
        for (int k = 0; k < set.count; ++k) {
            const Prepared& w = set.waves[static_cast<size_t>(k)];
            const __m128 kx = _mm_set1_ps(w.kx), kz = _mm_set1_ps(w.kz);
            const __m128 phase = _mm_set1_ps(phases[static_cast<size_t>(k)]);
            const __m128 amplitude = _mm_set1_ps(w.amplitude);
            for (size_t v = 0; v < vectors; ++v) {
                const __m128 angle = _mm_add_ps(_mm_add_ps(_mm_mul_ps(kx, _mm_load_ps(xs + 4 * v)),
                                                           _mm_mul_ps(kz, _mm_load_ps(zs + 4 * v))),
                                                phase);
                h[v] = _mm_add_ps(h[v], _mm_mul_ps(amplitude, Sin4(angle)));
            }
        }
        const __m128 scale = _mm_set1_ps(weight);
        for (size_t v = 0; v < vectors; ++v)
            _mm_store_ps(hs + 4 * v, _mm_mul_ps(h[v], scale));
        for (size_t l = 0; l < m; ++l)
            heights[c + l] += hs[l];
    }
#else
    for (size_t i = 0; i < n; ++i) {
        float h = 0.f;
        for (int k = 0; k < set.count; ++k) {
            const Prepared& p = set.waves[static_cast<size_t>(k)];
            h += p.amplitude *
                 std::sin(p.kx * points[i].x + p.kz * points[i].z + phases[static_cast<size_t>(k)]);
        }
        heights[i] += h * weight;
    }
#endif
}

void WaveSurface::GetHeights(std::span<const eng::Vector3> points, std::span<float> heights) const {
    const size_t n = std::min(points.size(), heights.size());
    Refresh(eng::Time::timeAsDouble());
    std::fill_n(heights.begin(), n, transform().position().y);
    AddSums(m_current, m_phaseNow, m_blend, points.first(n), heights.first(n));
    if (m_blend < 1.f) AddSums(m_previous, m_phasePrev, 1.f - m_blend, points.first(n), heights.first(n));
}

} // namespace kits
