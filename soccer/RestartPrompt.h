#pragma once
// Tells the human side what a restart of its own waits for: "Your throw-in: press PASS", with the
// seconds left before the taker plays it anyway; and, while the computer side's free kick for a
// foul of the human side is set up and taken, that it was a foul ("Foul! Their free kick"). Hidden
// otherwise.
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace soccer {

class InGameState_Script;

class RestartPrompt : public eng::Component {
public:
    eng::Ref<InGameState_Script> flow; // scene: the match flow
    eng::Ref<eng::Text> label;         // scene: the prompt (its object is shown and hidden)

    // The prompt for `restart` ("throw-in", "free kick"...) with `secondsLeft` before it goes.
    static std::string Text(const std::string& restart, float secondsLeft);
    // What a foul of the human side gives the other side, while that free kick is set up and taken.
    static std::string FoulText(bool penalty);

    void LateUpdate() override;
};

} // namespace soccer
