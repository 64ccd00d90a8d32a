// Online back-propagation with momentum (learning rate 0.4, momentum 0.9, sigmoid
// units), 20 passes over 40001 examples shaped like the cars' sensor recordings, for
// the two network shapes the racing scene uses; compared in the same run with FANN
// (double precision, incremental training with momentum, linear error, steepness 0.5 so
// that its sigmoid is 1 / (1 + e^-x) like ours) on the same examples. Each side's best
// of 3 interleaved runs counts; ours also restricted to the baseline x86-64 instructions (no
// AVX2), the build every x86-64 machine runs (baseline_isa_ratio). Prints one line per shape.
//
// The build links FANN's default library, which is its single-precision build; the
// double-precision one (libdoublefann) exports the same symbol names, so it is opened
// here with its own symbols bound first.
#include <dlfcn.h>
#include <doublefann.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "neural/LayeredTrainer.h"
#include "neural/Neural.h"

using NeuralNetwork::NetworkModels::DataSet;
using NeuralNetwork::NetworkModels::Network;

namespace {

constexpr int kExamples = 40001;
constexpr int kEpochs = 20;
constexpr int kRepeats = 3;
constexpr double kLearnRate = 0.4;
constexpr double kMomentum = 0.9;

struct Examples {
    int inputs = 0;
    std::vector<double> values;  // kExamples x inputs, for FANN
    std::vector<double> targets; // kExamples
    std::vector<DataSet> dataSets;
};

// Sensor fan values: most rays see nothing (0); a hit gives an avoidance factor, here
// already normalised into 0..1. The steering target is mapped to 0..1 and leans away
// from the side with more obstacles.
Examples MakeExamples(int inputs) {
    Examples e;
    e.inputs = inputs;
    std::mt19937_64 rng(12345 + inputs);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    e.values.resize(static_cast<std::size_t>(kExamples) * inputs);
    e.targets.resize(kExamples);
    for (int n = 0; n < kExamples; ++n) {
        double lean = 0.0;
        std::vector<double> values(inputs);
        for (int i = 0; i < inputs; ++i) {
            const double v = unit(rng) < 0.6 ? 0.0 : unit(rng);
            values[i] = v;
            lean += v * (2.0 * i / (inputs - 1) - 1.0);
            e.values[static_cast<std::size_t>(n) * inputs + i] = v;
        }
        const double steer = std::clamp(-lean * 12.0 + (unit(rng) - 0.5) * 4.0, -30.0, 30.0);
        const double target = (std::round(steer) + 30.0) / 60.0;
        e.targets[n] = target;
        e.dataSets.emplace_back(std::move(values), std::vector<double>{target});
    }
    return e;
}

struct Fann {
    decltype(&fann_create_standard_array) create;
    decltype(&fann_destroy) destroy;
    decltype(&fann_set_training_algorithm) setAlgorithm;
    decltype(&fann_set_learning_rate) setLearnRate;
    decltype(&fann_set_learning_momentum) setMomentum;
    decltype(&fann_set_activation_function_hidden) setHidden;
    decltype(&fann_set_activation_function_output) setOutput;
    decltype(&fann_set_activation_steepness_hidden) setHiddenSteepness;
    decltype(&fann_set_activation_steepness_output) setOutputSteepness;
    decltype(&fann_set_train_error_function) setErrorFunction;
    decltype(&fann_randomize_weights) randomize;
    decltype(&fann_train) train;
};

template <class F> void Bind(void* library, F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function) {
        std::fprintf(stderr, "nn_train: %s not found in libdoublefann\n", name);
        std::exit(1);
    }
}

Fann LoadFann() {
    void* library = dlopen("libdoublefann.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (!library) {
        std::fprintf(stderr, "nn_train: %s\n", dlerror());
        std::exit(1);
    }
    Fann f{};
    Bind(library, f.create, "fann_create_standard_array");
    Bind(library, f.destroy, "fann_destroy");
    Bind(library, f.setAlgorithm, "fann_set_training_algorithm");
    Bind(library, f.setLearnRate, "fann_set_learning_rate");
    Bind(library, f.setMomentum, "fann_set_learning_momentum");
    Bind(library, f.setHidden, "fann_set_activation_function_hidden");
    Bind(library, f.setOutput, "fann_set_activation_function_output");
    Bind(library, f.setHiddenSteepness, "fann_set_activation_steepness_hidden");
    Bind(library, f.setOutputSteepness, "fann_set_activation_steepness_output");
    Bind(library, f.setErrorFunction, "fann_set_train_error_function");
    Bind(library, f.randomize, "fann_randomize_weights");
    Bind(library, f.train, "fann_train");
    return f;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double TimeOurs(const Examples& e, int hidden, int repeat) {
    Network::Random().Seed(1000 + repeat);
    Network network(e.inputs, {hidden}, 1, kLearnRate, kMomentum);
    const auto start = std::chrono::steady_clock::now();
    network.Train(e.dataSets, kEpochs);
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    // Keep the result observable so nothing can be skipped.
    if (network.OutputLayer[0]->Value < -1.0) std::puts("");
    return seconds;
}

double TimeFann(const Fann& f, Examples& e, int hidden, int repeat) {
    std::srand(1000 + repeat);
    const unsigned layers[3] = {static_cast<unsigned>(e.inputs), static_cast<unsigned>(hidden), 1u};
    fann* ann = f.create(3, layers);
    f.setAlgorithm(ann, FANN_TRAIN_INCREMENTAL);
    f.setLearnRate(ann, static_cast<float>(kLearnRate));
    f.setMomentum(ann, static_cast<float>(kMomentum));
    f.setHidden(ann, FANN_SIGMOID);
    f.setOutput(ann, FANN_SIGMOID);
    f.setHiddenSteepness(ann, 0.5);
    f.setOutputSteepness(ann, 0.5);
    // Plain target - output error, as ours (FANN's default stretches it with atanh).
    f.setErrorFunction(ann, FANN_ERRORFUNC_LINEAR);
    f.randomize(ann, -1.0, 1.0);
    const auto start = std::chrono::steady_clock::now();
    for (int epoch = 0; epoch < kEpochs; ++epoch)
        for (int n = 0; n < kExamples; ++n)
            f.train(ann, &e.values[static_cast<std::size_t>(n) * e.inputs], &e.targets[n]);
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    f.destroy(ann);
    return seconds;
}

void Run(const Fann& f, int inputs, int hidden) {
    Examples e = MakeExamples(inputs);
    double ours = 1e30;
    double baseline = 1e30; // ours on the baseline x86-64 instructions (no AVX2)
    double theirs = 1e30;
    for (int r = 0; r < kRepeats; ++r) {
        ours = std::min(ours, TimeOurs(e, hidden, r));
        NeuralNetwork::NetworkModels::LayeredTrainer::AllowAvx2(false);
        baseline = std::min(baseline, TimeOurs(e, hidden, r));
        NeuralNetwork::NetworkModels::LayeredTrainer::AllowAvx2(true);
        theirs = std::min(theirs, TimeFann(f, e, hidden, r));
    }
    const double trained = static_cast<double>(kExamples) * kEpochs;
    const double oursRate = trained / ours;
    const double baselineRate = trained / baseline;
    const double fannRate = trained / theirs;
    std::printf(
        "nn_train topology=%d-%d-1 examples=%d epochs=%d examples_per_s=%.0f fann_examples_per_s=%.0f "
        "ratio=%.2f baseline_isa_examples_per_s=%.0f baseline_isa_ratio=%.2f\n",
        inputs, hidden, kExamples, kEpochs, oursRate, fannRate, oursRate / fannRate, baselineRate,
        baselineRate / fannRate);
    std::fflush(stdout);
}

} // namespace

int main() {
    const Fann f = LoadFann();
    Run(f, 10, 8);
    Run(f, 19, 12);
    return 0;
}
