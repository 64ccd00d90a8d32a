#include "driving/RaceDirector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "driving/InputManager.h"
#include "driving/RaceHud.h"
#include "driving/RaceStats.h"
#include "driving/Track.h"
#include "driving/carController.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "shell/PrefsKeys.h"

namespace driving {

using namespace eng;

namespace {
constexpr int kLights = 3;
const Color kLightOff{0.18f, 0.05f, 0.05f, 0.95f};
const Color kLightOn{1.f, 0.12f, 0.08f, 1.f};
} // namespace

std::string RaceDirector::Ordinal(int place) {
    const char* suffix = "th";
    if (place % 100 < 11 || place % 100 > 13) {
        if (place % 10 == 1) suffix = "st";
        if (place % 10 == 2) suffix = "nd";
        if (place % 10 == 3) suffix = "rd";
    }
    return std::to_string(place) + suffix;
}

int RaceDirector::lightsOn() const {
    if (m_phase != Phase::Grid || m_gridTime < readySeconds) return 0;
    return std::min(kLights, 1 + static_cast<int>((m_gridTime - readySeconds) / lightSeconds));
}

void RaceDirector::SetLapTarget(int laps) {
    lapTarget = std::max(1, laps);
    for (auto& c : cars)
        if (c.stats) c.stats->lapTarget = lapTarget;
}

void RaceDirector::WaitLonger() {
    if (m_phase != Phase::Grid) return;
    m_gridTime = 0.f;
    m_setUpTouched = true; // somebody is at the controls: the grid now waits for their GO
}

void RaceDirector::PressGo() {
    if (!waitingForGo()) return;
    m_go = true;
    m_gridTime = 0.f;
    if (goButton) goButton->SetActive(false);
    if (setupPanel) setupPanel->SetActive(false); // the road is clear for the lights
}

void RaceDirector::Start() {
    SetLapTarget(lapTarget);
    Hold(true);
    if (resultsPanel) resultsPanel->SetActive(false);
    if (wrongWayText) wrongWayText->gameObject().SetActive(false);
}

void RaceDirector::Hold(bool hold) {
    for (auto& c : cars) {
        for (auto& d : c.drivers)
            if (d) d->SetEnabled(!hold);
        if (!c.input) continue;
        // The car stands on its handbrake with no drive until the lights go out.
        c.input->handbrake = hold;
        if (hold) {
            c.input->forward = 0.f;
            c.input->backward = 0.f;
            c.input->Horizontal = 0.f;
            c.input->boost = false;
        }
    }
}

void RaceDirector::Go() {
    m_phase = Phase::Racing;
    Hold(false);
    for (auto& c : cars)
        if (c.stats) c.stats->StartClock();
    if (lightsPanel) lightsPanel->SetActive(false);
    if (setupPanel) setupPanel->SetActive(false);
    if (messageText) messageText->text = "GO!";
    m_messageFor = 1.5f;
}

std::vector<size_t> RaceDirector::Order() const {
    std::vector<size_t> order(cars.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto key = [&](size_t i) {
        const RaceStats* s = cars[i].stats.Get();
        return s;
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const RaceStats* sa = key(a);
        const RaceStats* sb = key(b);
        if (!sa || !sb) return sa != nullptr;
        if (sa->finished != sb->finished) return sa->finished;
        if (sa->finished) return sa->raceTime < sb->raceTime;
        return sa->progressPoints() > sb->progressPoints();
    });
    return order;
}

int RaceDirector::PositionOf(size_t car) const {
    const auto order = Order();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == car) return static_cast<int>(i) + 1;
    return static_cast<int>(order.size());
}

float RaceDirector::playerRaceTime() const {
    if (cars.empty() || !cars[0].stats || !cars[0].stats->finished) return 0.f;
    return cars[0].stats->raceTime;
}

// The grid's clocks run in physics steps: the lights go out on the same step at any frame rate.
void RaceDirector::FixedUpdate() {
    if (m_phase != Phase::Grid) return;
    if (waitingForGo()) {
        if (!m_setUpTouched && (m_idleFor += Time::deltaTime()) >= idleStartSeconds) PressGo();
        return;
    }
    if ((m_gridTime += Time::deltaTime()) >= readySeconds + kLights * lightSeconds) Go();
}

void RaceDirector::Update() {
    if (m_phase == Phase::Grid && waitingForGo()) {
        const bool gas = Input::GetKeyDown(KeyCode::W) || Input::GetKeyDown(KeyCode::UpArrow) ||
                         (gasPedal && gasPedal->held());
        if (gas) PressGo();
        if (messageText && waitingForGo()) messageText->text = "PRESS GO";
        if (waitingForGo()) {
            for (auto& light : lights)
                if (light) light->color = kLightOff;
            return;
        }
    }
    if (m_phase == Phase::Grid) {
        const int on = lightsOn();
        for (int i = 0; i < static_cast<int>(lights.size()); ++i)
            if (lights[static_cast<size_t>(i)])
                lights[static_cast<size_t>(i)]->color = i < on ? kLightOn : kLightOff;
        if (messageText) messageText->text = on == 0 ? "GET READY" : "";
        return;
    }
    if (m_messageFor > 0.f && (m_messageFor -= Time::deltaTime()) <= 0.f && messageText)
        messageText->text = "";
    if (!cars.empty()) {
        const int place = PositionOf(0);
        if (place != m_shownPosition && positionText) {
            positionText->text = Ordinal(place) + " / " + std::to_string(cars.size());
            m_shownPosition = place;
        }
    }
    UpdateWrongWay();
    KeepBestLap();
    if (m_phase == Phase::Racing && !cars.empty() && cars[0].stats && cars[0].stats->finished)
        PlayerFinished();
    if (m_phase == Phase::Over) ShowResults(); // the computer cars still come in
}

// The player's fastest clean lap is kept in the profile as it is driven, so the HUD's BEST
// still shows it after Again or a later visit.
void RaceDirector::KeepBestLap() {
    if (cars.empty() || !cars[0].stats) return;
    const float lap = cars[0].stats->bestLap();
    if (lap <= 0.f) return;
    const int ms = static_cast<int>(std::lround(lap * 1000.f));
    const int best = shell::prefs::GetBestTime(shell::prefs::kRaceBestLap);
    if (ms <= shell::prefs::kBestTimeMaxMs && (best <= 0 || ms < best))
        shell::prefs::Set(shell::prefs::kRaceBestLap, ms);
}

// WRONG WAY is for a car going round the track the wrong way: its nose points back down the track
// and it has come `wrongWayMetres` that way. A car that reverses (off a barrier, down the straight)
// has its nose the right way and never shows it; one that turned about shows it until it faces
// along the track again or moves on round the right way, also while it stands.
void RaceDirector::UpdateWrongWay() {
    if (!wrongWayText || cars.empty() || !cars[0].car || !track) return;
    const auto& points = track->newWaypoints();
    const int n = static_cast<int>(points.size());
    if (n >= 4 && m_phase == Phase::Racing) {
        const int i = track->GetPositionOnTrack(cars[0].car->gameObject());
        Vector3 along =
            points[static_cast<size_t>((i + 1) % n)] - points[static_cast<size_t>((i + n - 1) % n)];
        along.y = 0.f;
        along = Normalized(along);
        const Vector3 fwd = cars[0].car->transform().forward();
        const Vector3 v = cars[0].car->body() ? cars[0].car->body()->velocity() : Vector3(0.f);
        const float speedAlong = Dot(v, along); // m/s round the track, negative the wrong way
        if (Dot(fwd, along) >= -0.3f || speedAlong > 1.f)
            m_wrongWayMetres = 0.f;
        else if (speedAlong < 0.f)
            m_wrongWayMetres += -speedAlong * Time::deltaTime();
    } else {
        m_wrongWayMetres = 0.f;
    }
    const bool show = m_wrongWayMetres > wrongWayMetres;
    if (wrongWayText->gameObject().activeSelf() != show) wrongWayText->gameObject().SetActive(show);
}

void RaceDirector::PlayerFinished() {
    m_phase = Phase::Over;
    const int place = PositionOf(0);
    if (place >= 1 && place <= 3) {
        m_coins = podiumCoins[place - 1];
        shell::prefs::Set(shell::prefs::kMoney,
                          eng::SaturatingAdd(shell::prefs::Get(shell::prefs::kMoney), m_coins));
        shell::prefs::Set(
            shell::prefs::kExperience,
            eng::SaturatingAdd(shell::prefs::Get(shell::prefs::kExperience), podiumExperience[place - 1]));
        eng::PlayerPrefs::Save(); // a reward reaches the disk at once
    }
    const int ms = static_cast<int>(std::lround(playerRaceTime() * 1000.f));
    const int best = shell::prefs::GetRaceBestTime(lapTarget);
    if (ms > 0 && ms <= shell::prefs::kBestTimeMaxMs && (best <= 0 || ms < best)) {
        shell::prefs::SetRaceBestTime(lapTarget, ms);
        m_newBest = true;
    }
    KeepBestLap();
    PlayerPrefs::Save();
    if (rewardText) {
        char buf[128];
        const int best = shell::prefs::GetRaceBestTime(lapTarget);
        std::snprintf(
            buf, sizeof buf, "%s place%s%s   BEST RACE %s%s", Ordinal(place).c_str(),
            m_coins > 0 ? "   +" : "", m_coins > 0 ? (std::to_string(m_coins) + " coins").c_str() : "",
            best > 0 ? LapClock(static_cast<float>(best) / 1000.f).c_str() : "-", m_newBest ? "  NEW!" : "");
        rewardText->text = buf;
    }
    if (resultsPanel) resultsPanel->SetActive(true);
}

void RaceDirector::ShowResults() {
    const auto order = Order();
    auto set = [](const Ref<Text>& cell, const std::string& text) {
        if (cell) cell->text = text;
    };
    for (size_t row = 0; row < resultRows.size() && row < order.size(); ++row) {
        const ResultRow& cells = resultRows[row];
        const Car& c = cars[order[row]];
        const RaceStats* s = c.stats.Get();
        // A finisher always has a best lap of the race: its fastest clean one, else its fastest
        // with a reset or rewind in it, marked *.
        std::string best = "-";
        if (s && s->raceBestLap() > 0.f)
            best = LapClock(s->raceBestLap());
        else if (s && s->raceFastestLap() > 0.f)
            best = LapClock(s->raceFastestLap()) + "*";
        set(cells.place, Ordinal(static_cast<int>(row) + 1));
        set(cells.name, c.name);
        set(cells.time, s && s->finished ? LapClock(s->raceTime) : "racing");
        set(cells.best, best);
    }
}

void RaceDirector::FillSummary(std::map<std::string, std::string>& r) {
    if (cars.empty()) return;
    const RaceStats* player = cars[0].stats.Get();
    r["finished"] = player && player->finished ? "true" : "false";
    r["position"] = std::to_string(PositionOf(0));
    r["race_time"] = player && player->finished ? SummarySeconds(player->raceTime) : "null";
    r["race_laps"] = std::to_string(lapTarget);
    std::string aiFinished = "[", offRoad = "[";
    for (size_t i = 0; i < cars.size(); ++i) {
        const RaceStats* s = cars[i].stats.Get();
        if (i > 0) aiFinished += std::string(i > 1 ? "," : "") + (s && s->finished ? "true" : "false");
        offRoad += (i ? "," : "") + SummarySeconds(s ? s->offRoadSeconds : 0.f);
    }
    r["ai_finished"] = aiFinished + "]";
    r["off_road_seconds"] = offRoad + "]";
}

} // namespace driving
