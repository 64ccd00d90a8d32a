// The computer cars of "Race": each a race car with an InputManager of type `bot`, a sensor fan
// and recorder, a neural brain trained at scene start from the shipped file, a computer driver
// steering at its own target that the track follower runs ahead along the spline. And the
// training panel: progress per car, "Training complete!", reset and retrain.
#include <cmath>

#include "neural/BrainTrainer.h"
#include "neural/RecordToggle.h"
#include "scenes/PortraitLayout.h"
#include "scenes/RaceAi.h"
#include "scenes/WidgetBuild.h"
#include "shell/PrefsKeys.h"

namespace scenes::race {

using namespace eng;

void ConfigureBrain(neural::NeuralBrain& brain) {
    brain.numInputs = 10;
    brain.numSamples = 7500;
    brain.hiddenLayer = {8};
    brain.epochs = 200;
    brain.learningRate = 0.25;
    brain.momentum = 0.5;
    brain.normalizingValue = 10.0;
    brain.compressInputs = true;
    brain.mirrorExamples = true;
}

void BuildAiCars(Scene& s, RaceLayout& layout, const RaceSettings& settings) {
    const Color paints[] = {{0.1f, 0.4f, 0.9f}, {0.95f, 0.75f, 0.1f}, {0.2f, 0.7f, 0.3f},
                            {0.6f, 0.2f, 0.7f}, {0.9f, 0.45f, 0.1f},  {0.2f, 0.8f, 0.8f}};
    for (int i = 0; i < settings.aiCars; ++i) {
        // On the grid round the player's slot, facing along the straight.
        const auto& spline = layout.track->newWaypoints();
        const int slot = i < kPlayerGridSlot ? i : i + 1;
        const Vector3 at = GridSlot(slot);
        size_t k = 0;
        for (size_t j = 1; j < spline.size(); ++j)
            if (Distance(spline[j], at) < Distance(spline[k], at)) k = j;
        AiCar ai;
        ai.car = BuildRaceCar(s, "CarAi" + std::to_string(i + 1), at, 0.f, paints[i % 6], driving::bot);
        GameObject& car = *ai.car.root;
        car.Tag("CarAi");
        ai.car.car->recoveryTrack = Ref<driving::TrackBuilder>(layout.track);
        TuneRaceHandling(*ai.car.car);
        const int strength = shell::prefs::GetIndex(shell::prefs::kRaceStrength, 3);
        ai.car.car->accleration = kStrengthAcceleration[strength];
        AddWheelSkids(ai.car, layout.skids);
        neural::DataRecorder& rec = AddSensor(ai.car);

        auto& brain = car.Add<neural::NeuralBrain>();
        ai.brain = &brain;
        ConfigureBrain(brain);
        if (!settings.trainingPath.empty()) brain.readPath = settings.trainingPath;
        (void)rec;

        auto& targetObject = s.Spawn("AiTarget" + std::to_string(i + 1)).At(spline[(k + 2) % spline.size()]);
        auto& follow = targetObject.Add<driving::CircuitFollowScript>();
        follow.car = Ref<driving::carController>(ai.car.car);
        follow.trackBuilder = Ref<driving::TrackBuilder>(layout.track);
        follow.offset = 2.f;
        follow.speedFactor = 2.f;
        follow.distanceFactor = 1.f;
        follow.minSpeed = 1.f;
        follow.maxSpeed = 10.f;

        auto& driver = car.Add<neural::CarAiController>();
        ai.driver = &driver;
        driver.control = neural::CarAiController::followTarget;
        driver.target = Ref<GameObject>(&targetObject);
        driver.track = Ref<GameObject>(&layout.track->gameObject());
        driver.steerSensitivity = 0.06f;
        driver.brakeSensitivty = 0.03f;
        driver.throttleOffset = 1.2f;
        driver.obstacleAvoidanceSteerWeight = 0.3f;
        driver.obstacleAvoidanceBrakeWeight = 0.0005f;
        driver.carAvoidRange = 50.f;
        driver.carAvoidSteer = 1.f;

        ai.stats = &car.Add<driving::RaceStats>();
        ai.stats->track = Ref<driving::TrackBuilder>(layout.track);
        ai.stats->offRoadDistance = kRoadHalfWidth + kKerbWidth + 1.f;
        ai.follow = &follow;
        layout.ai.push_back(ai);
    }

    auto& trainer = s.Spawn("BrainTrainer").Add<neural::BrainTrainer>();
    trainer.waitForTraining = settings.waitForTraining;
    for (auto& ai : layout.ai)
        trainer.brains.emplace_back(ai.brain);

    if (layout.recorder) {
        auto& toggle = s.Spawn("RecordToggle").Add<neural::RecordToggle>();
        toggle.recorder = Ref<neural::DataRecorder>(layout.recorder);
        toggle.recording = settings.record;
    }
}

void BuildTrainingPanel(Scene& s, RaceLayout& layout) {
    GameObject* trainerObject = s.Find("BrainTrainer");
    if (!trainerObject || layout.ai.empty()) return;
    auto* trainer = trainerObject->GetComponent<neural::BrainTrainer>();
    GameObject* canvas = s.Find("RaceCanvas");
    if (!canvas) return;
    GameObject& panel = canvas->Child("TrainingPanel");
    const float rows = 30.f * static_cast<float>(layout.ai.size());
    auto& rect = widgets::Place(panel, {0.f, 1.f}, {0.f, 1.f}, {16.f, -80.f}, {300.f, rows + 10.f});
    trainer->panel = Ref<RectTransform>(&rect);
    // An upright phone has the dashboard up there: the panel goes under it.
    if (auto* portrait = canvas->GetComponent<PortraitLayout>())
        portrait->Add(rect, {0.f, 1.f}, {16.f, -560.f});
    auto& shade = panel.Add<Image>();
    shade.color = Color(0.f, 0.f, 0.f, 0.35f);
    shade.raycastTarget = false;
    for (size_t i = 0; i < layout.ai.size(); ++i) {
        float y = -8.f - 30.f * static_cast<float>(i);
        auto& bar = widgets::PlainImage(panel, "TrainingBar" + std::to_string(i + 1), {0.f, 1.f}, {0.f, 1.f},
                                        {8.f, y - 20.f}, {284.f, 4.f}, Color(0.3f, 0.9f, 0.4f, 0.9f));
        bar.filled = true;
        bar.fillAmount = 0.f;
        auto& label =
            widgets::PlainText(panel, "TrainingText" + std::to_string(i + 1), "", {0.f, 1.f}, {0.f, 1.f},
                               {8.f, y}, {284.f, 20.f}, 15, Color::White(), TextAnchor::UpperLeft);
        trainer->labels.emplace_back(&label);
        trainer->bars.emplace_back(&bar);
    }
}

} // namespace scenes::race
