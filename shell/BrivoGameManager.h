#pragma once
// The app shell's one long-lived component. It sits on its own root object in the main menu,
// survives every later scene change, writes the first-start profile, fills the menu's profile
// panel (experience, wins, money) and user name, pauses and resumes the game clock, switches
// scenes by name, opens the store links, shows the banner advert and quits on the back key.
//
// Registration: a manager registers itself when no live manager is registered. One created
// while another is registered destroys the registered one's component (its object stays) and
// stays unregistered, but alive; so entering the menu a second time leaves one unregistered
// manager, and a third time registers the newest beside it.
//
// Put the manager on a root object of its own: the object it sits on survives scene loads with
// everything below it.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class Button;
class GameObject;
class InputField;
class Text;
} // namespace eng

namespace shell {

class BrivoGameManager : public eng::Component {
public:
    // The registered manager; empty before the first menu and after it was destroyed.
    static eng::Ref<BrivoGameManager> instance;

    // Seconds of game time after the manager's first frame until the profile is written and
    // shown. Game time: the wait does not elapse while the game is paused.
    static constexpr float kProfileDelaySeconds = 5.f;
    // Width of the zero-padded money text, in characters.
    static constexpr int kMoneyTextWidth = 8;

    // Scene references (set by the menu's builder; every one may be missing).
    eng::Ref<eng::GameObject> canvasSplash;       // the splash canvas, shown by splashOrMENU
    eng::Ref<eng::InputField> userNameInputField; // where the player types a user name
    eng::Ref<eng::Text> userName;                 // the stored user name
    eng::Ref<eng::Text> PointsTxt;                // experience, as "<n>XP"
    eng::Ref<eng::Text> WinsTxt;                  // wins
    eng::Ref<eng::Text> moneyTxt;                 // money
    eng::Ref<eng::Text> linkMessage;              // shown for a while when a link cannot be opened
    // The back key in the home scene closes what is open first (it presses the first of these
    // close buttons that is showing), then asks with `quitConfirm` ("Quit?"); the back key on
    // the question is "no". Without a question it quits at once; a manager whose question went
    // with its menu (one that survived an earlier visit) leaves the key alone.
    std::vector<eng::Ref<eng::Button>> overlayCloseButtons;
    eng::Ref<eng::GameObject> quitConfirm;

    static constexpr const char* kLinkFailedText = "Could not open the link";
    static constexpr float kLinkMessageSeconds = 3.f; // game time

    int money = 0;            // the money last read from the store
    int currentCharacter = 0; // on-foot character index stored by saveChosenPlayerCharacter

    // The car models, in the order the car choice counts them.
    static constexpr std::array<std::string_view, 7> CarsNames{
        "AstonMartin", "SpaceCar", "aventador-svj", "Bougatti", "corvette", "Ferrary", "fordGT"};

    // Settings: the more-games link opens this package's store page.
    std::string moreGamesPackageId = "com.pocketarena.arcadepack";
    static constexpr const char* kStoreLinkPrefix = "market://details?id=";

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Operations bound to buttons (or run by the manager itself).
    void PauseGame();
    void resumeGame();
    void showAds();
    void saveUserName();
    void printKey();
    void PlayerBaseInfoSaver();
    void GetMoneyTxt();
    void splashOrMENU();
    void saveChosenPlayerCharacter();
    void RateUs();
    void openUrl(int urlNum);
    // The stored experience, wins and money into the profile texts.
    void ShowProfile();
    static void LoadSceneByName(const std::string& sceneName);
    void LoadXScene(const std::string& sceneName);

    // The money text: the decimal text (a leading "-" counts as a character) zero-filled on the
    // left to kMoneyTextWidth characters; nothing for texts of eight characters or more, which
    // leave the shown text as it was. -5 gives "000000-5".
    static std::optional<std::string> MoneyText(int value);

    // The scene the manager was created in; the back key quits only there.
    const std::string& homeScene() const { return m_homeScene; }

private:
    void OpenLink(const std::string& url);
    void HideLinkMessage();
    void BackKey();
    std::string m_homeScene;
    bool m_overlayWasOpen = false; // the settings screen was open as the last frame ended
    bool m_hadQuestion = false;    // quitConfirm was set once (its menu may be gone since)
};

} // namespace shell
