#include "neural/NeuralBrain.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "engine_interface/core/Log.h"
#include "neural/TrainingFile.h"

namespace neural {

namespace {

// Values beyond this (after normalising) are refused: no recording makes them, and they would
// saturate every unit they feed.
constexpr double kLargestInput = 1e9;
// The network's output is 0..1, read as a steer of -30..30 degrees: a line steering further
// cannot be learnt, and is a damaged or foreign file.
constexpr double kLargestSteer = 30.0;

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A field that is a whole finite number and nothing else.
bool ParseField(const std::string& line, size_t from, size_t to, double& out) {
    // An empty field, and so an empty line, is refused.
    if (from >= to) return false;
    const char* first = line.data() + from;
    const char* last = line.data() + to;
    if (*first == '+') ++first; // the writer never puts one, but a hand-edited file may
    auto [ptr, ec] = std::from_chars(first, last, out);
    // Comparing ptr with last refuses trailing text such as "1.5x", and isfinite refuses "inf" and
    // "nan", which from_chars accepts.
    return ec == std::errc() && ptr == last && std::isfinite(out);
}

} // namespace

std::string ShippedTrainingPath() {
    return GameDataFolder() + "/Drel_trainingData/TrainingData.txt";
}

NeuralBrain::~NeuralBrain() {
    StopAndJoin();
}

void NeuralBrain::StopAndJoin() {
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
    m_thread = std::jthread();
    m_prepared = false;
    if (m_sliced) {
        m_sliced = false;
        m_running.store(false, std::memory_order_release);
    }
}

bool NeuralBrain::ReadExamples(std::string& error) {
    TrainingFileReader in;
    if (!in.Open(readPath, error)) return false;
    std::string line;
    while (lineCount < numSamples) {
        if (!in.NextLine(line, error)) {
            if (error.empty())
                error =
                    "only " + std::to_string(lineCount) + " lines, " + std::to_string(numSamples) + " wanted";
            return false;
        }
        std::vector<double> fields;
        size_t start = 0;
        while (true) {
            size_t comma = line.find(',', start);
            size_t end = comma == std::string::npos ? line.size() : comma;
            if (static_cast<int>(fields.size()) <= numInputs) {
                double v = 0.0;
                if (!ParseField(line, start, end, v)) {
                    error = "line " + std::to_string(lineCount + 1) + ": field " +
                            std::to_string(fields.size() + 1) + " is not a number";
                    return false;
                }
                fields.push_back(v);
            }
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (static_cast<int>(fields.size()) < numInputs + 1) {
            error = "line " + std::to_string(lineCount + 1) + " has too few fields";
            return false;
        }
        if (std::fabs(fields[0]) > kLargestSteer) {
            error = "line " + std::to_string(lineCount + 1) + ": steer " + Number(fields[0]) +
                    " is outside -30..30";
            return false;
        }
        std::vector<double> targets(static_cast<size_t>(std::max(numOutputs, 1)), 0.0);
        targets[0] = (fields[0] + 30.0) / 60.0;
        std::vector<double> values(static_cast<size_t>(numInputs), 0.0);
        for (int i = 0; i < numInputs; ++i) {
            const double raw = fields[static_cast<size_t>(i) + 1];
            if (!std::isfinite(raw * normalizingValue) || std::fabs(raw * normalizingValue) > kLargestInput) {
                error = "line " + std::to_string(lineCount + 1) + ": field " + std::to_string(i + 2) + " (" +
                        Number(fields[static_cast<size_t>(i) + 1]) + ") is out of range";
                return false;
            }
            values[static_cast<size_t>(i)] = InputValue(raw);
        }
        if (mirrorExamples) {
            std::vector<double> mirrored(values.rbegin(), values.rend());
            std::vector<double> opposite = targets;
            opposite[0] = 1.0 - targets[0];
            if (opposite[0] != 0.0) dataSets.emplace_back(std::move(mirrored), std::move(opposite));
        }
        if (targets[0] != 0.0) dataSets.emplace_back(std::move(values), std::move(targets));
        ++lineCount;
    }
    return true;
}

bool NeuralBrain::Initiallize(int /*dataSetType*/) {
    // The training thread reads dataSets while it runs, so the list must not be cleared under it.
    if (m_running.load(std::memory_order_acquire)) {
        eng::Log("NeuralBrain: still training; Initiallize refused");
        return true;
    }
    // A thread that has returned stays joinable until joined, and StartTrainingThread refuses to
    // start while one is.
    StopAndJoin(); // a finished thread from an earlier run
    lineCount = 0;
    dataSets.clear();
    if (numInputs < 1 || numOutputs < 1 || numSamples < 1) {
        eng::Log("NeuralBrain: bad sizes; nothing read");
        return true;
    }
    std::string error;
    if (!ReadExamples(error)) {
        dataSets.clear();
        eng::Log("NeuralBrain: " + error);
        return true;
    }
    m_prepared = true;
    eng::Log("Initiallization complete.");
    return true;
}

void NeuralBrain::StartTrainingThread() {
    if (!m_prepared || m_thread.joinable()) {
        eng::Log("NeuralBrain: no prepared training thread to start");
        return;
    }
    m_prepared = false;
    // The network is made here, on the main thread, so brains started in a fixed order draw
    // their weights in that order from the shared generator (a seeded run stays repeatable).
    try {
        BuildNetwork();
    } catch (const std::exception& e) {
        eng::Log(std::string("NeuralBrain: cannot build the network: ") + e.what());
        return;
    }
    // A network trained further is not read by the frame loop until it is done again.
    m_trained.store(false, std::memory_order_release);
    m_running.store(true, std::memory_order_release);
    m_sliced = !ThreadsAvailable();
    if (!m_sliced) {
        try {
            m_thread = std::jthread([this](std::stop_token stop) { TrainNetwork(stop); });
        } catch (const std::system_error& e) {
            eng::Log(std::string("NeuralBrain: no training thread (") + e.what() +
                     "); training between frames");
            m_sliced = true;
        }
    }
    if (m_sliced) {
        // Training is no game time: like the thread, it goes on while the game is paused.
        SetProcessMode(eng::ProcessMode::Always);
        m_epochsDone.store(0, std::memory_order_relaxed);
        m_sliceStart = std::chrono::steady_clock::now();
        eng::Log("Network is training between frames, this can take a while...");
    }
}

bool NeuralBrain::ThreadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

void NeuralBrain::Update() {
    if (!m_sliced || !m_running.load(std::memory_order_acquire)) return;
    using Clock = std::chrono::steady_clock;
    const auto sliceEnd = Clock::now() + kSliceBudget;
    try {
        if (trainType != TrainingType::Epoch) {
            network->Train(dataSets, minimumError); // no pass count to split it by
        } else {
            int e = m_epochsDone.load(std::memory_order_relaxed);
            while (e < epochs && Clock::now() < sliceEnd) {
                network->Train(dataSets, 1);
                m_epochsDone.store(++e, std::memory_order_relaxed);
            }
            if (e < epochs) return;
        }
        std::chrono::duration<double> took = Clock::now() - m_sliceStart;
        m_trainingSeconds.store(took.count(), std::memory_order_release);
        eng::Log("Training complete!");
        m_trained.store(true, std::memory_order_release);
    } catch (const std::exception& e) {
        eng::Log(std::string("NeuralBrain: training failed: ") + e.what());
    }
    m_sliced = false;
    m_running.store(false, std::memory_order_release);
}

void NeuralBrain::BuildNetwork() {
    // The kept network also keeps its own layer sizes, LearnRate and Momentum; changed settings
    // take effect after Reset.
    if (network) return; // an existing network is trained further
    network = std::make_unique<Network>(numInputs, hiddenLayer, numOutputs);
    network->LearnRate = learningRate;
    network->Momentum = momentum;
}

void NeuralBrain::TrainNetwork(std::stop_token stop) {
    const auto start = std::chrono::steady_clock::now();
    try {
        // Does nothing after StartTrainingThread, which has built the network already; it serves a
        // direct call.
        BuildNetwork();
        eng::Log("Network is training, this can take a while...");
        m_epochsDone.store(0, std::memory_order_relaxed);
        if (trainType == TrainingType::Epoch) {
            // One pass at a time, so the window can show the progress.
            for (int e = 0; e < epochs && !stop.stop_requested(); ++e) {
                network->Train(dataSets, 1, stop);
                m_epochsDone.store(e + 1, std::memory_order_relaxed);
            }
        } else {
            network->Train(dataSets, minimumError, stop);
        }
        // A stopped run is not published, so Predict keeps answering 0 although the weights may
        // have moved.
        if (!stop.stop_requested()) {
            std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            // Stored before the trained flag, so a reader that sees the flag set by this run also
            // sees its time.
            m_trainingSeconds.store(took.count(), std::memory_order_release);
            eng::Log("Training complete!");
            m_trained.store(true, std::memory_order_release);
        }
    } catch (const std::exception& e) {
        // An exception leaving the thread's function would end the whole process.
        eng::Log(std::string("NeuralBrain: training failed: ") + e.what());
    }
    // Reached after success, stop and failure alike.
    m_running.store(false, std::memory_order_release);
}

double NeuralBrain::InputValue(double raw) const {
    const double v = raw * normalizingValue;
    return compressInputs ? std::copysign(std::log1p(std::fabs(v)), v) : v;
}

std::vector<double> NeuralBrain::Predict(const std::vector<double>& values) {
    if (!trained() || !network) return {0.0};
    if (static_cast<int>(values.size()) < numInputs) return {0.0};
    m_scaled.resize(static_cast<size_t>(numInputs));
    for (size_t i = 0; i < m_scaled.size(); ++i)
        m_scaled[i] = InputValue(values[i]);
    double y = network->Compute(m_scaled)[0];
    return {y * 60.0 - 30.0};
}

void NeuralBrain::Reset() {
    // The thread must be gone before the network and examples it uses are released.
    StopAndJoin();
    network.reset();
    dataSets.clear();
    m_trained.store(false, std::memory_order_release);
    m_running.store(false, std::memory_order_release);
    m_epochsDone.store(0, std::memory_order_relaxed);
    lineCount = 0;
}

} // namespace neural
