#pragma once
// "How to play" cards: for each mode, its controls on keyboard, mouse and touch, and its goal.
// A mode's card shows by itself on the mode's first start (remembered in the store under
// "HowToPlaySeen-<mode>") and from the mode's pause panel after that.
//
// One call puts both the settings screen and the card into a mode's pause panel:
//
//   shell::AddSettingsAndHelp(pausePanel, "Harbour", {0.f, -120.f});
#include <functional>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace shell {

class SettingsScreen;

struct HowToPlayText {
    std::string mode; // the scene name it belongs to
    std::string title;
    std::string keyboard, mouse, touch, goal;
};

// The card of a mode (its scene name); null for a mode without one.
const HowToPlayText* HowToPlayFor(const std::string& mode);
// Cards kept elsewhere (the mini-games' catalogue) join the lookup; `card` must outlive every
// lookup (a static table), and a second card for a mode already known is ignored.
void RegisterHowToPlay(const HowToPlayText& card);
const std::vector<HowToPlayText>& AllHowToPlay();

class HowToPlayCard : public eng::Component {
public:
    HowToPlayCard() { SetProcessMode(eng::ProcessMode::Always); } // runs over a pause

    std::string mode;                // the card's mode
    eng::Ref<eng::GameObject> panel; // the card itself (inactive while hidden)
    bool showOnFirstStart = true;
    std::function<void()> onClose; // after the card was closed (a pause panel shows again)

    bool isOpen() const { return panel && panel->activeSelf(); }
    void Open();
    void Close(); // a first-start card is remembered as seen

    void Awake() override;  // joins the scene's list of open-able overlays
    void Start() override;  // the first start of the mode opens the card
    void Update() override; // Escape closes it
};

// True while a settings screen or a how-to-play card of the current scene is open. A mode's pause
// panel asks every frame, so this looks at the few screens and cards the scene has (kept by the
// engine as they are created) rather than searching the scene's objects.
bool SettingsOrHelpOpen();
// Only the cards (a first-start card holds a mode until it is closed).
bool HowToPlayOpen();
// A settings screen joins the list when it is created (SettingsScreen::Awake).
void RegisterSettingsScreen(SettingsScreen& screen);

// Builds the (hidden) card of `mode` on a canvas of its own above the scene's others; null for
// a mode without a card.
HowToPlayCard* BuildHowToPlayCard(eng::Scene& scene, const std::string& mode);
// The same for a card given whole (named by its `mode`).
HowToPlayCard* BuildHowToPlayCard(eng::Scene& scene, const HowToPlayText& text);

// Adds "Settings" and "How to play" buttons to `pausePanel` (side by side, centred at `at` in
// reference pixels from the panel's centre), building the scene's settings screen (once) and the
// mode's card. While either is open the pause panel hides; it shows again when they close.
void AddSettingsAndHelp(eng::GameObject& pausePanel, const std::string& mode, eng::Vector2 at);

} // namespace shell
