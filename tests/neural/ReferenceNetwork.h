#pragma once
// The network's arithmetic written out the plain way (neurons holding lists of
// synapses, one operation at a time), used to check the library bit for bit. It copies
// the topology and every weight, bias and delta from a real network.
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "neural/Neural.h"

namespace neural_test {

using namespace NeuralNetwork::NetworkModels;

class ReferenceNetwork {
public:
    struct Link;
    // The pointers in both lists are not owning; units and links live in the deques of the
    // enclosing class.
    struct Unit {
        std::vector<Link*> in, out;
        double bias = 0, biasDelta = 0, gradient = 0, value = 0;
    };
    struct Link {
        Unit* from;
        Unit* to;
        double weight = 0, weightDelta = 0;
    };

    // Units point at each other: copying would leave the copy pointing into the original.
    ReferenceNetwork(const ReferenceNetwork&) = delete;
    // Moving is fine because the containers hand over their storage, so the elements keep their
    // addresses.
    ReferenceNetwork(ReferenceNetwork&&) = default;

    explicit ReferenceNetwork(const Network& net) : m_learnRate(net.LearnRate), m_momentum(net.Momentum) {
        std::vector<const NeuronList*> lists{&net.InputLayer};
        for (const auto& h : net.HiddenLayers)
            lists.push_back(&h);
        lists.push_back(&net.OutputLayer);
        // Layers are built from the input side up, because the links of a unit need the units
        // below it to exist already.
        for (std::size_t l = 0; l < lists.size(); ++l) {
            m_layers.emplace_back();
            for (const auto& n : *lists[l]) {
                Unit& u = m_units.emplace_back();
                u.bias = n->Bias;
                u.biasDelta = n->BiasDelta;
                u.gradient = n->Gradient;
                u.value = n->Value;
                m_layers.back().push_back(&u);
                if (l == 0) continue;
                // Links are paired with the network's synapses by position, assuming full
                // connection in build order; the synapses' own pointers are not consulted.
                for (std::size_t i = 0; i < m_layers[l - 1].size(); ++i) {
                    Link& s = m_links.emplace_back(Link{m_layers[l - 1][i], &u});
                    s.weight = n->InputSynapses[i]->Weight;
                    s.weightDelta = n->InputSynapses[i]->WeightDelta;
                    // Units above are added in order, so this list ends up in their order, which
                    // is also the order in which Backward sums.
                    s.from->out.push_back(&s);
                    u.in.push_back(&s);
                }
            }
        }
    }

    // The activation itself has its own tests; this reference checks the training around it.
    static double Sig(double x) { return Sigmoid::Output(x); }

    // There must be at least one input value per input unit, as the span is read without a check;
    // extra values are ignored.
    void Forward(std::span<const double> x) {
        for (std::size_t k = 0; k < m_layers[0].size(); ++k)
            m_layers[0][k]->value = x[k];
        for (std::size_t l = 1; l < m_layers.size(); ++l)
            for (Unit* u : m_layers[l]) {
                // Inputs are summed from zero in link order and the bias is added last. Starting
                // from the bias could round differently.
                double s = 0;
                for (Link* in : u->in)
                    s += in->weight * in->from->value;
                u->value = Sig(s + u->bias);
            }
    }

    void Backward(std::span<const double> t) {
        const std::size_t top = m_layers.size() - 1;
        for (std::size_t k = 0; k < m_layers[top].size(); ++k) {
            Unit* u = m_layers[top][k];
            u->gradient = (t[k] - u->value) * (u->value * (1 - u->value));
        }
        // Runs from the last hidden layer down to layer 1, since each sum needs the gradients of
        // the layer above. The index is unsigned but stops at 0, so it does not wrap.
        for (std::size_t l = top - 1; l >= 1; --l)
            for (Unit* u : m_layers[l]) {
                double s = 0;
                for (Link* out : u->out)
                    s += out->to->gradient * out->weight;
                u->gradient = s * (u->value * (1 - u->value));
            }
        // Updates wait until every gradient is known, because the sums above must see the weights
        // as they were in the forward pass. Among the updates the order does not matter: each
        // reads only its own unit and the values below.
        for (std::size_t l = top - 1; l >= 1; --l)
            for (Unit* u : m_layers[l])
                Update(*u);
        for (Unit* u : m_layers[top])
            Update(*u);
    }

    // Uses the values left by the last Forward, so after Step it is the error from before that
    // step's weight change.
    double Error(std::span<const double> t) const {
        double e = 0;
        for (std::size_t k = 0; k < m_layers.back().size(); ++k)
            e += std::abs(t[k] - m_layers.back()[k]->value);
        return e;
    }

    void Step(const DataSet& d) {
        Forward(d.Values);
        Backward(d.Targets);
    }

    void TrainEpochs(const std::vector<DataSet>& data, int epochs) {
        for (int e = 0; e < epochs; ++e)
            for (const auto& d : data)
                Step(d);
    }

    // Returns the mean error of every pass it made.
    std::vector<double> TrainToError(const std::vector<DataSet>& data, double minimumError,
                                     int maxPasses = 1 << 30) {
        std::vector<double> means;
        // Starting at 1.0 means a limit of 1.0 or more makes no pass and returns an empty list. A
        // negative limit can't be reached by a mean of absolute errors, so the loop then runs to
        // maxPasses.
        double error = 1.0;
        while (error > minimumError && static_cast<int>(means.size()) < maxPasses) {
            std::vector<double> errors;
            for (const auto& d : data) {
                Step(d);
                errors.push_back(Error(d.Targets));
            }
            double sum = 0;
            for (double x : errors)
                sum += x;
            error = sum / errors.size();
            means.push_back(error);
        }
        return means;
    }

    // Empty when every value of `net` has the same bits as here; else the first
    // differences found.
    std::string Differences(const Network& net) const {
        std::ostringstream out;
        // 17 significant digits are enough to tell any two different doubles apart in the message.
        out.precision(17);
        int found = 0;
        Compare(net, [&](const char* what, std::size_t l, std::size_t j, std::size_t i, double mine,
                         double theirs) {
            out << what << " layer " << l << " neuron " << j << " input " << i << ": reference " << mine
                << " network " << theirs << "\n";
            // Returning false at the sixth difference ends the comparison and keeps the message
            // short.
            return ++found < 6;
        });
        return out.str();
    }

    bool Matches(const Network& net) const {
        bool same = true;
        // The assignment itself yields false, so the walk also stops at the first difference.
        Compare(net, [&](auto&&...) { return same = false; });
        return same;
    }

private:
    static bool Same(double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }

    // Calls onDiff(what, layer, neuron, input, reference, network) for each value whose
    // bits differ, until it returns false.
    template <class OnDiff> void Compare(const Network& net, OnDiff&& onDiff) const {
        std::vector<const NeuronList*> lists{&net.InputLayer};
        for (const auto& h : net.HiddenLayers)
            lists.push_back(&h);
        lists.push_back(&net.OutputLayer);
        // True means carry on, either because the bits agree or because onDiff wants more; onDiff
        // is not called for equal values.
        auto check = [&](const char* what, std::size_t l, std::size_t j, std::size_t i, double mine,
                         double theirs) { return Same(mine, theirs) || onDiff(what, l, j, i, mine, theirs); };
        for (std::size_t l = 0; l < lists.size(); ++l)
            for (std::size_t j = 0; j < lists[l]->size(); ++j) {
                const Neuron& n = *(*lists[l])[j];
                const Unit& u = *m_layers[l][j];
                if (!check("value", l, j, 0, u.value, n.Value)) return;
                // Input units are compared by value alone, as they have no incoming links and
                // Update never runs on them.
                if (l == 0) continue;
                if (!check("bias", l, j, 0, u.bias, n.Bias) ||
                    !check("biasDelta", l, j, 0, u.biasDelta, n.BiasDelta) ||
                    !check("gradient", l, j, 0, u.gradient, n.Gradient))
                    return;
                for (std::size_t i = 0; i < u.in.size(); ++i)
                    if (!check("weight", l, j, i, u.in[i]->weight, n.InputSynapses[i]->Weight) ||
                        !check("weightDelta", l, j, i, u.in[i]->weightDelta, n.InputSynapses[i]->WeightDelta))
                        return;
            }
    }

    void Update(Unit& u) {
        // The old delta is saved before it is overwritten, since the momentum term needs it. With
        // gradient 0.1, rate 0.4, momentum 0.9, input 2 and an old weight delta of 0.05, the new
        // delta is 0.08 and the weight moves by 0.045 + 0.08 = 0.125.
        const double previousBias = u.biasDelta;
        u.biasDelta = u.gradient * m_learnRate;
        u.bias = u.bias + (previousBias * m_momentum + u.biasDelta);
        for (Link* in : u.in) {
            const double previous = in->weightDelta;
            in->weightDelta = (u.gradient * m_learnRate) * in->from->value;
            in->weight = in->weight + (previous * m_momentum + in->weightDelta);
        }
    }

    double m_learnRate, m_momentum;
    // A deque keeps its elements in place while it grows at the end. In a vector, growth would
    // move them and break the pointers held by layers and links.
    std::deque<Unit> m_units;
    std::deque<Link> m_links;
    std::vector<std::vector<Unit*>> m_layers;
};

// Examples with inputs of mixed scale (zeros, small values, and large ones that drive
// units into the clamped ends of the sigmoid) and targets in 0..1.
inline std::vector<DataSet> MakeExamples(int inputs, int outputs, int count, unsigned seed) {
    // The added 1 keeps seed 0 usable: the shifts and xors below would turn a state of zero into
    // zeros forever.
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // Keeps the top 53 bits, as many as a double holds exactly, and scales them to at least 0
        // and below 1.
        return static_cast<double>(state >> 11) * 0x1.0p-53;
    };
    std::vector<DataSet> data;
    for (int n = 0; n < count; ++n) {
        std::vector<double> values(inputs), targets(outputs);
        for (double& v : values) {
            const double pick = next();
            // About 40% of the inputs are zero, 50% lie between -1 and 1, and 10% between -80 and
            // 80. A zero uses one draw and the others two, so changing these shares shifts all
            // later numbers for the same seed.
            v = pick < 0.4 ? 0.0 : pick < 0.9 ? next() * 2 - 1 : (next() * 2 - 1) * 80;
        }
        for (double& t : targets)
            t = next();
        data.emplace_back(std::move(values), std::move(targets));
    }
    return data;
}

} // namespace neural_test
