#pragma once
// The two training loops, shared by the fast trainer and the plain graph walk so that
// both stop, count and average the same way. `Steps` supplies Forward, Backward and
// Error for one example and Finish, called once when the loop ends for any reason.
#include <climits>
#include <span>
#include <stop_token>

#include "neural/DataSet.h"

namespace NeuralNetwork::NetworkModels {

// numEpochs passes in list order; the stop request is tested before each example.
template <class Steps>
[[gnu::always_inline]] inline void TrainPasses(Steps& steps, std::span<const DataSet> dataSets, int numEpochs,
                                               const std::stop_token& stop) {
    for (int epoch = 0; epoch < numEpochs; ++epoch) {
        for (const DataSet& example : dataSets) {
            if (stop.stop_requested()) return steps.Finish();
            steps.Forward(example);
            steps.Backward(example);
        }
    }
    steps.Finish();
}

// Passes until the mean of the pass's errors (each measured after the example's
// backward pass, from the values of its forward pass) is at most minimumError, or
// INT_MAX passes. dataSets must not be empty. Summing as the errors come, in list
// order from 0, gives the same mean as keeping the list and summing it afterwards.
template <class Steps>
[[gnu::always_inline]] inline void TrainToError(Steps& steps, std::span<const DataSet> dataSets,
                                                double minimumError, const std::stop_token& stop) {
    double error = 1.0;
    int passes = 0;
    while (error > minimumError && passes < INT_MAX) {
        double sum = 0.0;
        for (const DataSet& example : dataSets) {
            if (stop.stop_requested()) return steps.Finish();
            steps.Forward(example);
            steps.Backward(example);
            sum += steps.Error(example);
        }
        error = sum / static_cast<double>(dataSets.size());
        ++passes;
    }
    steps.Finish();
}

} // namespace NeuralNetwork::NetworkModels
