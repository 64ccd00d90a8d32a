#pragma once
// A small flick board for the fixtures: the real board, helpers and flow of the match scene with
// the pieces a test asks for, and pointer gestures through the input layer.
#include <string>
#include <vector>

#include "engine_interface/core/Engine.h"
#include "engine_interface/render/Camera.h"
#include "kits/FlickGameController.h"
#include "scenes/FlickScene.h"
#include "shell/HowToPlay.h"
#include "tests/support/SceneFixture.h"

namespace flick_test {

struct Piece {
    std::string tag;
    eng::Vector3 at;
};

struct Board {
    eng::GameObject* ball = nullptr;
    kits::FlickGameController* flow = nullptr;
    std::vector<eng::GameObject*> units;
};

// Builds the board with `pieces` (human units get the shot controller) and a ball at `ballAt`.
inline Board BuildBoard(testing_support::SceneFixture& f, const std::vector<Piece>& pieces,
                        eng::Vector3 ballAt, int gameMode = 0) {
    Board b;
    f.Build([&](eng::Scene& s) {
        scenes::flick::BuildBoard(s, false);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const bool human = pieces[i].tag != "Opponent";
            b.units.push_back(&scenes::flick::BuildUnit(s, pieces[i].tag + std::to_string(i), pieces[i].tag,
                                                        pieces[i].at, human, "FlickFlag0"));
        }
        b.ball = &scenes::flick::BuildBall(s, ballAt);
        scenes::flick::BuildHelpers(s);
        scenes::flick::FlickLayout layout;
        layout.gameMode = gameMode;
        layout.ball = b.ball;
        scenes::flick::BuildFlowAndHud(s, layout, false);
        b.flow = layout.flow;
        // A returning player: the first-start card (tested with the screens) stays shut.
        if (auto* card = s.FindObjectOfType<shell::HowToPlayCard>(true)) card->showOnFirstStart = false;
    });
    f.Step();                                                          // starts
    f.StepSeconds(kits::FlickGameController::kOpeningSeconds + 0.05f); // the opening glides
    return b;
}

inline eng::Vector2 ScreenOf(const eng::Vector3& world) {
    const eng::Vector3 s = eng::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Presses on `unit`, drags the pointer to the board point `to` (at the board's depth) over a few
// frames and lets go.
inline void Flick(testing_support::SceneFixture& f, const eng::GameObject& unit, eng::Vector3 to,
                  int frames = 6) {
    eng::InputState& in = f.input();
    const eng::Vector3 from = unit.transform().position();
    in.PointerMove(ScreenOf(from));
    in.PointerButton(0, true);
    f.Step();
    for (int i = 1; i <= frames; ++i) {
        const eng::Vector3 p = eng::Lerp(eng::Vector3(from.x, from.y, 0.f), eng::Vector3(to.x, to.y, 0.f),
                                         static_cast<float>(i) / static_cast<float>(frames));
        in.PointerMove(ScreenOf(p));
        f.Step();
    }
    in.PointerButton(0, false);
    f.Step();
}

} // namespace flick_test
