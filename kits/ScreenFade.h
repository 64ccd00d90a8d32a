#pragma once
// A screen fade that carries a scene change: the screen fades to a colour, the scene is loaded
// behind the opaque cover, and the cover fades away again in the new scene. The cover is one
// full-screen interface image on a top-most canvas, so it also swallows taps while it is up.
//
// Fades run on unscaled frame time, so a fade started while the game is paused still finishes.
// One fade at a time: a request made while another fade runs is dropped (a double tap on a menu
// button must not load two scenes).
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class Image;
}

namespace kits {

class ScreenFade : public eng::Component {
public:
    static constexpr const char* kObjectName = "ScreenFade";
    static constexpr int kSortingOrder = 1000; // above every canvas of the game

    // Starts a fade to `color`, loads `scene` and fades back in. `multiplier` scales the fade
    // speed (1: fadeSeconds per half); a multiplier that is not positive loads at once without a
    // fade. False when another fade is running (nothing is started).
    static bool Fade(const std::string& scene, const eng::Color& color, float multiplier);
    static bool IsFading();

    enum class Phase { FadingOut, Loading, FadingIn };

    std::string scene; // the scene loaded when the cover is opaque
    eng::Color color = eng::Color::Black();
    float multiplier = 1.f;     // fade speed factor, > 0
    float fadeSeconds = 1.f;    // unscaled seconds per half at multiplier 1
    eng::Ref<eng::Image> cover; // the full-screen image; its alpha is the fade

    Phase phase() const { return m_phase; }
    float alpha() const { return m_alpha; }

    void Start() override;
    void Update() override;

private:
    void ApplyAlpha();

    Phase m_phase = Phase::FadingOut;
    float m_alpha = 0.f; // 0 clear .. 1 opaque
};

} // namespace kits
