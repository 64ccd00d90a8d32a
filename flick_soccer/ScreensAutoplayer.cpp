#include "flick_soccer/ScreensAutoplayer.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/ui/Ui.h"
#include "kits/FlickTournament.h"

namespace flick {

// The pointer moves before the button goes down, so the press already has its position.
void ScreensAutoplayer::Press(eng::Vector2 at) {
    eng::InputState& in = eng::Engine::Current().input();
    in.PointerMove(at);
    in.PointerButton(0, true);
    m_down = true;
    Report();
}

// An empty name means no tap, which is what the menu passes from its fourth visit on. If the
// object or main camera is missing nothing is pressed, yet the caller still counts the step.
void ScreensAutoplayer::TapObject(const char* name) {
    if (!*name) return;
    eng::GameObject* o = eng::Find(name);
    eng::Camera* cam = eng::Camera::main();
    if (!o || !cam) return;
    const eng::Vector3 s = cam->WorldToScreenPoint(o->transform().position());
    Press({s.x, s.y});
}

void ScreensAutoplayer::ClickWidget(const char* name) {
    eng::GameObject* o = eng::Find(name);
    if (!o) return;
    if (auto* rt = o->GetComponent<eng::RectTransform>()) Press(rt->ScreenRect().center());
}

// Builds the scene list as a JSON array by hand: two visits give ["Menu-cx","Config-cx"]. Names
// are not escaped, so they must hold no quotes or backslashes.
void ScreensAutoplayer::Report() {
    auto& r = eng::Engine::Current().report();
    r["player_money"] = std::to_string(eng::PlayerPrefs::GetInt("PlayerMoney"));
    r["player_wins"] = std::to_string(eng::PlayerPrefs::GetInt("PlayerWins"));
    std::string list = "[";
    for (size_t i = 0; i < m_visited.size(); ++i)
        list += (i ? ",\"" : "\"") + m_visited[i] + "\"";
    r["scenes_visited"] = list + "]";
}

void ScreensAutoplayer::Update() {
    // A tap is a press on one frame and a release on the next.
    if (m_down) {
        eng::Engine::Current().input().PointerButton(0, false);
        m_down = false;
        return;
    }
    const std::string& scene = eng::SceneManager::ActiveSceneName();
    if (scene != m_scene) {
        m_scene = scene;
        m_inScene = 0.f;
        m_step = 0;
        m_visited.push_back(scene);
        if (scene == "Menu-cx") ++m_menuVisits;
        Report();
    }
    m_inScene += eng::Time::unscaledDeltaTime();
    if (m_inScene < 1.2f + tapEvery * static_cast<float>(m_step)) return;
    if (tournament) {
        // The chart's PLAY while a run lasts; each match is played by the match autoplayer and
        // its end panel's Continue leads back to the chart.
        if (scene == "Tournament-cx" && m_step == 0 && kits::FlickTournament::Level() > 0)
            TapObject("Btn-Play");
        if (scene == "Tournament-cx") ++m_step;
        if (scene == "Soccer1") {
            eng::GameObject* panel = eng::Find("WinnerPanel");
            if (panel && panel->activeInHierarchy()) ClickWidget("ContinueButton");
        }
        return;
    }
    if (scene == "Menu-cx") {
        const char* next = m_menuVisits == 1   ? "gameMode_1"
                           : m_menuVisits == 2 ? "gameMode_4"
                           : m_menuVisits == 3 ? "Btn-01"
                                               : "";
        if (m_step == 0) TapObject(next);
        ++m_step;
    } else if (scene == "Shop-cx") {
        // Into the formation shop once, then back to the menu.
        if (m_step == 0) TapObject(m_shopVisits++ == 0 ? "shopItem_1" : "Btn-Back");
        ++m_step;
    } else if (scene == "ShopFormation-cx") {
        // The first formation when the wallet allows (the shop then reloads itself), then back.
        const bool buy =
            eng::PlayerPrefs::GetInt("PlayerMoney") >= 150 && eng::PlayerPrefs::GetInt("shopItem-1") != 1;
        if (m_step % 6 == 0) TapObject(buy ? "shopItem_1" : "Btn-Back");
        ++m_step;
    } else if (scene == "Config-cx") {
        static const char* kSteps[] = {"p1-TBR",          "p2-TBL",    "p1-FBR",   "p1-FBL",
                                       "durationBtnLeft", "Field-TBR", "Btn-Start"};
        if (m_step < static_cast<int>(std::size(kSteps))) TapObject(kSteps[m_step]);
        ++m_step;
    } else if (scene == "Soccer1" || scene == "Penalty-cx") {
        eng::GameObject* panel = eng::Find("WinnerPanel");
        if (panel && panel->activeInHierarchy()) {
            Report();
            ClickWidget("ContinueButton");
        }
    }
}

} // namespace flick
