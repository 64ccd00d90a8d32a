#include "shell/BrivoGameManager.h"

#include <cstdlib>

#include "engine_interface/Engine.h"
#include "engine_interface/PlayerPrefs.h"
#include "engine_interface/Ui.h"
#include "kits/AdsManager.h"
#include "shell/PrefsKeys.h"

namespace shell {

using namespace eng;

Ref<BrivoGameManager> BrivoGameManager::instance;

namespace {

// Removes a manager that is being replaced: its component, and its object too when the manager
// was all it carried (the object was kept across loads for the manager's sake only).
void Retire(BrivoGameManager& old, const GameObject& keep) {
    GameObject& obj = old.gameObject();
    old.CancelInvoke(); // its profile refresh would fill texts of a menu that is gone
    bool bare = obj.transform().children().empty() && obj.GetComponents<Component>().size() == 1;
    if (bare && &obj != &keep)
        Destroy(obj);
    else
        Destroy(old);
}

} // namespace

void BrivoGameManager::Awake() {
    m_homeScene = SceneManager::ActiveSceneName();
    if (BrivoGameManager* old = instance.Get(); old && old != this) Retire(*old, gameObject());
    instance = Ref<BrivoGameManager>(this);
    DontDestroyOnLoad(gameObject());
}

void BrivoGameManager::Start() {
    printKey(); // the stored name shows from the first frame, not only after the next save
    Invoke(&BrivoGameManager::PlayerBaseInfoSaver, kProfileDelaySeconds);
}

void BrivoGameManager::Update() {
    // The back key leaves the app from the menu only; the other scenes give it their own meaning
    // (back to a hub, or quitting on release through ExitScript).
    if (Input::GetKeyDown(KeyCode::Escape) && SceneManager::ActiveSceneName() == m_homeScene)
        Application::Quit();
}

void BrivoGameManager::PauseGame() {
    Time::SetTimeScale(0.f);
}
void BrivoGameManager::resumeGame() {
    Time::SetTimeScale(1.f);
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
    if (!prefs::Has(prefs::kPlayerBaseInfo)) {
        for (const prefs::IntValue& v : prefs::kFirstStartProfile)
            prefs::Set(v.key, v.value);
        prefs::Set(prefs::kPlayerBaseInfo, prefs::kPlayerBaseInfoMarker);
        PlayerPrefs::Save();
    }
    GetMoneyTxt();
    if (PointsTxt && WinsTxt && moneyTxt) {
        PointsTxt->text = std::to_string(prefs::Get(prefs::kExperience)) + "XP";
        WinsTxt->text = std::to_string(prefs::Get(prefs::kWins));
        moneyTxt->text = std::to_string(prefs::Get(prefs::kMoney));
    }
}

std::string BrivoGameManager::MoneyText(int value) {
    std::string digits = std::to_string(value);
    bool negative = value < 0;
    if (negative) digits.erase(0, 1);
    int width = kMoneyTextWidth - (negative ? 1 : 0);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

void BrivoGameManager::GetMoneyTxt() {
    money = prefs::Get(prefs::kMoney);
    if (!moneyTxt) return;
    moneyTxt->text = MoneyText(money);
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
    Application::OpenURL(kStoreLinkPrefix + Application::productName());
}

void BrivoGameManager::openUrl(int /*urlNum*/) {
    // Every more-games button leads to the same page.
    Application::OpenURL(kStoreLinkPrefix + moreGamesPackageId);
}

void BrivoGameManager::LoadSceneByName(const std::string& sceneName) {
    SceneManager::LoadScene(sceneName);
}
void BrivoGameManager::LoadXScene(const std::string& sceneName) {
    LoadSceneByName(sceneName);
}

} // namespace shell
