// "Tournament-cx": the flick-soccer tournament chart, eight teams from the quarter-finals to the
// champion, the next opponent and the way to play the round.
#include <algorithm>
#include <cmath>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/render/Renderer.h"
#include "flick_soccer/ScreensAutoplayer.h"
#include "flick_soccer/TournamentScreen.h"
#include "kits/FlickTournament.h"
#include "scenes/FlickMenus.h"
#include "scenes/FlickScene.h"
#include "scenes/Scenes.h"

namespace scenes {

void BuildFlickTournament(eng::Scene& scene) {
    using eng::Color;
    using kits::FlickTournament;
    flick::RegisterFlags();
    auto& cam = flick::MenuCamera(scene);
    cam.Add<eng::AudioSource>();
    flick::Text3D(scene, "Title", "TOURNAMENT", {0.f, 5.f, 0.f}, 0.8f, Color(1.f, 0.82f, 0.25f));
    auto& screen = cam.Add<::flick::TournamentScreen>();
    screen.headline.Reset(&flick::Text3D(scene, "Headline", "", {0.f, 4.f, 0.f}, 0.55f));
    screen.playButton.Reset(&flick::Button3D(scene, "Btn-Play", "PLAY", {7.5f, -4.7f, 0.f}, {3.f, 1.2f},
                                             Color(0.1f, 0.6f, 0.3f, 1.f)));
    flick::Button3D(scene, "Btn-Back", "MENU", {-7.5f, -4.7f, 0.f}, {3.f, 1.2f},
                    Color(0.3f, 0.32f, 0.38f, 1.f));
    screen.results.Reset(&flick::Text3D(scene, "Results", "", {0.f, -3.75f, 0.f}, 0.3f));
    // One column per round: 8 teams, 4, 2, the champion, each with its flag, and the lines that
    // join each pair to the place its winner takes.
    const float xs[] = {-7.6f, -2.6f, 2.4f, 7.4f};
    const Color line(0.7f, 0.75f, 0.8f, 1.f);
    auto yOf = [](int round, int i) {
        const int count = 8 >> (round - 1);
        return 3.f - (5.6f / static_cast<float>(count)) * (static_cast<float>(i) + 0.5f);
    };
    auto bar = [&](const std::string& name, float x0, float y0, float x1, float y1) {
        const float w = std::max(0.06f, std::fabs(x1 - x0)), h = std::max(0.06f, std::fabs(y1 - y0));
        auto& o = scene.Spawn(name).At({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0.1f}).Scale({w, h, 1.f});
        auto& r = o.Add<eng::MeshRenderer>(eng::PrimitiveType::Quad, line);
        r.material().unlit = true;
    };
    for (int round = 1; round <= 4; ++round) {
        const int count = 8 >> (round - 1);
        for (int i = 0; i < count; ++i) {
            const float x = xs[round - 1], y = yOf(round, i);
            const std::string id = std::to_string(round) + "-" + std::to_string(i);
            auto& slot = flick::Text3D(scene, "Slot" + id, "", {x + 0.3f, y, 0.f}, round == 4 ? 0.42f : 0.32f,
                                       round == 4 ? Color(1.f, 0.82f, 0.25f) : Color::White());
            auto& flag = scene.Spawn("SlotFlag" + id).At({x - 1.75f, y, 0.f}).Scale({0.6f, 0.4f, 1.f});
            flag.Add<eng::MeshRenderer>(eng::PrimitiveType::Quad).material().unlit = true;
            // Filled in once the screen has started the run or applied the last result.
            auto& place = slot.Add<::flick::TournamentSlot>();
            place.round = round;
            place.pair = i;
            place.flag.Reset(&flag);
            if (round == 4) continue;
            const float mid = x + 2.5f, next = yOf(round + 1, i / 2);
            bar("Line" + id + "a", x + 1.7f, y, mid, y);
            if (i % 2 == 0) bar("Line" + id + "b", mid, y, mid, yOf(round, i + 1));
            if (i % 2 == 0) bar("Line" + id + "c", mid, next, xs[round] - 2.15f, next);
        }
    }
    // With --autoplay the tournament is played through from here, match after match.
    if (flick::Autoplay() && !eng::FindObjectOfType<::flick::ScreensAutoplayer>()) {
        auto& player = scene.Spawn("ScreensAutoplayer");
        player.Add<::flick::ScreensAutoplayer>().tournament = true;
        scene.DontDestroyOnLoad(player);
    }
}

} // namespace scenes
