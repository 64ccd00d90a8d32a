#pragma once
// The soccer menu's choice of how strong the computer side plays: "<" and ">" step through easy,
// normal and hard, stored at once ("SoccerStrength") and read by the next match.
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace soccer_frontend {

class StrengthChoice : public eng::Component {
public:
    eng::Ref<eng::Text> label; // scene: "Computer: Normal"

    static std::string Text(int strength); // "Computer: Easy" ...
    int strength() const;                  // the stored choice, 0..2 (out of range: 0, logged)
    void Step(int direction);              // -1 or +1, wrapping round

    void Start() override;

private:
    void Show();
};

} // namespace soccer_frontend
