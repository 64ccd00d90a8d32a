#pragma once
// Starts every computer car's brain training at scene start and shows the progress per car
// ("CAR n  epoch e/E", "Training complete!"); the pause panel's button retrains them. Three
// seconds after the last brain finished the panel goes. For the headless summary it tells how
// many brains trained and when each was first seen trained.
#include <vector>

#include "driving/Summary.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace neural {

class NeuralBrain;

class BrainTrainer : public driving::SummaryWriter {
public:
    std::vector<eng::Ref<NeuralBrain>> brains;
    std::vector<eng::Ref<eng::Text>> labels;
    std::vector<eng::Ref<eng::Image>> bars;
    eng::Ref<eng::RectTransform> panel; // hidden once every brain has trained
    // Block the first frame until every brain has trained, so a headless run is repeatable.
    bool waitForTraining = false;

    void Wait();
    void ResetAll();
    void RetrainAll();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void FillSummary(std::map<std::string, std::string>& r) override;

private:
    std::vector<float> m_trainedAt; // game time each brain was first seen trained, -1 before
    float m_doneFor = 0.f;
    bool m_collapsed = false;
};

} // namespace neural
