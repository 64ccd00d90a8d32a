#pragma once
// Small helpers for the app-shell tests: a game manager with its profile widgets, tapping a
// widget through the pointer as a player would, and a temporary folder for store files.
#include <gtest/gtest.h>

#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/ui/Ui.h"
#include "shell/BrivoGameManager.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

namespace shell_test {

struct ManagerWidgets {
    eng::Ref<shell::BrivoGameManager> gm;
    eng::Ref<eng::Text> points, wins, money, name;
    eng::Ref<eng::InputField> field;
};

// Which of the three profile texts the scene offers.
struct PanelTexts {
    bool points = true, wins = true, money = true;
};

// A manager on a root object of its own with its texts on a canvas; texts start as "-".
inline ManagerWidgets SpawnManager(eng::Scene& s, PanelTexts texts = {}) {
    ManagerWidgets w;
    auto& gm = s.Spawn("BrivoGameManager").Add<shell::BrivoGameManager>();
    w.gm = eng::Ref<shell::BrivoGameManager>(gm);
    auto& canvas = s.Spawn("Canvas");
    canvas.Add<eng::RectTransform>();
    canvas.Add<eng::Canvas>();
    auto text = [&](const char* n) -> eng::Text& {
        auto& t = canvas.Child(n).Add<eng::Text>();
        t.text = "-";
        return t;
    };
    if (texts.points) gm.PointsTxt = w.points = eng::Ref<eng::Text>(text("PointsTxt"));
    if (texts.wins) gm.WinsTxt = w.wins = eng::Ref<eng::Text>(text("WinsTxt"));
    if (texts.money) gm.moneyTxt = w.money = eng::Ref<eng::Text>(text("moneyTxt"));
    gm.userName = w.name = eng::Ref<eng::Text>(text("UserNameText"));
    gm.userNameInputField = w.field =
        eng::Ref<eng::InputField>(canvas.Child("UserNameInputField").Add<eng::InputField>());
    return w;
}

// Presses and releases the pointer over the centre of the named widget (one frame each).
inline void Tap(testing_support::SceneFixture& f, const std::string& name) {
    eng::GameObject* o = f.scene().Find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* rt = o->GetComponent<eng::RectTransform>();
    ASSERT_NE(rt, nullptr) << name;
    eng::Vector2 p = rt->ScreenRect().center();
    f.input().PointerMove(p);
    f.input().PointerButton(0, true);
    f.Step();
    f.input().PointerButton(0, false);
    f.Step();
}

// A temporary folder for store files.
struct TempDir : testing_support::TempDir {
    TempDir() : testing_support::TempDir("shell-test") {}
};

} // namespace shell_test
