#pragma once
// The training fast path. It copies a network whose graph has the shape the constructor
// builds (every layer fully connected to the one below, synapses in neuron order) into
// contiguous per-layer arrays, trains there, and writes the state back.
//
// Results are bit-for-bit those of the per-neuron operations: every sum runs in synapse
// order from 0, hidden gradients come from the weights before the update, each weight
// and bias is updated with the same expression. What changes is only the layout and
// the scheduling:
// - weights of a layer are stored input-major ([input][neuron], neurons padded to a
//   multiple of 4), so one input value feeds 4 neurons' running sums at once; a
//   single-neuron layer stores its weights contiguously over its inputs instead;
// - an example's weight update is not done on its own: it is carried out while the
//   next example's forward pass walks the same weights (each updated weight is used
//   for the next sum right away), and on Finish for the last one.
//
// The whole loop runs in one function compiled twice, for AVX2 on vectors of 4 doubles
// and for the baseline instruction set on vectors of 2, and picked once per call by the
// processor it runs on; results are the same bits either way (lanes are independent, and
// no multiply-add is fused in either).
#include <memory>
#include <span>
#include <stop_token>

#include "neural/DataSet.h"

namespace NeuralNetwork::NetworkModels {

class Network;

class LayeredTrainer {
public:
    // True when the graph has the built shape (no null entries, no rewired synapses).
    static bool Fits(const Network& network);

    // On by default. Off makes every later training use the baseline build of the
    // loop even on processors with AVX2, so that tests cover both builds.
    static void AllowAvx2(bool allowed);

    // Copies weights, deltas, biases and gradients in. `network` must Fit and outlive
    // the trainer.
    explicit LayeredTrainer(Network& network);

    // The two training loops of Network::Train (same contract; examples already
    // checked for size). The state is written back into the network when they return,
    // unless no example ran at all.
    void TrainPasses(std::span<const DataSet> dataSets, int numEpochs, const std::stop_token& stop);
    void TrainToError(std::span<const DataSet> dataSets, double minimumError, const std::stop_token& stop);

private:
    struct Layer {
        int inputs = 0; // neurons in the layer below
        int size = 0;   // neurons in this layer
        int stride = 0; // doubles per input row: 1 for a single neuron, else size rounded up to 4
        double* weights = nullptr;
        double* deltas = nullptr;
        double* bias = nullptr;
        double* biasDelta = nullptr;
        double* gradient = nullptr;
        double* step = nullptr; // gradient * learnRate
        double* sums = nullptr; // weighted input sums of the forward pass
        double* values[2] = {nullptr, nullptr};
        bool Single() const { return size == 1; }
        int Index(int input, int neuron) const { return Single() ? input : input * stride + neuron; }
    };
    template <class V> struct Steps;

    // Completes the pending weight update, if any, then runs the forward pass, on
    // vectors of type V.
    template <class V> void Forward(const double* inputs);
    // Gradients for `targets`; the weight update stays pending.
    template <class V> void Backward(const double* targets);
    // Sum of |target - output| for the last forward pass.
    double Error(const double* targets) const;
    // Completes the pending update and writes the whole state into the network.
    void Finish();
    void UpdateOnly();
    // The values a layer passed up in the given buffer (for layer 0, the inputs).
    const double* Values(int layer, int buffer) const {
        return layer == 0 ? m_inputs[buffer] : m_layers[layer].values[buffer];
    }

    Network& m_network;
    std::unique_ptr<double[]> m_storage;
    std::unique_ptr<Layer[]> m_layers;              // [0] holds only the input values
    const double* m_inputs[2] = {nullptr, nullptr}; // the examples' inputs, per value buffer
    int m_top = 0;                                  // index of the output layer
    int m_current = 0;                              // which of the two value buffers holds the last pass
    bool m_pending = false;                         // gradients computed, weights not yet updated
    bool m_ran = false;
    double m_learnRate;
    double m_momentum;
};

} // namespace NeuralNetwork::NetworkModels
