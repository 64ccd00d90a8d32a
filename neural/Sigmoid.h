#pragma once
// The logistic activation of every hidden and output neuron, and its slope.
#include <cmath>

namespace NeuralNetwork::NetworkModels {

class Sigmoid {
public:
    Sigmoid() = delete;

    // 1 / (e^-x + 1), clamped to exactly 0 below -45 and exactly 1 above 45 (at ±45
    // the formula itself is used). Inline because the training loop applies it to every
    // neuron of every example; the same expression must be used everywhere so that all
    // paths give identical bits.
    static double Output(double x) {
        if (x < -45.0) return 0.0;
        if (x > 45.0) return 1.0;
        return 1.0 / (std::exp(-x) + 1.0);
    }

    // The slope at a point whose sigmoid output is already `x`: (1 - x) * x.
    static double Derivative(double x) { return (1.0 - x) * x; }
};

} // namespace NeuralNetwork::NetworkModels
