// The computer cars of "Race": each a race car with an InputManager of type `bot`, a sensor fan
// and recorder, a neural brain trained at scene start from the shipped file, a computer driver
// steering at its own target that the track follower runs ahead along the spline. And the
// training panel: progress per car, "Training complete!", reset and retrain.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/render/Renderer.h"
#include "scenes/PortraitLayout.h"
#include "scenes/RaceScene.h"
#include "scenes/WidgetBuild.h"

namespace scenes::race {

using namespace eng;

namespace {

// Tunables of the computer drivers, measured on this circuit (see bench/race).
constexpr float kSensorHalfAngle = 47.5f; // degrees: ten rays ten degrees apart, all filled
constexpr float kSensorRange = 40.f;

// Starts every brain at scene start and shows their progress; its buttons reset and retrain.
class BrainTrainer : public Component {
public:
    std::vector<Ref<neural::NeuralBrain>> brains;
    std::vector<Ref<Text>> labels;
    std::vector<Ref<Image>> bars;
    Ref<RectTransform> panel; // collapses to its buttons once every brain has trained
    float rowsHeight = 0.f;   // reference pixels of the progress rows
    bool waitForTraining = false;

    void Start() override {
        // The networks' shared generator takes its seed from the run's, so a seeded run draws
        // the same first weights.
        NeuralNetwork::NetworkModels::Network::Random().Seed(Random::NextU32());
        for (auto& b : brains)
            if (b) {
                b->Initiallize(0);
                b->StartTrainingThread();
            }
        if (waitForTraining) Wait();
    }

    void Wait() {
        for (auto& b : brains)
            while (b && b->training())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void ResetAll() {
        for (auto& b : brains)
            if (b) b->Reset();
    }

    void RetrainAll() {
        for (auto& b : brains)
            if (b && !b->training()) {
                b->Initiallize(0);
                b->StartTrainingThread();
            }
    }

    void Update() override {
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
        // Three seconds after the last brain finished, only the buttons stay on screen.
        bool allDone = !brains.empty();
        for (auto& b : brains)
            allDone = allDone && b && b->trained();
        m_doneFor = allDone ? m_doneFor + Time::unscaledDeltaTime() : 0.f;
        const bool collapsed = m_doneFor > 3.f;
        if (collapsed != m_collapsed && panel) {
            m_collapsed = collapsed;
            for (auto& l : labels)
                if (l) l->gameObject().SetActive(!collapsed);
            for (auto& b : bars)
                if (b) b->gameObject().SetActive(!collapsed);
            panel->sizeDelta.y += collapsed ? -rowsHeight : rowsHeight;
        }
    }

    float m_doneFor = 0.f;
    bool m_collapsed = false;

public:
    void OnDestroy() override {
        // The brains join their own threads when they go; nothing is left running.
        for (auto& b : brains)
            if (b) b->Reset();
    }
};

// A record switch for the player's car: F5.
class RecordToggle : public Component {
public:
    Ref<neural::DataRecorder> recorder;
    Ref<driving::RaceAutoplayer> autoplayer;
    void Update() override {
        if (!recorder || !Input::GetKeyDown(KeyCode::F5)) return;
        recorder->writeCheck = !recorder->writeCheck;
        Log(recorder->writeCheck ? "Recording to " + recorder->writeDirectory : "Recording off");
    }
};

} // namespace

neural::DataRecorder& AddSensor(const RaceCarParts& car) {
    GameObject& sensor = car.root->Child("Sensor", {0.f, 0.6f, 2.3f});
    sensor.Child("SensorOrigin");
    sensor.Child("SensorEmitter");
    const float a = kSensorHalfAngle * kDeg2Rad;
    sensor.Child("SensorLeft", {-5.f * std::sin(a), 0.f, 5.f * std::cos(a)});
    auto& rec = car.root->Add<neural::DataRecorder>();
    rec.sensor = Ref<GameObject>(&sensor);
    rec.maxSensorRange = kSensorRange;
    rec.sensorRotationAmount = 10.f;
    rec.dataCaptureFrequency = 2.f;
    return rec;
}

void BuildAiCars(Scene& s, RaceLayout& layout, const RaceSettings& settings) {
    const Color paints[] = {{0.1f, 0.4f, 0.9f}, {0.95f, 0.75f, 0.1f}, {0.2f, 0.7f, 0.3f},
                            {0.6f, 0.2f, 0.7f}, {0.9f, 0.45f, 0.1f},  {0.2f, 0.8f, 0.8f}};
    for (int i = 0; i < settings.aiCars; ++i) {
        // Spread round the lap, so the field does not pile up at the first corner: car i starts at
        // (i + 1) / (n + 1) of the way round, facing along the track.
        const auto& spline = layout.track->newWaypoints();
        const size_t k =
            spline.size() * static_cast<size_t>(i + 1) / static_cast<size_t>(settings.aiCars + 1);
        const Vector3 here = spline[k], next = spline[(k + 1) % spline.size()];
        const float yaw = std::atan2(next.x - here.x, next.z - here.z) * kRad2Deg;
        const Vector3 at = here + Vector3(0.f, 0.3f, 0.f);
        AiCar ai;
        ai.car = BuildRaceCar(s, "CarAi" + std::to_string(i + 1), at, yaw, paints[i % 6], driving::bot);
        GameObject& car = *ai.car.root;
        car.Tag("CarAi");
        AddWheelSkids(ai.car, layout.skids);
        neural::DataRecorder& rec = AddSensor(ai.car);

        auto& brain = car.Add<neural::NeuralBrain>();
        ai.brain = &brain;
        brain.numInputs = 10;
        brain.numSamples = 2500;
        brain.hiddenLayer = {8};
        brain.epochs = 60;
        brain.learningRate = 0.25;
        brain.momentum = 0.5;
        brain.normalizingValue = 0.02;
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
        driver.steerSensitivity = 0.045f;
        driver.brakeSensitivty = 0.03f;
        driver.throttleOffset = 1.2f;
        driver.obstacleAvoidanceSteerWeight = 0.02f;
        driver.obstacleAvoidanceBrakeWeight = 0.0005f;

        ai.stats = &car.Add<driving::RaceStats>();
        ai.stats->track = Ref<driving::TrackBuilder>(layout.track);
        layout.ai.push_back(ai);
    }

    auto& trainer = s.Spawn("BrainTrainer").Add<BrainTrainer>();
    trainer.waitForTraining = settings.waitForTraining;
    for (auto& ai : layout.ai)
        trainer.brains.emplace_back(ai.brain);

    if (layout.recorder) {
        auto& toggle = s.Spawn("RecordToggle").Add<RecordToggle>();
        toggle.recorder = Ref<neural::DataRecorder>(layout.recorder);
        toggle.autoplayer = Ref<driving::RaceAutoplayer>(layout.autoplayer);
    }
}

void BuildTrainingPanel(Scene& s, RaceLayout& layout) {
    GameObject* trainerObject = s.Find("BrainTrainer");
    if (!trainerObject || layout.ai.empty()) return;
    auto* trainer = trainerObject->GetComponent<BrainTrainer>();
    GameObject* canvas = s.Find("RaceCanvas");
    if (!canvas) return;
    GameObject& panel = canvas->Child("TrainingPanel");
    const float rows = 30.f * static_cast<float>(layout.ai.size());
    auto& rect = widgets::Place(panel, {0.f, 1.f}, {0.f, 1.f}, {16.f, -80.f}, {300.f, rows + 56.f});
    trainer->panel = Ref<RectTransform>(&rect);
    trainer->rowsHeight = rows + 6.f;
    // An upright phone has the dashboard up there: the panel goes under it.
    if (auto* portrait = canvas->GetComponent<PortraitLayout>())
        portrait->Add(rect, {0.f, 1.f}, {16.f, -306.f});
    panel.Add<Image>().color = Color(0.f, 0.f, 0.f, 0.35f);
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
    Ref<BrainTrainer> t(trainer);
    auto button = [&](const char* name, const char* text, float x, std::function<void()> f) {
        GameObject& b = panel.Child(name);
        widgets::Place(b, {0.f, 0.f}, {0.f, 0.f}, {x, 6.f}, {136.f, 32.f});
        b.Add<Image>().color = Color(0.25f, 0.3f, 0.5f, 0.9f);
        b.Add<Button>().AddListener(std::move(f));
        widgets::PlainText(b, std::string(name) + "Text", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                           {136.f, 32.f}, 16, Color::White(), TextAnchor::MiddleCenter);
    };
    button("ResetBrainsBtn", "RESET", 8.f, [t] {
        if (t) t->ResetAll();
    });
    button("RetrainBtn", "RETRAIN", 156.f, [t] {
        if (t) t->RetrainAll();
    });
}

} // namespace scenes::race
