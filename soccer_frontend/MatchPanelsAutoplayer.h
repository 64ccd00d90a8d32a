#pragma once
// Presses the match scene's panel buttons by itself, as a player would tap them, for headless
// runs and demonstrations (`--autoplay`): the kick-off button once the panel has been up for a
// moment, and the continue button of the statistics and result panels after a short look. The
// how-to-play card of a first match, over the kick-off panel, is closed with its button after a
// moment (the kick-off panel's time runs on meanwhile, so the match starts as it would without). Taps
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
    float helpAfter = 1.f;                       // seconds the first-start how-to-play card is read
    std::string kickOffButton = "KickOffButton"; // scene object names of the two buttons
    std::string continueButton = "ContinueButton";
    std::string helpCloseButton = "CloseHowToPlayButton";

    // Finds the buttons (inactive ones too: their panels open later).
    void Start() override;
    void Update() override;

    int taps() const { return m_taps; }

private:
    enum class Panel { None, KickOff, Continue };
    eng::Button* Up(Panel p) const;
    void Tap(eng::Button& button);

    eng::Ref<eng::Button> m_kickOff, m_continue, m_help;
    Panel m_waitingFor = Panel::None;
    float m_shown = 0.f;       // seconds the current panel has been up
    float m_helpShown = 0.f;   // seconds the how-to-play card has been up
    bool m_fingerDown = false; // a tap is in progress (lifted the next frame)
    bool m_helpTap = false;    // ... and it is the card's
    eng::Vector2 m_tapAt{0.f}; // screen point of the tap
    int m_taps = 0;
};

} // namespace soccer_frontend
