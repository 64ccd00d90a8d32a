#pragma once
// e^x for the sigmoid, in plain IEEE arithmetic of our own rather than the maths
// library's: the same operations on a double and on each lane of a vector of doubles
// (see LayerKernels.h), so the training loop can take several neurons' exponentials at
// once and still give the bits of the one-neuron formula, whatever the instruction set
// and whatever the library. Code using it must be compiled without contraction into
// fused multiply-adds (the neural library is).
//
// The method: x = (k + j / 32) ln 2 + r with integers k, j (0 <= j < 32) and
// |r| <= ln 2 / 64; e^x = 2^k 2^(j/32) e^r, with 2^(j/32) from a table of correctly
// rounded doubles (with what they leave out in a second table) and e^r - 1 from its
// Taylor polynomial of degree 6 (the first term left out is below 4e-18). Within 0.56
// units in the last place of the exact value over the sigmoid's range (the maths
// library's is within 0.51; the two differ in about 1 case in 200).
//
// Meant for |x| <= 45, the sigmoid's range; it holds while e^x is a normal double
// (|x| < 708). Outside that the result is meaningless (no undefined behaviour: the
// integer work is on unsigned bits); a NaN gives a NaN.
#include <cstdint>

// Always inlined, so how a vector would be passed never matters.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace NeuralNetwork::NetworkModels::Exponential {

// clang-format off
// 2^(j/32) for j = 0..31, each the double nearest to the exact value, and below that
// what is left of it, relative to the double: 2^(j/32) = kTable[j] * (1 + kTableRest[j]).
inline constexpr double kTable[32] = {
    0x1.0000000000000p+0, 0x1.059b0d3158574p+0, 0x1.0b5586cf9890fp+0, 0x1.11301d0125b51p+0,
    0x1.172b83c7d517bp+0, 0x1.1d4873168b9aap+0, 0x1.2387a6e756238p+0, 0x1.29e9df51fdee1p+0,
    0x1.306fe0a31b715p+0, 0x1.371a7373aa9cbp+0, 0x1.3dea64c123422p+0, 0x1.44e086061892dp+0,
    0x1.4bfdad5362a27p+0, 0x1.5342b569d4f82p+0, 0x1.5ab07dd485429p+0, 0x1.6247eb03a5585p+0,
    0x1.6a09e667f3bcdp+0, 0x1.71f75e8ec5f74p+0, 0x1.7a11473eb0187p+0, 0x1.82589994cce13p+0,
    0x1.8ace5422aa0dbp+0, 0x1.93737b0cdc5e5p+0, 0x1.9c49182a3f090p+0, 0x1.a5503b23e255dp+0,
    0x1.ae89f995ad3adp+0, 0x1.b7f76f2fb5e47p+0, 0x1.c199bdd85529cp+0, 0x1.cb720dcef9069p+0,
    0x1.d5818dcfba487p+0, 0x1.dfc97337b9b5fp+0, 0x1.ea4afa2a490dap+0, 0x1.f50765b6e4540p+0,
};
inline constexpr double kTableRest[32] = {
    0.0, 0x1.cd2523567f613p-55, 0x1.79aa65d837b6dp-54, -0x1.556522a2fbd0ep-54,
    -0x1.01b15eaa59348p-55, 0x1.aecf73e3a2f60p-54, 0x1.68efde3a8a894p-54, 0x1.2f7e16d09ab31p-55,
    0x1.34d754db0abb6p-55, -0x1.24aedcc4b5068p-54, 0x1.59f48a72a4c6dp-55, 0x1.363ed60c2ac11p-59,
    0x1.690cebb7aafb0p-56, -0x1.8dec6bd0f385fp-56, 0x1.063e1e21c5409p-54, -0x1.c33c53bef4da8p-55,
    -0x1.3b3efbf5e2228p-54, -0x1.81f647e5a3ecfp-56, -0x1.b32dcb94da51dp-56, -0x1.369b6f13b3734p-54,
    0x1.db72fc1f0eab4p-55, -0x1.da9b88b6c1e29p-58, 0x1.1affc2b91ce27p-56, -0x1.1bbd1d3bcbb15p-54,
    0x1.c1a7792cb3387p-55, -0x1.8d6f438ad9334p-57, 0x1.36eae30af0cb3p-56, 0x1.76b2c6c921968p-57,
    0x1.4a385a63d07a7p-56, -0x1.2d52107b43e1fp-55, -0x1.ff7128fd391f0p-55, 0x1.a64a931d185eep-55,
};
// clang-format on

inline constexpr double kInvLn2By32 = 0x1.71547652b82fep+5; // 32 / ln 2
// ln 2 / 32 split in two: the high part has 32 significant bits, so k * it is exact.
inline constexpr double kLn2By32High = 0x1.62e42fee00000p-6;
inline constexpr double kLn2By32Low = 0x1.a39ef35793c76p-38;
// Adding 1.5 * 2^52 rounds a double below 2^51 in size to the nearest integer, which
// then sits in the low bits of the sum's representation.
inline constexpr double kShifter = 0x1.8p52;
inline constexpr double kC2 = 0x1.0000000000000p-1;  // 1 / 2!
inline constexpr double kC3 = 0x1.5555555555555p-3;  // 1 / 3!
inline constexpr double kC4 = 0x1.5555555555555p-5;  // 1 / 4!
inline constexpr double kC5 = 0x1.1111111111111p-7;  // 1 / 5!
inline constexpr double kC6 = 0x1.6c16c16c16c17p-10; // 1 / 6!

// The representation of a double or of each lane of a vector (`Bits` has the same
// size: std::uint64_t for double, a vector of as many 64-bit lanes for a vector).
template <class Bits, class Real> [[gnu::always_inline]] inline Bits BitsOf(Real x) {
    static_assert(sizeof(Bits) == sizeof(Real));
    Bits b;
    __builtin_memcpy(&b, &x, sizeof b);
    return b;
}
template <class Real, class Bits> [[gnu::always_inline]] inline Real FromBits(Bits b) {
    static_assert(sizeof(Bits) == sizeof(Real));
    Real x;
    __builtin_memcpy(&x, &b, sizeof x);
    return x;
}

// table[j], lane by lane for a vector (the indices are already below 32).
template <class Real, class Bits> [[gnu::always_inline]] inline Real Gather(const double* table, Bits j) {
    if constexpr (sizeof(Real) == sizeof(double)) {
        return table[j];
    } else {
        Real out;
        for (unsigned lane = 0; lane < sizeof(Real) / sizeof(double); ++lane)
            out[lane] = table[j[lane]];
        return out;
    }
}

// e^x, lane by lane for a vector.
template <class Real, class Bits> [[gnu::always_inline]] inline Real Exp(Real x) {
    const Real shifted = x * kInvLn2By32 + kShifter;
    const Real n = shifted - kShifter; // 32 k + j, as a double
    const Real r = (x - n * kLn2By32High) - n * kLn2By32Low;
    // The low bits of `shifted` hold 32 k + j in two's complement; the bits of the
    // shifter itself are all above bit 50, so they leave the index and, shifted past
    // bit 63, the exponent alone.
    const Bits bits = BitsOf<Bits>(shifted);
    const Bits j = bits & 31u;
    const Real scale = FromBits<Real>(BitsOf<Bits>(Gather<Real>(kTable, j)) + ((bits - j) << 47));
    // e^x = scale (1 + rest) (1 + p) = scale + scale (p + rest), leaving out rest * p
    // (below 2^-60).
    const Real r2 = r * r;
    const Real p =
        (r + Gather<Real>(kTableRest, j)) + (r2 * (kC2 + r * kC3) + (r2 * r2) * ((kC4 + r * kC5) + r2 * kC6));
    return scale + scale * p;
}

} // namespace NeuralNetwork::NetworkModels::Exponential

#pragma GCC diagnostic pop
