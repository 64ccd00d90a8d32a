#include "neural/LayeredTrainer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

#include "neural/LayerKernels.h"
#include "neural/Network.h"
#include "neural/Sigmoid.h"
#include "neural/TrainingLoops.h"

namespace NeuralNetwork::NetworkModels {
namespace {

using namespace LayerKernels;

// Input layer first and output layer last, so positions match the indices of m_layers. The
// pointers refer into the network and hold only while its layer lists stay in place.
std::vector<const NeuronList*> LayersOf(const Network& network) {
    std::vector<const NeuronList*> layers;
    layers.reserve(network.HiddenLayers.size() + 2);
    layers.push_back(&network.InputLayer);
    for (const auto& layer : network.HiddenLayers)
        layers.push_back(&layer);
    layers.push_back(&network.OutputLayer);
    return layers;
}

} // namespace

// Proves what the constructor takes for granted: input synapse i of neuron j comes from neuron i
// of the layer below, so the pair (i, j) is enough to find a weight in the arrays.
bool LayeredTrainer::Fits(const Network& network) {
    const auto layers = LayersOf(network);
    // Nulls are ruled out first because the later loops dereference neurons without checking.
    for (const NeuronList* layer : layers)
        for (const auto& neuron : *layer)
            if (!neuron) return false;
    // Weight indices are ints; a layer too large for them (far beyond any memory) keeps
    // to the graph walk.
    for (std::size_t l = 1; l < layers.size(); ++l)
        if ((layers[l - 1]->size() + kLanes) * (layers[l]->size() + kLanes) > (1u << 30)) return false;
    for (std::size_t l = 1; l < layers.size(); ++l) {
        const NeuronList& below = *layers[l - 1];
        for (const auto& neuron : *layers[l]) {
            if (neuron->InputSynapses.size() != below.size()) return false;
            for (std::size_t i = 0; i < below.size(); ++i) {
                const Synapse* synapse = neuron->InputSynapses[i].get();
                if (!synapse || synapse->InputNeuron != below[i].get() ||
                    synapse->OutputNeuron != neuron.get())
                    return false;
            }
        }
    }
    // Hidden gradients walk OutputSynapses: they must list the layer above in order.
    for (std::size_t l = 1; l + 1 < layers.size(); ++l) {
        // Output lists of the input layer go unchecked, since Backward stops at layer 1 and has no
        // use for them.
        const NeuronList& above = *layers[l + 1];
        const NeuronList& here = *layers[l];
        for (std::size_t i = 0; i < here.size(); ++i) {
            if (here[i]->OutputSynapses.size() != above.size()) return false;
            // Comparing pointers shows that both ends reach the same Synapse object, so the single
            // weight copied from InputSynapses also serves the backward sums.
            for (std::size_t j = 0; j < above.size(); ++j)
                if (here[i]->OutputSynapses[j] != above[j]->InputSynapses[i].get()) return false;
        }
    }
    return true;
}

LayeredTrainer::LayeredTrainer(Network& network)
    : m_network(network), m_learnRate(network.LearnRate), m_momentum(network.Momentum) {
    const auto lists = LayersOf(network);
    m_top = static_cast<int>(lists.size()) - 1;
    m_layers = std::make_unique<Layer[]>(lists.size());

    // Sizes first, then one zeroed block carved into 32-byte aligned arrays. Padding
    // lanes stay 0 (or ±0) for good, so they never disturb a real lane.
    std::size_t total = 0;
    for (int l = 0; l <= m_top; ++l) {
        Layer& layer = m_layers[l];
        layer.size = static_cast<int>(lists[l]->size());
        layer.inputs = l == 0 ? 0 : m_layers[l - 1].size;
        layer.stride = layer.Single() ? 1 : RoundUp(layer.size);
        const std::size_t padded = RoundUp(std::max(layer.size, 1));
        const std::size_t weights =
            layer.Single() ? RoundUp(layer.inputs) : static_cast<std::size_t>(layer.inputs) * layer.stride;
        total += 2 * weights + 7 * padded;
    }
    m_storage = std::make_unique<double[]>(total + kLanes);
    double* next = m_storage.get();
    while (reinterpret_cast<std::uintptr_t>(next) % sizeof(Vec4) != 0)
        ++next;
    auto take = [&next](std::size_t count) {
        double* p = next;
        next += count;
        return p;
    };
    for (int l = 0; l <= m_top; ++l) {
        Layer& layer = m_layers[l];
        const std::size_t padded = RoundUp(std::max(layer.size, 1));
        const std::size_t weights =
            layer.Single() ? RoundUp(layer.inputs) : static_cast<std::size_t>(layer.inputs) * layer.stride;
        layer.weights = take(weights);
        layer.deltas = take(weights);
        layer.bias = take(padded);
        layer.biasDelta = take(padded);
        layer.gradient = take(padded);
        layer.step = take(padded);
        layer.sums = take(padded);
        layer.values[0] = take(padded);
        layer.values[1] = take(padded);
    }

    for (int l = 1; l <= m_top; ++l) {
        Layer& layer = m_layers[l];
        const NeuronList& neurons = *lists[l];
        for (int j = 0; j < layer.size; ++j) {
            const Neuron& neuron = *neurons[j];
            layer.bias[j] = neuron.Bias;
            layer.biasDelta[j] = neuron.BiasDelta;
            layer.gradient[j] = neuron.Gradient;
            for (int i = 0; i < layer.inputs; ++i) {
                const Synapse& synapse = *neuron.InputSynapses[i];
                layer.weights[layer.Index(i, j)] = synapse.Weight;
                layer.deltas[layer.Index(i, j)] = synapse.WeightDelta;
            }
        }
    }
}

template <class V> [[gnu::always_inline]] inline void LayeredTrainer::Forward(const double* inputs) {
    const bool update = m_pending;
    const int old = m_current;
    const int now = update ? old ^ 1 : old;
    // Inputs are read where they are; only a single first hidden neuron, which loads
    // them 4 at a time, needs them copied next to zero padding.
    if (m_top >= 1 && m_layers[1].Single()) {
        std::copy(inputs, inputs + m_layers[0].size, m_layers[0].values[now]);
        inputs = m_layers[0].values[now];
    }
    m_inputs[now] = inputs;

    for (int l = 1; l <= m_top; ++l) {
        Layer& layer = m_layers[l];
        const double* oldInputs = Values(l - 1, old);
        const double* newInputs = Values(l - 1, now);
        const int padded = RoundUp(std::max(layer.size, 1));
        if (update) UpdateBiases<V>(layer.bias, layer.biasDelta, layer.step, padded, m_momentum);
        double* out = layer.values[now];
        if (layer.Single()) {
            const double sum = update ? SingleLayer<V, true>(layer.weights, layer.deltas, layer.step[0],
                                                             layer.inputs, oldInputs, newInputs, m_momentum)
                                      : SingleLayer<V, false>(layer.weights, layer.deltas, layer.step[0],
                                                              layer.inputs, oldInputs, newInputs, m_momentum);
            out[0] = Sigmoid::Output(sum + layer.bias[0]);
            continue;
        }
        if (update)
            WideLayer<V, true>(layer.weights, layer.deltas, layer.step, layer.inputs, layer.stride, oldInputs,
                               newInputs, m_momentum, layer.sums);
        else
            WideLayer<V, false>(layer.weights, layer.deltas, layer.step, layer.inputs, layer.stride,
                                oldInputs, newInputs, m_momentum, layer.sums);
        // A vector of neurons at a time; the padding lanes are put back to 0 after.
        for (int j = 0; j < padded; j += kWidth<V>)
            Store(out + j, SigmoidOutputs(Load<V>(layer.sums + j) + Load<V>(layer.bias + j)));
        for (int j = layer.size; j < padded; ++j)
            out[j] = 0.0;
    }
    m_current = now;
    m_pending = false;
    m_ran = true;
}

template <class V> [[gnu::always_inline]] inline void LayeredTrainer::Backward(const double* targets) {
    const int now = m_current;
    Layer& top = m_layers[m_top];
    for (int j = 0; j < top.size; ++j) {
        const double v = top.values[now][j];
        const double g = (targets[j] - v) * (v * (1.0 - v));
        top.gradient[j] = g;
        top.step[j] = g * m_learnRate;
    }
    for (int l = m_top - 1; l >= 1; --l) {
        Layer& layer = m_layers[l];
        const Layer& above = m_layers[l + 1];
        const double* v = layer.values[now];
        if (above.Single()) {
            // One neuron above: each sum is 0 + its gradient * the weight to it.
            const V g = Splat<V>(above.gradient[0]);
            const V rate = Splat<V>(m_learnRate);
            for (int i = 0; i < layer.size; i += kWidth<V>) {
                const V value = Load<V>(v + i);
                const V sum = V{} + g * Load<V>(above.weights + i);
                const V gradient = sum * (value * (1.0 - value));
                Store(layer.gradient + i, gradient);
                Store(layer.step + i, gradient * rate);
            }
            continue;
        }
        for (int i = 0; i < layer.size; ++i) {
            const double* w = above.weights + i * above.stride;
            double sum = 0.0;
            for (int j = 0; j < above.size; ++j)
                sum += above.gradient[j] * w[j];
            const double gradient = sum * (v[i] * (1.0 - v[i]));
            layer.gradient[i] = gradient;
            layer.step[i] = gradient * m_learnRate;
        }
    }
    m_pending = true;
}

// Meaningful only after a Forward, whose outputs it reads. Targets 1 and 0 against outputs 0.8 and
// 0.3 give 0.2 + 0.3 = 0.5.
[[gnu::always_inline]] inline double LayeredTrainer::Error(const double* targets) const {
    const Layer& top = m_layers[m_top];
    double sum = 0.0;
    for (int j = 0; j < top.size; ++j)
        sum += std::abs(targets[j] - top.values[m_current][j]);
    return sum;
}

void LayeredTrainer::UpdateOnly() {
    const int now = m_current;
    for (int l = 1; l <= m_top; ++l) {
        Layer& layer = m_layers[l];
        const double* x = Values(l - 1, now);
        UpdateBiases<Vec2>(layer.bias, layer.biasDelta, layer.step, RoundUp(std::max(layer.size, 1)),
                           m_momentum);
        for (int j = 0; j < layer.size; ++j) {
            for (int i = 0; i < layer.inputs; ++i) {
                const int k = layer.Index(i, j);
                const double previous = layer.deltas[k];
                layer.deltas[k] = layer.step[j] * x[i];
                layer.weights[k] = layer.weights[k] + (previous * m_momentum + layer.deltas[k]);
            }
        }
    }
    m_pending = false;
}

void LayeredTrainer::Finish() {
    // If no example ran, m_inputs is still null and the network already holds the right state.
    if (!m_ran) return;
    // Has to precede the copying below, or the last example's weight change would be missing from
    // the network.
    if (m_pending) UpdateOnly();
    const auto lists = LayersOf(m_network);
    const int now = m_current;
    // Reads the last example's own memory in the usual case, so the data set must still exist
    // here.
    for (int i = 0; i < m_layers[0].size; ++i)
        (*lists[0])[i]->Value = m_inputs[now][i];
    for (int l = 1; l <= m_top; ++l) {
        const Layer& layer = m_layers[l];
        const NeuronList& neurons = *lists[l];
        for (int j = 0; j < layer.size; ++j) {
            Neuron& neuron = *neurons[j];
            neuron.Bias = layer.bias[j];
            neuron.BiasDelta = layer.biasDelta[j];
            neuron.Gradient = layer.gradient[j];
            neuron.Value = layer.values[now][j];
            for (int i = 0; i < layer.inputs; ++i) {
                Synapse& synapse = *neuron.InputSynapses[i];
                synapse.Weight = layer.weights[layer.Index(i, j)];
                synapse.WeightDelta = layer.deltas[layer.Index(i, j)];
            }
        }
    }
}

template <class V> struct LayeredTrainer::Steps {
    LayeredTrainer& trainer;
    [[gnu::always_inline]] void Forward(const DataSet& example) { trainer.Forward<V>(example.Values.data()); }
    [[gnu::always_inline]] void Backward(const DataSet& example) {
        trainer.Backward<V>(example.Targets.data());
    }
    [[gnu::always_inline]] double Error(const DataSet& example) const {
        return trainer.Error(example.Targets.data());
    }
    void Finish() { trainer.Finish(); }
};

// The loops are compiled twice from the same inlined body: once with AVX2 (4 doubles
// per instruction) and once for the baseline instruction set (2 per instruction). The
// choice is made by a plain check rather than an ifunc resolver, which would run while
// the program is being loaded, before a sanitizer's runtime is ready.
namespace {

// Relaxed order is enough, since the flag guards no other data.
std::atomic<bool> s_avx2Allowed{true};

bool HasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    // The processor is asked once per process, while the switch is read on each call.
    static const bool has = __builtin_cpu_supports("avx2");
    return has && s_avx2Allowed.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

#if defined(__x86_64__) || defined(__i386__)
// Lets the compiler use AVX2 inside the marked functions only; they must be called only after
// HasAvx2 returned true. On other architectures the macro is empty and HasAvx2 is false, so the
// baseline copy runs.
#define NEURAL_AVX2 __attribute__((target("avx2")))
#else
#define NEURAL_AVX2
#endif

// A free function, so the name TrainPasses in its body finds the loop template and not the
// trainer's member of that name.
template <class Steps>
NEURAL_AVX2 void PassesAvx2(Steps& steps, std::span<const DataSet> dataSets, int numEpochs,
                            const std::stop_token& stop) {
    TrainPasses(steps, dataSets, numEpochs, stop);
}
template <class Steps>
void PassesBaseline(Steps& steps, std::span<const DataSet> dataSets, int numEpochs,
                    const std::stop_token& stop) {
    TrainPasses(steps, dataSets, numEpochs, stop);
}
template <class Steps>
NEURAL_AVX2 void ToErrorAvx2(Steps& steps, std::span<const DataSet> dataSets, double minimumError,
                             const std::stop_token& stop) {
    TrainToError(steps, dataSets, minimumError, stop);
}
template <class Steps>
void ToErrorBaseline(Steps& steps, std::span<const DataSet> dataSets, double minimumError,
                     const std::stop_token& stop) {
    TrainToError(steps, dataSets, minimumError, stop);
}

} // namespace

// Affects trainings started afterwards; one already running has made its choice.
void LayeredTrainer::AllowAvx2(bool allowed) {
    s_avx2Allowed.store(allowed, std::memory_order_relaxed);
}

void LayeredTrainer::TrainPasses(std::span<const DataSet> dataSets, int numEpochs,
                                 const std::stop_token& stop) {
    if (HasAvx2()) {
        Steps<Vec4> steps{*this};
        PassesAvx2(steps, dataSets, numEpochs, stop);
    } else {
        Steps<Vec2> steps{*this};
        PassesBaseline(steps, dataSets, numEpochs, stop);
    }
}

void LayeredTrainer::TrainToError(std::span<const DataSet> dataSets, double minimumError,
                                  const std::stop_token& stop) {
    if (HasAvx2()) {
        Steps<Vec4> steps{*this};
        ToErrorAvx2(steps, dataSets, minimumError, stop);
    } else {
        Steps<Vec2> steps{*this};
        ToErrorBaseline(steps, dataSets, minimumError, stop);
    }
}

} // namespace NeuralNetwork::NetworkModels
