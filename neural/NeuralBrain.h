#pragma once
// A computer car's brain: reads the training data file (the recorder's format), trains a
// network on its own thread, then predicts a steer angle (-30..30 degrees) from a sensor scan.
//
// Threads: Initiallize runs on the main thread and finishes the examples before the training
// thread starts; the thread builds or reuses the network, trains it, and publishes `trained`
// with release ordering; the frame loop reads it with acquire ordering and only then touches the
// network. Reset, OnDestroy and the destructor ask a running training to stop and join it, so
// no thread outlives the brain.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine_interface/core/Component.h"
#include "neural/DataSet.h"
#include "neural/Network.h"
#include "neural/TrainingType.h"

namespace neural {

// The training file shipped with the game, in its data folder (GameDataFolder()).
std::string ShippedTrainingPath();

class NeuralBrain : public eng::Component {
public:
    using Network = NeuralNetwork::NetworkModels::Network;
    using DataSet = NeuralNetwork::NetworkModels::DataSet;
    using TrainingType = NeuralNetwork::NetworkModels::TrainingType;

    int numSamples = 1000;
    int numInputs = 9;
    int numOutputs = 1;
    std::vector<int> hiddenLayer{8};
    TrainingType trainType = TrainingType::Epoch;
    int epochs = 100;
    double minimumError = 0.01;
    double learningRate = 0.3;
    double momentum = 0.6;
    double normalizingValue = 0.01;
    // The avoidance factors of a scan span six orders of magnitude (a far cone at the edge of the
    // fan against one dead ahead): with this on, each normalised input v becomes log(1 + v), so
    // the wide rays' small values still reach the network.
    bool compressInputs = false;
    // With this on, every example is also learnt in its mirror image (the scan's slots in reverse
    // order, the steer negated): a circuit that turns mostly one way then teaches no pull to that
    // side on an empty road, and an obstacle seen on one side teaches the other side as well.
    bool mirrorExamples = false;
    std::string readPath = ShippedTrainingPath();

    std::unique_ptr<Network> network;
    std::vector<DataSet> dataSets;
    int lineCount = 0;

    bool trained() const { return m_trained.load(std::memory_order_acquire); }
    void setTrained(bool t) { m_trained.store(t, std::memory_order_release); }
    bool training() const { return m_running.load(std::memory_order_acquire); }
    int epochsDone() const { return m_epochsDone.load(std::memory_order_relaxed); } // progress
    bool prepared() const { return m_prepared; }
    double trainingSeconds() const { return m_trainingSeconds.load(std::memory_order_acquire); } // wall time

    // Reads the examples and prepares the thread. Returns true as always; a bad file leaves the
    // brain untrained with nothing prepared (one log line says why).
    bool Initiallize(int dataSetType);
    void StartTrainingThread();
    void TrainNetwork(std::stop_token stop);
    // `values` is a raw scan (the recorder's hValues): it is scaled here exactly as the examples
    // read from the file were.
    std::vector<double> Predict(const std::vector<double>& values);
    double InputValue(double raw) const;
    void Reset();

    // Where no thread can be started (a browser page that is not cross-origin isolated), the
    // epochs run here instead, a few milliseconds of them each frame.
    void Update() override;
    void OnDestroy() override { StopAndJoin(); }
    ~NeuralBrain() override;

    // False where no thread can be started (then training runs in frame slices).
    static bool ThreadsAvailable();
    // Training time one frame gives a brain that trains between frames.
    static constexpr std::chrono::milliseconds kSliceBudget{3};

private:
    void StopAndJoin();
    void BuildNetwork();
    bool ReadExamples(std::string& error);

    std::atomic<bool> m_trained{false};
    std::atomic<bool> m_running{false};
    std::atomic<int> m_epochsDone{0};
    std::atomic<double> m_trainingSeconds{0.0};
    bool m_prepared = false; // Initiallize made a thread that has not been started
    bool m_sliced = false;   // training in frame slices (no thread)
    std::chrono::steady_clock::time_point m_sliceStart;
    std::jthread m_thread;
    std::vector<double> m_scaled; // Predict's scaled inputs (kept: no allocation per step)
};

} // namespace neural
