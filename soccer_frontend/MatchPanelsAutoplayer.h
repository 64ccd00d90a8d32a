#pragma once
// Presses the match scene's panel buttons by itself, as a player would tap them, for headless
// runs and demonstrations (`--autoplay`): the kick-off button once the panel has been up for a
// moment, and the continue button of the statistics and result panels after a short look. Taps
// go through the input layer as a touch; it waits while any other finger is on the screen.
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace soccer_frontend {

class MatchPanelsAutoplayer : public eng::Component {
public:
    float kickOffAfter = 2.f;                    // seconds of game time the kick-off panel is shown first
    float continueAfter = 3.f;                   // seconds of game time a statistics panel is shown first
    std::string kickOffButton = "KickOffButton"; // scene object names of the two buttons
    std::string continueButton = "ContinueButton";

    // Finds the two buttons (inactive ones too: their panels open later).
    void Start() override;
    void Update() override;

    int taps() const { return m_taps; }

private:
    enum class Panel { None, KickOff, Continue };
    eng::Button* Up(Panel p) const;

    eng::Ref<eng::Button> m_kickOff, m_continue;
    Panel m_waitingFor = Panel::None;
    float m_shown = 0.f;       // seconds the current panel has been up
    bool m_fingerDown = false; // a tap is in progress (lifted the next frame)
    eng::Vector2 m_tapAt{0.f}; // screen point of the tap
    int m_taps = 0;
};

} // namespace soccer_frontend
