// "Tournament-cx": the flick-soccer tournament chart, eight teams from the quarter-finals to the
// champion, the next opponent and the way to play the round.
#include "engine_interface/audio/Audio.h"
#include "engine_interface/render/Renderer.h"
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
    // One column per round: 8 teams, 4, 2, the champion.
    const float xs[] = {-8.f, -3.f, 2.f, 7.f};
    for (int round = 1; round <= 4; ++round) {
        const int count = 8 >> (round - 1);
        for (int i = 0; i < count; ++i) {
            const float y = 2.8f - (6.4f / static_cast<float>(count)) * (static_cast<float>(i) + 0.5f);
            auto& slot = flick::Text3D(scene, "Slot" + std::to_string(round) + "-" + std::to_string(i), "",
                                       {xs[round - 1], y, 0.f}, 0.42f);
            // Filled in once the screen has started the run or applied the last result.
            auto& place = slot.Add<::flick::TournamentSlot>();
            place.round = round;
            place.pair = i;
        }
    }
}

} // namespace scenes
