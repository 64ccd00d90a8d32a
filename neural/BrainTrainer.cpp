#include "neural/BrainTrainer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "neural/NeuralBrain.h"

namespace neural {

using namespace eng;

void BrainTrainer::Start() {
    // The networks' shared generator takes its seed from the run's, so a seeded run draws the
    // same first weights.
    NeuralNetwork::NetworkModels::Network::Random().Seed(Random::NextU32());
    for (auto& b : brains)
        if (b) {
            b->Initiallize(0);
            b->StartTrainingThread();
        }
    if (waitForTraining) Wait();
}

void BrainTrainer::Wait() {
    for (auto& b : brains)
        while (b && b->training())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void BrainTrainer::ResetAll() {
    for (auto& b : brains)
        if (b) b->Reset();
}

void BrainTrainer::RetrainAll() {
    for (auto& b : brains)
        if (b && !b->training()) {
            b->Initiallize(0);
            b->StartTrainingThread();
        }
}

void BrainTrainer::Update() {
    m_trainedAt.resize(brains.size(), -1.f);
    for (size_t i = 0; i < brains.size(); ++i)
        if (brains[i] && brains[i]->trained() && m_trainedAt[i] < 0.f) m_trainedAt[i] = Time::time();
    for (size_t i = 0; i < brains.size() && i < labels.size(); ++i) {
        auto& b = brains[i];
        if (!b || !labels[i]) continue;
        char buf[96];
        float share =
            b->epochs > 0 ? static_cast<float>(b->epochsDone()) / static_cast<float>(b->epochs) : 0.f;
        if (b->trained())
            std::snprintf(buf, sizeof buf, "CAR %zu  Training complete!", i + 1);
        else if (b->training())
            std::snprintf(buf, sizeof buf, "CAR %zu  epoch %d/%d", i + 1, b->epochsDone(), b->epochs);
        else
            std::snprintf(buf, sizeof buf, "CAR %zu  untrained", i + 1);
        labels[i]->text = buf;
        if (i < bars.size() && bars[i]) bars[i]->fillAmount = b->trained() ? 1.f : Clamp01(share);
    }
    // Three seconds after the last brain finished the panel goes (a retrain brings it back).
    bool allDone = !brains.empty();
    for (auto& b : brains)
        allDone = allDone && b && b->trained();
    m_doneFor = allDone ? m_doneFor + Time::unscaledDeltaTime() : 0.f;
    const bool collapsed = m_doneFor > 3.f;
    if (collapsed != m_collapsed && panel) {
        m_collapsed = collapsed;
        panel->gameObject().SetActive(!collapsed);
    }
}

void BrainTrainer::OnDestroy() {
    // The brains join their own threads when they go; nothing is left running.
    for (auto& b : brains)
        if (b) b->Reset();
}

void BrainTrainer::FillSummary(std::map<std::string, std::string>& r) {
    int trained = 0;
    std::string seconds = "[";
    for (size_t i = 0; i < brains.size(); ++i) {
        if (brains[i] && brains[i]->trained()) ++trained;
        const float at = i < m_trainedAt.size() ? m_trainedAt[i] : -1.f;
        seconds += (i ? "," : "") + driving::SummarySeconds(std::max(0.f, at));
    }
    r["ai_trained"] = std::to_string(trained);
    r["training_seconds"] = seconds + "]";
}

} // namespace neural
