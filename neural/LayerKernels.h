#pragma once
// The arithmetic of the fast trainer on several lanes at a time, for LayeredTrainer.cpp
// only. Each lane is one neuron or one weight, and element-wise arithmetic on a lane is
// the same IEEE arithmetic as on a scalar (the library is built with contraction off, so
// no multiply-add is ever fused): results match the per-neuron operations bit for bit,
// whatever the width. Every kernel takes the vector type `V` it runs on: 4 doubles where
// the processor has 256-bit registers (AVX2), 2 doubles on the baseline instruction set,
// where a 4-double vector would be split by the compiler and kept in memory. Everything
// here is always inlined into the training loop, once per instruction set.
#include <algorithm>
#include <cstdint>

#include "neural/Sigmoid.h"

// Internal and always inlined: the ABI of passing these vectors never matters.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace NeuralNetwork::NetworkModels::LayerKernels {

typedef double Vec4 __attribute__((vector_size(32)));
typedef double Vec2 __attribute__((vector_size(16)));
// Their lanes' representations.
typedef std::uint64_t Bits4 __attribute__((vector_size(32)));
typedef std::uint64_t Bits2 __attribute__((vector_size(16)));

// Every per-neuron array is padded to a multiple of this many doubles, whatever the width.
constexpr int kLanes = 4;

template <class V> constexpr int kWidth = static_cast<int>(sizeof(V) / sizeof(double));
static_assert(kLanes % kWidth<Vec4> == 0 && kLanes % kWidth<Vec2> == 0);

template <class V> struct BitsFor;
template <> struct BitsFor<Vec4> { using Type = Bits4; };
template <> struct BitsFor<Vec2> { using Type = Bits2; };

template <class V> [[gnu::always_inline]] inline V Load(const double* p) {
    V v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
template <class V> [[gnu::always_inline]] inline void Store(double* p, V v) {
    __builtin_memcpy(p, &v, sizeof v);
}
// x in every lane, as it is (a sum with zeros would turn -0 into +0).
template <class V> [[gnu::always_inline]] inline V Splat(double x) {
    if constexpr (kWidth<V> == 4)
        return V{x, x, x, x};
    else
        return V{x, x};
}

constexpr int RoundUp(int n) {
    return (n + kLanes - 1) / kLanes * kLanes;
}

// K vectors of neurons of a multi-neuron layer, starting at neuron `offset`: optionally
// the pending update of their weights (new step = step * old input, weight += old delta
// * momentum + new step), and the weighted sums of the new inputs, input by input, each
// with the weight just updated.
template <class V, int K, bool Update>
[[gnu::always_inline]] inline void WideBlocks(double* weights, double* deltas, const double* step, int inputs,
                                              int stride, int offset, const double* oldInputs,
                                              const double* newInputs, double momentum, double* sums) {
    constexpr int W = kWidth<V>;
    // Only the running sums live in registers for the whole walk (K vectors); the steps
    // are reloaded from L1 on each input, which keeps the sums from spilling.
    V acc[K];
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k)
        acc[k] = V{};
    const V m = Splat<V>(momentum);
    // Up to 12 neurons, the steps stay in registers too (the weight and delta stores may
    // alias them for all the compiler knows, so it would reload them on every input).
    constexpr bool kHeldSteps = Update && K * W <= 12;
    V held[K];
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k)
        held[k] = kHeldSteps ? Load<V>(step + offset + k * W) : V{};
    for (int i = 0; i < inputs; ++i) {
        double* w = weights + i * stride + offset;
        double* d = deltas + i * stride + offset;
        const V xNew = Splat<V>(newInputs[i]);
        V xOld{};
        if constexpr (Update) xOld = Splat<V>(oldInputs[i]);
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k) {
            V weight = Load<V>(w + k * W);
            if constexpr (Update) {
                const V newDelta = (kHeldSteps ? held[k] : Load<V>(step + offset + k * W)) * xOld;
                weight = weight + (Load<V>(d + k * W) * m + newDelta);
                Store(w + k * W, weight);
                Store(d + k * W, newDelta);
            }
            acc[k] = acc[k] + weight * xNew;
        }
    }
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k)
        Store(sums + offset + k * W, acc[k]);
}

// The sweeps over the inputs cover 16 neurons at a time with 4-double vectors and 8 with
// 2-double ones (as many running sums as the registers hold).
template <class V, bool Update>
[[gnu::always_inline]] inline void WideLayer(double* weights, double* deltas, const double* step, int inputs,
                                             int stride, const double* oldInputs, const double* newInputs,
                                             double momentum, double* sums) {
    constexpr int W = kWidth<V>;
    const int vectors = stride / W;
    int v = 0;
    for (; v + 4 <= vectors; v += 4)
        WideBlocks<V, 4, Update>(weights, deltas, step, inputs, stride, v * W, oldInputs, newInputs, momentum,
                                 sums);
    switch (vectors - v) {
    case 3:
        WideBlocks<V, 3, Update>(weights, deltas, step, inputs, stride, v * W, oldInputs, newInputs, momentum,
                                 sums);
        break;
    case 2:
        WideBlocks<V, 2, Update>(weights, deltas, step, inputs, stride, v * W, oldInputs, newInputs, momentum,
                                 sums);
        break;
    case 1:
        WideBlocks<V, 1, Update>(weights, deltas, step, inputs, stride, v * W, oldInputs, newInputs, momentum,
                                 sums);
        break;
    default:
        break;
    }
}

// A single-neuron layer: weights contiguous over the inputs (padded with zeros, as are
// the input values), updated a vector at a time; the products are formed a vector at a
// time too, but summed one by one in input order.
template <class V, bool Update>
[[gnu::always_inline]] inline double SingleLayer(double* weights, double* deltas, double step, int inputs,
                                                 const double* oldInputs, const double* newInputs,
                                                 double momentum) {
    constexpr int W = kWidth<V>;
    const V m = Splat<V>(momentum);
    const V s = Splat<V>(step);
    double sum = 0.0;
    for (int i = 0; i < inputs; i += W) {
        V weight = Load<V>(weights + i);
        if constexpr (Update) {
            const V newDelta = s * Load<V>(oldInputs + i);
            weight = weight + (Load<V>(deltas + i) * m + newDelta);
            Store(weights + i, weight);
            Store(deltas + i, newDelta);
        }
        const V product = weight * Load<V>(newInputs + i);
        const int lanes = std::min(W, inputs - i);
        sum += product[0];
#pragma GCC unroll 4
        for (int l = 1; l < W; ++l)
            if (l < lanes) sum += product[l];
    }
    return sum;
}

// Sigmoid::Output of each lane: the formula everywhere, then the clamped lanes replaced
// by masks on the bits (a vector ?: is split into per-lane branches on some targets).
template <class V> [[gnu::always_inline]] inline V SigmoidOutputs(V x) {
    using Bits = typename BitsFor<V>::Type;
    using Exponential::BitsOf;
    using Exponential::FromBits;
    const Bits formula = BitsOf<Bits>(Sigmoid::Formula<V, Bits>(x));
    const Bits low = BitsOf<Bits>(x < -45.0); // all ones where 0 is due
    const Bits high = BitsOf<Bits>(x > 45.0); // all ones where 1 is due
    return FromBits<V>((formula & ~(low | high)) | (BitsOf<Bits>(Splat<V>(1.0)) & high));
}

// Bias: new step = step, bias += old step * momentum + new step.
template <class V>
[[gnu::always_inline]] inline void UpdateBiases(double* bias, double* biasDelta, const double* step,
                                                int padded, double momentum) {
    const V m = Splat<V>(momentum);
    for (int j = 0; j < padded; j += kWidth<V>) {
        const V previous = Load<V>(biasDelta + j);
        const V newDelta = Load<V>(step + j);
        Store(biasDelta + j, newDelta);
        Store(bias + j, Load<V>(bias + j) + (previous * m + newDelta));
    }
}

} // namespace NeuralNetwork::NetworkModels::LayerKernels
