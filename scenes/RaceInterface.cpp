// The interface of "Race": speed digits and gear, the rpm needle and bar, the nitrous bar, lap
// times, the rewind button, on-screen pedals and the steering stick.
#include <algorithm>

#include "driving/RaceDirector.h"
#include "driving/RaceHud.h"
#include "driving/RaceMiniMap.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "kits/Joystick.h"
#include "kits/TouchControl.h"
#include "neural/BrainTrainer.h"
#include "scenes/PortraitLayout.h"
#include "scenes/RacePause.h"
#include "scenes/RaceScene.h"
#include "scenes/WidgetBuild.h"
#include "shell/PauseMenu.h"
#include "shell/PrefsKeys.h"

namespace scenes::race {

using namespace eng;
using widgets::Place;

namespace {

PointerEvents& Pedal(GameObject& canvas, const std::string& name, const std::string& label, Vector2 pos,
                     Color color) {
    GameObject& o = canvas.Child(name);
    Place(o, {1.f, 0.f}, {0.5f, 0.5f}, pos, {120.f, 150.f});
    o.Add<Image>().color = color;
    o.Add<kits::TouchControl>();
    auto& pe = o.Add<PointerEvents>();
    widgets::PlainText(o, name + "Text", label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {120.f, 40.f}, 24,
                       Color::White(), TextAnchor::MiddleCenter);
    return pe;
}

} // namespace

void BuildInterface(Scene& s, RaceLayout& layout) {
    GameObject& canvas = s.Spawn("RaceCanvas");
    canvas.Add<RectTransform>();
    canvas.Add<Canvas>().sortingOrder = 1;
    auto* cc = layout.player.car;

    // Speed: three digits and the gear, bottom centre.
    GameObject& speedo = canvas.Child("Speedo");
    Place(speedo, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 20.f}, {260.f, 110.f});
    speedo.Add<Image>().color = Color(0.f, 0.f, 0.f, 0.45f);
    const char* names[] = {"Digit0", "Digit1", "Digit2", "Gear"};
    for (int i = 0; i < 4; ++i) {
        GameObject& d = speedo.Child(names[i]);
        Place(d, {0.f, 0.5f}, {0.f, 0.5f}, {14.f + 46.f * i + (i == 3 ? 40.f : 0.f), 8.f}, {44.f, 70.f});
        auto& t = d.Add<Text>();
        t.fontSize = i == 3 ? 44 : 56;
        t.color = i == 3 ? Color(1.f, 0.8f, 0.1f) : Color::White();
        t.raycastTarget = false;
    }
    widgets::PlainText(speedo, "Unit", "MPH", {0.f, 0.f}, {0.f, 0.f}, {60.f, 2.f}, {80.f, 22.f}, 16,
                       Color(1.f, 1.f, 1.f, 0.7f), TextAnchor::MiddleCenter);
    speedo.Add<driving::speedoMeter>().cc = Ref<driving::carController>(cc);

    // Rpm: a bar and a needle above the digits.
    auto& rpm = widgets::PlainImage(canvas, "RpmBar", {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 136.f}, {260.f, 14.f},
                                    Color(1.f, 0.35f, 0.1f, 0.9f));
    rpm.filled = true;
    GameObject& needle = canvas.Child("RpmNeedle");
    Place(needle, {0.5f, 0.f}, {0.5f, 0.f}, {-150.f, 60.f}, {6.f, 60.f});
    needle.Add<Image>().color = Color(1.f, 0.2f, 0.1f);
    auto& tacho = needle.Add<driving::tachometer>();
    tacho.cc = Ref<driving::carController>(cc);
    tacho.maxInput = 7000.f;
    tacho.multiplier = 60.f;
    tacho.rotationSpeed = 6.f;
    tacho.correction = -45.f;

    // Nitrous bar.
    widgets::PlainText(canvas, "NitroLabel", "NITRO (Shift)", {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 174.f},
                       {260.f, 20.f}, 16, Color(0.6f, 0.9f, 1.f), TextAnchor::MiddleCenter);
    auto& nitro = widgets::PlainImage(canvas, "NitrousBar", {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 156.f},
                                      {260.f, 12.f}, Color(0.2f, 0.7f, 1.f, 0.95f));
    nitro.filled = true;
    nitro.gameObject().Add<driving::NitrousBarScript>().car = Ref<driving::carController>(cc);

    // Lap times, top left.
    auto& lap = widgets::PlainText(canvas, "LapText", "", {0.f, 1.f}, {0.f, 1.f}, {16.f, -12.f},
                                   {560.f, 34.f}, 26, Color::White(), TextAnchor::UpperLeft);
    widgets::PlainText(canvas, "Help",
                       "Steer A/D or stick   Gas W   Brake S   Handbrake Space   Nitro Shift   Reset R   "
                       "Rewind T   Pause Esc",
                       {0.f, 1.f}, {0.f, 1.f}, {16.f, -48.f}, {900.f, 22.f}, 15, Color(1.f, 1.f, 1.f, 0.7f),
                       TextAnchor::UpperLeft);
    auto& hud = canvas.Add<driving::RaceHud>();
    hud.stats = Ref<driving::RaceStats>(layout.stats);
    hud.car = Ref<driving::carController>(cc);
    hud.lapText = Ref<Text>(&lap);
    hud.rpmBar = Ref<Image>(&rpm);

    // Rewind button, top right.
    GameObject& rw = canvas.Child("RewindBtn");
    Place(rw, {1.f, 1.f}, {1.f, 1.f}, {-16.f, -16.f}, {150.f, 56.f});
    rw.Add<Image>().color = Color(0.3f, 0.2f, 0.6f, 0.85f);
    rw.Add<kits::TouchControl>();
    Ref<driving::TimeController> rewind(layout.rewind);
    rw.Add<Button>().AddListener([rewind] {
        if (rewind) rewind->ShiftTime();
    });
    widgets::PlainText(rw, "RewindText", "REWIND", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {150.f, 56.f}, 24,
                       Color::White(), TextAnchor::MiddleCenter);

    // Touch: pedals bottom right, the stick bottom left (steering only).
    auto& pedals = canvas.Add<driving::TouchPedals>();
    pedals.gas =
        Ref<PointerEvents>(&Pedal(canvas, "GasPedal", "GAS", {-90.f, 110.f}, Color(0.15f, 0.6f, 0.2f, 0.8f)));
    pedals.brake = Ref<PointerEvents>(
        &Pedal(canvas, "BrakePedal", "BRAKE", {-230.f, 110.f}, Color(0.75f, 0.15f, 0.1f, 0.8f)));
    auto& stick = s.Spawn("Joystick").Add<kits::Joystick>();
    stick.verticalAxis = "StickVertical"; // the pedals own "Vertical"

    // Upright phone: the lap line and the keys in type a thumb's length away can read (the sky
    // above the road has the room), the dashboard stays at the bottom between the stick and the
    // pedals, the pedals stack on the right.
    auto& portrait = canvas.Add<PortraitLayout>();
    portrait.stick = Ref<kits::Joystick>(&stick);
    auto rect = [&](const char* name) -> RectTransform& {
        return *s.Find(name)->GetComponent<RectTransform>();
    };
    portrait.AddText(lap, {0.f, 1.f}, {16.f, -12.f}, {1000.f, 70.f}, 60);
    portrait.AddText(*s.Find("Help")->GetComponent<Text>(), {0.f, 1.f}, {16.f, -240.f}, {1000.f, 300.f}, 58);
    // Pedals and stick at thumb size on a phone held upright.
    portrait.Add(rect("GasPedal"), {1.f, 0.f}, {-140.f, 200.f}, 2.f);
    portrait.Add(rect("BrakePedal"), {1.f, 0.f}, {-140.f, 540.f}, 2.f);
    portrait.stickCenter = {240.f, 300.f};
    portrait.stickRadius = 180.f;
    portrait.Add(rect("RewindBtn"), {1.f, 1.f}, {-16.f, -84.f});

    // II, left of the rewind button.
    // The computer cars' retraining is on the pause panel, away from the driving controls.
    std::vector<shell::PauseExtraButton> extras;
    if (GameObject* trainerObject = s.Find("BrainTrainer"))
        if (auto* trainer = trainerObject->GetComponent<neural::BrainTrainer>())
            extras.push_back(
                {"RetrainButton", "Retrain computer cars", [t = Ref<neural::BrainTrainer>(trainer)] {
                     if (t) t->RetrainAll();
                 }});
    BuildRacePause(s, canvas, "Race", {-180.f, -16.f}, std::move(extras));
    portrait.Add(rect("PauseButton"), {1.f, 1.f}, {-220.f, -112.f}); // placed by its centre
}

} // namespace scenes::race

namespace scenes::race {

void BuildRaceFlow(Scene& s, RaceLayout& layout, const RaceSettings& settings) {
    GameObject* canvasObject = s.Find("RaceCanvas");
    if (!canvasObject) return;
    GameObject& canvas = *canvasObject;
    auto& director = s.Spawn("RaceDirector").Add<driving::RaceDirector>();
    director.track = Ref<driving::TrackBuilder>(layout.track);
    const int lapChoice = shell::prefs::GetIndex(shell::prefs::kRaceLapsChoice, 3);
    director.lapTarget = settings.laps > 0 ? settings.laps : kLapChoices[lapChoice];

    driving::RaceDirector::Car player;
    player.name = "YOU";
    player.car = Ref<driving::carController>(layout.player.car);
    player.stats = Ref<driving::RaceStats>(layout.stats);
    player.input = Ref<driving::InputManager>(layout.player.input);
    if (layout.autoplayer)
        player.drivers.emplace_back(layout.autoplayer);
    else
        player.drivers.emplace_back(layout.player.input);
    director.cars.push_back(player);
    for (size_t i = 0; i < layout.ai.size(); ++i) {
        const AiCar& a = layout.ai[i];
        driving::RaceDirector::Car c;
        c.name = "CAR " + std::to_string(i + 1);
        c.car = Ref<driving::carController>(a.car.car);
        c.stats = Ref<driving::RaceStats>(a.stats);
        c.input = Ref<driving::InputManager>(a.car.input);
        if (a.driver) c.drivers.emplace_back(a.driver);
        if (a.follow) c.drivers.emplace_back(a.follow);
        director.cars.push_back(c);
    }

    // Start lights, top centre, over a dark strip.
    GameObject& lights = canvas.Child("StartLights");
    Place(lights, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -64.f}, {250.f, 84.f});
    lights.Add<Image>().color = Color(0.05f, 0.05f, 0.06f, 0.85f);
    for (int i = 0; i < 3; ++i) {
        auto& light = widgets::PlainImage(lights, "StartLight" + std::to_string(i + 1), {0.5f, 0.5f},
                                          {0.5f, 0.5f}, {-80.f + 80.f * i, 0.f}, {64.f, 64.f}, Color());
        director.lights.emplace_back(&light);
    }
    director.lightsPanel = Ref<GameObject>(lights);
    // The grid's words and set-up on a canvas of their own, 600 reference pixels wide: on a wide
    // screen the height sets its scale as it does the HUD's, and held upright the buttons keep a
    // thumb's size instead of shrinking with the HUD's 1280-wide reference.
    GameObject& gridCanvas = s.Spawn("RaceGridCanvas");
    gridCanvas.Add<RectTransform>();
    auto& gridScale = gridCanvas.Add<Canvas>();
    gridScale.sortingOrder = 2;
    gridScale.referenceResolution = {600.f, 720.f};
    auto& message =
        widgets::PlainText(gridCanvas, "RaceMessage", "GET READY", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 150.f},
                           {700.f, 90.f}, 72, Color(1.f, 0.85f, 0.2f), TextAnchor::MiddleCenter);
    director.messageText = Ref<Text>(&message);
    // Upright, the message sits in the sky under the lights rather than on the gantry.
    gridCanvas.Add<PortraitLayout>().Add(*message.gameObject().GetComponent<RectTransform>(), {0.5f, 0.5f},
                                         {0.f, 260.f});
    auto& wrongWay =
        widgets::PlainText(canvas, "WrongWay", "WRONG WAY", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 60.f},
                           {600.f, 80.f}, 64, Color(1.f, 0.15f, 0.1f), TextAnchor::MiddleCenter);
    director.wrongWayText = Ref<Text>(&wrongWay);
    auto& place = widgets::PlainText(canvas, "RacePosition", "", {1.f, 1.f}, {1.f, 1.f}, {-16.f, -80.f},
                                     {230.f, 50.f}, 40, Color(1.f, 0.85f, 0.1f), TextAnchor::UpperRight);
    director.positionText = Ref<Text>(&place);

    // The set-up, on the grid: laps and the computer cars' strength; a change holds the lights.
    GameObject& setup = gridCanvas.Child("RaceSetup");
    Place(setup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -30.f}, {480.f, 64.f});
    Ref<driving::RaceDirector> d(director);
    auto& laps = widgets::MakeButton(setup, "LapsButton", "LAPS " + std::to_string(director.lapTarget),
                                     {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.f}, {230.f, 60.f});
    Ref<Text> lapsLabel(widgets::ButtonText(laps));
    // The best race over the chosen number of laps, under the set-up.
    auto bestRace = [](int lapCount) {
        const int ms = shell::prefs::GetRaceBestTime(lapCount);
        return "BEST RACE (" + std::to_string(lapCount) + (lapCount == 1 ? " LAP) " : " LAPS) ") +
               (ms > 0 ? driving::LapClock(static_cast<float>(ms) / 1000.f) : std::string("-:--.-"));
    };
    auto& best =
        widgets::PlainText(setup, "RaceBestText", bestRace(director.lapTarget), {0.5f, 1.f}, {0.5f, 0.f},
                           {0.f, 8.f}, {480.f, 40.f}, 30, Color(1.f, 1.f, 1.f), TextAnchor::MiddleCenter);
    Ref<Text> bestLabel(&best);
    laps.AddListener([d, lapsLabel, bestLabel, bestRace] {
        if (!d) return;
        const int next = (shell::prefs::GetIndex(shell::prefs::kRaceLapsChoice, 3) + 1) % 3;
        shell::prefs::Set(shell::prefs::kRaceLapsChoice, next);
        d->SetLapTarget(kLapChoices[next]);
        d->WaitLonger();
        if (lapsLabel) lapsLabel->text = "LAPS " + std::to_string(kLapChoices[next]);
        if (bestLabel) bestLabel->text = bestRace(kLapChoices[next]);
    });
    const int strength = shell::prefs::GetIndex(shell::prefs::kRaceStrength, 3);
    auto& cars = widgets::MakeButton(setup, "StrengthButton", std::string("CARS ") + kStrengthNames[strength],
                                     {1.f, 0.5f}, {1.f, 0.5f}, {0.f, 0.f}, {230.f, 60.f});
    Ref<Text> carsLabel(widgets::ButtonText(cars));
    std::vector<Ref<driving::carController>> aiCars;
    for (const AiCar& a : layout.ai)
        aiCars.emplace_back(a.car.car);
    cars.AddListener([d, carsLabel, aiCars] {
        if (!d) return;
        const int next = (shell::prefs::GetIndex(shell::prefs::kRaceStrength, 3) + 1) % 3;
        shell::prefs::Set(shell::prefs::kRaceStrength, next);
        for (auto& c : aiCars)
            if (c) c->accleration = kStrengthAcceleration[next];
        d->WaitLonger();
        if (carsLabel) carsLabel->text = std::string("CARS ") + kStrengthNames[next];
    });
    auto& go =
        widgets::MakeButton(setup, "GoButton", "GO", {0.5f, 0.f}, {0.5f, 1.f}, {0.f, -12.f}, {230.f, 64.f});
    go.AddListener([d] {
        if (d) d->PressGo();
    });
    director.goButton = Ref<GameObject>(go.gameObject());
    director.waitForGo = !layout.autoplayer;
    if (GameObject* pedal = s.Find("GasPedal"))
        director.gasPedal = Ref<PointerEvents>(pedal->GetComponent<PointerEvents>());
    director.setupPanel = Ref<GameObject>(setup);

    // Mini-map, right, under the buttons.
    const Vector2 mapSize{180.f, 180.f};
    GameObject& map = canvas.Child("MiniMap");
    Place(map, {1.f, 1.f}, {1.f, 1.f}, {-16.f, -136.f}, mapSize);
    map.Add<Image>().color = Color(0.f, 0.f, 0.f, 0.4f);
    auto& mini = map.Add<driving::RaceMiniMap>();
    mini.size = mapSize;
    Vector2 lo{1e9f}, hi{-1e9f};
    for (const Vector3& p : ControlPoints()) {
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.z));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.z));
    }
    mini.worldMin = lo - Vector2(12.f);
    mini.worldMax = hi + Vector2(12.f);
    const auto& spline = layout.track->newWaypoints();
    for (size_t i = 0; i < spline.size(); i += 2)
        widgets::PlainImage(map, "MapTrack" + std::to_string(i), {0.f, 0.f}, {0.5f, 0.5f},
                            mini.MapPoint(spline[i]), {4.f, 4.f}, Color(0.8f, 0.8f, 0.8f, 0.8f));
    auto addDot = [&](GameObject* car, Color color, float size) {
        auto& dot = widgets::PlainImage(map, "MapCar" + std::to_string(mini.dots.size()), {0.f, 0.f},
                                        {0.5f, 0.5f}, {0.f, 0.f}, {size, size}, color);
        mini.cars.emplace_back(car);
        mini.dots.emplace_back(dot.gameObject().GetComponent<RectTransform>());
    };
    for (const AiCar& a : layout.ai)
        addDot(a.car.root, Color(0.3f, 0.6f, 1.f), 8.f);
    addDot(layout.player.root, Color(1.f, 0.2f, 0.15f), 11.f); // drawn last: on top

    // Results, when the player's race is over.
    auto& resultsCanvas = s.Spawn("ResultsCanvas");
    resultsCanvas.Add<RectTransform>();
    auto& resultsScale = resultsCanvas.Add<Canvas>();
    resultsScale.sortingOrder = 400; // under the pause panel
    // 720 reference pixels wide, the panel's width and a margin: on a wide screen the height sets
    // the scale (as the HUD's), held upright the table stays readable instead of a third as wide.
    resultsScale.referenceResolution = {720.f, 720.f};
    GameObject& results = widgets::MakePanel(resultsCanvas, "ResultsPanel", {0.5f, 0.5f}, {0.f, 0.f},
                                             {680.f, 470.f}, Color(0.02f, 0.04f, 0.08f, 0.88f));
    widgets::PlainText(results, "ResultsTitle", "RESULTS", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -14.f},
                       {600.f, 56.f}, 44, Color(1.f, 0.82f, 0.25f), TextAnchor::MiddleCenter);
    // A table: place and car from the left, the times to the right edge of their columns.
    struct Column {
        const char* name;
        const char* title;
        float x, width; // from the table's left edge
        TextAnchor align;
    };
    const Column columns[] = {{"Place", "", 0.f, 80.f, TextAnchor::MiddleLeft},
                              {"Name", "CAR", 90.f, 220.f, TextAnchor::MiddleLeft},
                              {"Time", "RACE", 310.f, 130.f, TextAnchor::MiddleRight},
                              {"Best", "BEST LAP", 450.f, 150.f, TextAnchor::MiddleRight}};
    GameObject& header = results.Child("ResultsHeader");
    Place(header, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -70.f}, {600.f, 24.f});
    for (const Column& col : columns)
        widgets::PlainText(header, std::string("Header") + col.name, col.title, {0.f, 0.5f}, {0.f, 0.5f},
                           {col.x, 0.f}, {col.width, 24.f}, 16, Color(0.6f, 0.65f, 0.75f), col.align);
    for (size_t i = 0; i < director.cars.size(); ++i) {
        GameObject& row = results.Child("ResultRow" + std::to_string(i + 1));
        Place(row, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -96.f - 36.f * static_cast<float>(i)}, {600.f, 34.f});
        const Color ink = i == 0 ? Color::White() : Color(0.85f, 0.88f, 0.95f);
        Text* cells[4] = {};
        for (size_t k = 0; k < 4; ++k)
            cells[k] =
                &widgets::PlainText(row, columns[k].name, "", {0.f, 0.5f}, {0.f, 0.5f}, {columns[k].x, 0.f},
                                    {columns[k].width, 34.f}, 24, ink, columns[k].align);
        director.resultRows.push_back(
            {Ref<Text>(cells[0]), Ref<Text>(cells[1]), Ref<Text>(cells[2]), Ref<Text>(cells[3])});
    }
    auto& reward = widgets::PlainText(results, "RewardText", "", {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 92.f},
                                      {640.f, 34.f}, 24, Color(0.5f, 1.f, 0.5f), TextAnchor::MiddleCenter);
    director.rewardText = Ref<Text>(&reward);
    widgets::MakeButton(results, "AgainButton", "Again", {0.5f, 0.f}, {0.5f, 0.f}, {-150.f, 16.f},
                        {260.f, 64.f})
        .AddListener([] { SceneManager::LoadScene("Race"); });
    widgets::MakeButton(results, "BackButton", "Back", {0.5f, 0.f}, {0.5f, 0.f}, {150.f, 16.f}, {260.f, 64.f})
        .AddListener([] { SceneManager::LoadScene("Menu"); });
    director.resultsPanel = Ref<GameObject>(results);
    // Over the results only their own buttons: no pause panel on top of them, and Escape (a
    // reflex at the finish) leaves them up; Back leaves.
    if (auto* pause = s.FindObjectOfType<shell::PauseMenu>()) pause->blockers.emplace_back(&results);

    if (auto* portrait = canvas.GetComponent<PortraitLayout>()) {
        portrait->AddText(place, {1.f, 1.f}, {-16.f, -150.f}, {400.f, 80.f}, 64);
        portrait->Add(*map.GetComponent<RectTransform>(), {1.f, 1.f}, {-16.f, -240.f});
        portrait->Add(*lights.GetComponent<RectTransform>(), {0.5f, 1.f}, {0.f, -600.f});
    }
}

} // namespace scenes::race
