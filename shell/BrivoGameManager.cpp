#include "shell/BrivoGameManager.h"

#include <cstdlib>

#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "kits/AdsManager.h"
#include "shell/HowToPlay.h"
#include "shell/PrefsKeys.h"

namespace shell {

using namespace eng;

Ref<BrivoGameManager> BrivoGameManager::instance;

void BrivoGameManager::Awake() {
    m_homeScene = SceneManager::ActiveSceneName();
    // Registration: the first manager (or the first after the registered one is gone) registers.
    // A manager created while another is registered removes that one's component and stays
    // unregistered itself, so the next manager created registers again.
    if (BrivoGameManager* old = instance.Get(); old && old != this)
        Destroy(*old);
    else
        instance = Ref<BrivoGameManager>(this);
    DontDestroyOnLoad(gameObject());
}

void BrivoGameManager::Start() {
    printKey();    // the stored name shows from the first frame, not only after the next save
    ShowProfile(); // and so does the stored profile; the first-start write follows after 5 s
    Invoke(&BrivoGameManager::PlayerBaseInfoSaver, kProfileDelaySeconds);
}

void BrivoGameManager::Update() {
    // The back key leaves the app from the menu only; the other scenes give it their own meaning
    // (back to a hub, or quitting on release through ExitScript).
    m_hadQuestion = m_hadQuestion || quitConfirm;
    if (Input::GetKeyDown(KeyCode::Escape) && SceneManager::ActiveSceneName() == m_homeScene) BackKey();
}

void BrivoGameManager::LateUpdate() {
    m_overlayWasOpen = SettingsOrHelpOpen();
}

void BrivoGameManager::BackKey() {
    if (m_overlayWasOpen || SettingsOrHelpOpen()) return; // the settings screen closes itself
    for (const auto& close : overlayCloseButtons)
        if (close && close->gameObject().activeInHierarchy()) {
            close->Click();
            return;
        }
    if (!quitConfirm) {
        // A manager that survived from an earlier visit to the menu lost its question with that
        // menu: the manager of the menu on screen answers the key, and only its Quit button quits.
        if (m_hadQuestion) return;
        Application::Quit();
        return;
    }
    quitConfirm->SetActive(!quitConfirm->activeSelf());
}

void BrivoGameManager::PauseGame() {
    Time::SetPaused(true);
}
void BrivoGameManager::resumeGame() {
    Time::SetPaused(false);
}

void BrivoGameManager::showAds() {
    GameObject* obj = Find(kits::AdsManager::kObjectName);
    if (!obj) return;
    auto* ads = obj->GetComponent<kits::AdsManager>();
    if (!ads) return;
    ads->ShowBanner();
}

void BrivoGameManager::saveUserName() {
    if (!userNameInputField) return;
    // The empty text is stored too: saving an empty field clears the name.
    prefs::Set(prefs::kPlayerUserName, userNameInputField->text);
    PlayerPrefs::Save();
    printKey();
}

void BrivoGameManager::printKey() {
    if (!userName) return;
    userName->text = prefs::Get(prefs::kPlayerUserName);
}

void BrivoGameManager::PlayerBaseInfoSaver() {
    // Only where a key is absent: a match played before this first start (straight into the match
    // scene, or within 5 s of the menu) keeps what it earned.
    prefs::WriteFirstStartProfile();
    ShowProfile();
}

void BrivoGameManager::ShowProfile() {
    GetMoneyTxt();
    if (PointsTxt && WinsTxt && moneyTxt) {
        PointsTxt->text = std::to_string(prefs::Get(prefs::kExperience)) + "XP";
        WinsTxt->text = std::to_string(prefs::Get(prefs::kWins));
        moneyTxt->text = std::to_string(prefs::Get(prefs::kMoney));
    }
}

std::optional<std::string> BrivoGameManager::MoneyText(int value) {
    std::string text = std::to_string(value); // a leading "-" counts as a character
    if (static_cast<int>(text.size()) >= kMoneyTextWidth) return std::nullopt;
    text.insert(0, static_cast<size_t>(kMoneyTextWidth) - text.size(), '0');
    return text;
}

void BrivoGameManager::GetMoneyTxt() {
    money = prefs::Get(prefs::kMoney);
    std::optional<std::string> text = MoneyText(money);
    if (!text || !moneyTxt) return; // eight characters or more: the text stays as it was
    moneyTxt->text = *text;
}

void BrivoGameManager::splashOrMENU() {
    if (!canvasSplash) return;
    canvasSplash->SetActive(true);
}

void BrivoGameManager::saveChosenPlayerCharacter() {
    prefs::Set(prefs::kChosenPlayerCharacter, currentCharacter);
    PlayerPrefs::Save();
}

void BrivoGameManager::RateUs() {
    OpenLink(kStoreLinkPrefix + Application::productName());
}

void BrivoGameManager::openUrl(int /*urlNum*/) {
    // Every more-games button leads to the same page.
    OpenLink(kStoreLinkPrefix + moreGamesPackageId);
}

void BrivoGameManager::OpenLink(const std::string& url) {
    if (Application::OpenURL(url) || !linkMessage) return;
    linkMessage->text = kLinkFailedText;
    linkMessage->gameObject().SetActive(true);
    CancelInvoke(&BrivoGameManager::HideLinkMessage);
    Invoke(&BrivoGameManager::HideLinkMessage, kLinkMessageSeconds);
}

void BrivoGameManager::HideLinkMessage() {
    if (linkMessage) linkMessage->gameObject().SetActive(false);
}

void BrivoGameManager::LoadSceneByName(const std::string& sceneName) {
    SceneManager::LoadScene(sceneName);
}
void BrivoGameManager::LoadXScene(const std::string& sceneName) {
    LoadSceneByName(sceneName);
}

} // namespace shell
