#pragma once
// The arithmetic of the fast trainer on 4 lanes at a time, for LayeredTrainer.cpp only.
// Each lane is one neuron or one weight, and element-wise arithmetic on a lane is the
// same IEEE arithmetic as on a scalar (the library is built with contraction off, so no
// multiply-add is ever fused): results match the per-neuron operations bit for bit.
// Everything here is always inlined into the training loop, once per instruction set.
#include <algorithm>

// Internal and always inlined: the ABI of passing these vectors never matters.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace NeuralNetwork::NetworkModels::LayerKernels {

// Four doubles side by side.
typedef double Vec __attribute__((vector_size(32)));
constexpr int kLanes = 4;

[[gnu::always_inline]] inline Vec Load(const double* p) {
    Vec v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
[[gnu::always_inline]] inline void Store(double* p, Vec v) {
    __builtin_memcpy(p, &v, sizeof v);
}
[[gnu::always_inline]] inline Vec Splat(double x) {
    return Vec{x, x, x, x};
}

constexpr int RoundUp(int n) {
    return (n + kLanes - 1) / kLanes * kLanes;
}

// K blocks of 4 neurons of a multi-neuron layer, starting at `block0`: optionally the
// pending update of their weights (new step = step * old input, weight += old delta *
// momentum + new step), and the weighted sums of the new inputs, input by input, each
// with the weight just updated.
template <int K, bool Update>
[[gnu::always_inline]] inline void WideBlocks(double* weights, double* deltas, const double* step, int inputs,
                                              int stride, int block0, const double* oldInputs,
                                              const double* newInputs, double momentum, double* sums) {
    const int offset = block0 * kLanes;
    // Only the running sums live in registers for the whole walk (K x 4 doubles); the
    // steps are reloaded from L1 on each input, which keeps the sums from spilling.
    Vec acc[K];
#pragma GCC unroll 4
    for (int k = 0; k < K; ++k)
        acc[k] = Vec{0.0, 0.0, 0.0, 0.0};
    const Vec m = Splat(momentum);
    // Up to three blocks, the steps stay in registers too (the weight and delta stores
    // may alias them for all the compiler knows, so it would reload them on every input).
    constexpr bool kHeldSteps = Update && K <= 3;
    Vec held[K];
#pragma GCC unroll 4
    for (int k = 0; k < K; ++k)
        held[k] = kHeldSteps ? Load(step + offset + k * kLanes) : Vec{0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < inputs; ++i) {
        double* w = weights + i * stride + offset;
        double* d = deltas + i * stride + offset;
        const Vec xNew = Splat(newInputs[i]);
        Vec xOld{};
        if constexpr (Update) xOld = Splat(oldInputs[i]);
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k) {
            Vec weight = Load(w + k * kLanes);
            if constexpr (Update) {
                const Vec newDelta = (kHeldSteps ? held[k] : Load(step + offset + k * kLanes)) * xOld;
                weight = weight + (Load(d + k * kLanes) * m + newDelta);
                Store(w + k * kLanes, weight);
                Store(d + k * kLanes, newDelta);
            }
            acc[k] = acc[k] + weight * xNew;
        }
    }
#pragma GCC unroll 4
    for (int k = 0; k < K; ++k)
        Store(sums + offset + k * kLanes, acc[k]);
}

template <bool Update>
[[gnu::always_inline]] inline void WideLayer(double* weights, double* deltas, const double* step, int inputs,
                                             int stride, const double* oldInputs, const double* newInputs,
                                             double momentum, double* sums) {
    const int blocks = stride / kLanes;
    int b = 0;
    for (; b + 4 <= blocks; b += 4)
        WideBlocks<4, Update>(weights, deltas, step, inputs, stride, b, oldInputs, newInputs, momentum, sums);
    switch (blocks - b) {
    case 3:
        WideBlocks<3, Update>(weights, deltas, step, inputs, stride, b, oldInputs, newInputs, momentum, sums);
        break;
    case 2:
        WideBlocks<2, Update>(weights, deltas, step, inputs, stride, b, oldInputs, newInputs, momentum, sums);
        break;
    case 1:
        WideBlocks<1, Update>(weights, deltas, step, inputs, stride, b, oldInputs, newInputs, momentum, sums);
        break;
    default:
        break;
    }
}

// A single-neuron layer: weights contiguous over the inputs (padded with zeros, as are
// the input values), updated 4 at a time; the products are formed 4 at a time too, but
// summed one by one in input order.
template <bool Update>
[[gnu::always_inline]] inline double SingleLayer(double* weights, double* deltas, double step, int inputs,
                                                 const double* oldInputs, const double* newInputs,
                                                 double momentum) {
    const Vec m = Splat(momentum);
    const Vec s = Splat(step);
    double sum = 0.0;
    for (int i = 0; i < inputs; i += kLanes) {
        Vec weight = Load(weights + i);
        if constexpr (Update) {
            const Vec newDelta = s * Load(oldInputs + i);
            weight = weight + (Load(deltas + i) * m + newDelta);
            Store(weights + i, weight);
            Store(deltas + i, newDelta);
        }
        const Vec product = weight * Load(newInputs + i);
        const int lanes = std::min(kLanes, inputs - i);
        sum += product[0];
        if (lanes > 1) sum += product[1];
        if (lanes > 2) sum += product[2];
        if (lanes > 3) sum += product[3];
    }
    return sum;
}

// Bias: new step = step, bias += old step * momentum + new step.
[[gnu::always_inline]] inline void UpdateBiases(double* bias, double* biasDelta, const double* step,
                                                int padded, double momentum) {
    const Vec m = Splat(momentum);
    for (int j = 0; j < padded; j += kLanes) {
        const Vec previous = Load(biasDelta + j);
        const Vec newDelta = Load(step + j);
        Store(biasDelta + j, newDelta);
        Store(bias + j, Load(bias + j) + (previous * m + newDelta));
    }
}

} // namespace NeuralNetwork::NetworkModels::LayerKernels
