#pragma once
// The flick-soccer main menu ("Menu-cx"): the four game modes, the shop, the coin packs, the free
// coins and the way out. Taps are refused for the menu's first second and for a second after each
// press.
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "flick_soccer/TapScreen.h"

namespace flick {

class MenuController : public TapScreen {
public:
    static bool canTap;                             // one flag for every main menu
    static constexpr float kOpeningSeconds = 0.25f; // taps closed as the menu opens
    std::string tapSfx = "kick";
    eng::Ref<eng::GameObject> playerWins;  // its text shows "PlayerWins"
    eng::Ref<eng::GameObject> playerMoney; // its text shows "PlayerMoney"
    std::string exitScene = "Menu";        // "Btn-03": back to the collection's hub

    MenuController() { buttonAnimationSpeed = 9.f; }

    eng::Routine reactiveTap();
    bool& tapGate() override { return canTap; }
    void RefreshTexts();

    void Awake() override;
    void Start() override;
    void Update() override;     // taps, and Escape back to the hub
    void LateUpdate() override; // whether an overlay was open as the frame ended

protected:
    eng::Routine OnButton(const std::string& name, eng::Ref<eng::GameObject> hit) override;
    void OnPressDone() override {} // reactiveTap opens the gate again

private:
    bool m_overlayWasOpen = false;
    eng::Routine Opening();
    eng::Routine Then(eng::Ref<eng::GameObject> hit, std::string scene, bool quit);
};

// Sets the text of an object's TextMesh (3D text) or interface Text, whichever it has.
void SetObjectText(eng::GameObject& o, const std::string& text);

} // namespace flick
