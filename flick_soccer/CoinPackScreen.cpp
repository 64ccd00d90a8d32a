#include "flick_soccer/CoinPackScreen.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "flick_soccer/MenuController.h"
#include "kits/CoinPurchases.h"

namespace flick {

void CoinPackScreen::Update() {
    DispatchTaps();
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) eng::SceneManager::LoadScene("Menu-cx");
}

eng::Routine CoinPackScreen::OnButton(const std::string& name, eng::Ref<eng::GameObject> hit) {
    if (name == "Btn-Back") {
        playSfx(tapSfx);
        StartCoroutine(animateButton(hit));
        return LoadSceneAfter(1.f, "Menu-cx");
    }
    const auto& packs = kits::CoinPacks();
    for (size_t i = 0; i < packs.size(); ++i) {
        if (name != "coinPack_" + std::to_string(i + 1)) continue;
        playSfx(tapSfx);
        StartCoroutine(animateButton(hit));
        kits::CoinPurchases& service = kits::CoinPurchases::Current();
        const auto result = service.Buy(packs[i]);
        // Coins only for a payment the service really took.
        if (result == kits::CoinPurchases::Result::Bought) {
            eng::PlayerPrefs::SetInt(
                "PlayerMoney", eng::SaturatingAdd(eng::PlayerPrefs::GetInt("PlayerMoney"), packs[i].coins));
            eng::PlayerPrefs::Save();
        }
        if (message) SetObjectText(*message, service.Message(result));
        break;
    }
    return eng::Routine();
}

} // namespace flick
