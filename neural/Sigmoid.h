#pragma once
// The logistic activation of every hidden and output neuron, and its slope.
#include <cstdint>

#include "neural/Exponential.h"

// Formula is always inlined, so how a vector would be passed never matters.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace NeuralNetwork::NetworkModels {

class Sigmoid {
public:
    Sigmoid() = delete;

    // 1 / (e^-x + 1), clamped to exactly 0 below -45 and exactly 1 above 45 (at ±45
    // the formula itself is used). Inline because the training loop applies it to every
    // neuron of every example; the same expression must be used everywhere so that all
    // paths give identical bits (the training loop's form for a vector of neurons is in
    // LayerKernels.h), hence an exponential of our own.
    static double Output(double x) {
        if (x < -45.0) return 0.0;
        if (x > 45.0) return 1.0;
        return Formula(x);
    }

    // The formula alone, on a double or lane by lane on a vector of doubles (`Bits`
    // being its vector of 64-bit lanes).
    template <class Real = double, class Bits = std::uint64_t>
    [[gnu::always_inline]] static Real Formula(Real x) {
        return 1.0 / (Exponential::Exp<Real, Bits>(-x) + 1.0);
    }

    // The slope at a point whose sigmoid output is already `x`: (1 - x) * x.
    static double Derivative(double x) { return (1.0 - x) * x; }
};

} // namespace NeuralNetwork::NetworkModels

#pragma GCC diagnostic pop
