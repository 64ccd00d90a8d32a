#include "flick_soccer/Shop.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "engine_interface/render/Renderer.h"
#include "flick_soccer/MenuController.h"

namespace flick {

namespace {

// An ease curve with flat ends: 0.25 gives about 0.156 and 0.5 gives 0.5. The clamp matters
// because the loops below step t past 1, and the last frame must still land exactly on the end
// value.
float Smooth(float t) {
    const float s = eng::Clamp01(t);
    return 3.f * s * s - 2.f * s * s * s;
}

} // namespace

// ---- Shop hub ----------------------------------------------------------------------------------

void ShopManager::Awake() {
    availableMoney = eng::PlayerPrefs::GetInt("PlayerMoney");
    if (playerMoney) SetObjectText(*playerMoney, std::to_string(availableMoney));
}

void ShopManager::Update() {
    DispatchTaps();
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) eng::SceneManager::LoadScene("Menu-cx");
}

// The press animation and the sound start at once, while the returned routine holds only the
// delayed load, which tapManager then awaits. Names outside the table give an empty routine and
// leave the tap gate alone.
eng::Routine ShopManager::OnButton(const std::string& name, eng::Ref<eng::GameObject> hit) {
    const char* scene = name == "shopItem_1"   ? "ShopFormation-cx"
                        : name == "shopItem_2" ? "ShopTeam-cx"
                        : name == "Btn-Back"   ? "Menu-cx"
                                               : nullptr;
    if (!scene) return eng::Routine();
    StartCoroutine(animateButton(hit));
    playSfx(tapSfx);
    return LoadSceneAfter(name == "Btn-Back" ? 1.f : 0.5f, scene);
}

// ---- Item shop ---------------------------------------------------------------------------------

bool ShopController::Owned(int itemIndex) {
    // Any stored value other than 1 counts as not bought.
    return eng::PlayerPrefs::GetInt("shopItem-" + std::to_string(itemIndex)) == 1;
}

void ShopController::Awake() {
    availableMoney = eng::PlayerPrefs::GetInt("PlayerMoney");
    if (playerMoney) SetObjectText(*playerMoney, std::to_string(availableMoney));
    for (auto& item : totalItemsForSale) {
        if (!item) continue;
        auto* props = item->GetComponent<ShopItemProperties>();
        if (!props || !Owned(props->itemIndex)) continue;
        // Bought: green, and no longer tappable.
        if (auto* r = item->GetComponent<eng::MeshRenderer>())
            r->material().color = eng::Color(0.f, 1.f, 0.f, 1.f);
        // The tap ray cannot hit a disabled collider, so OnButton is not reached for this item.
        // Purchase does not ask Owned itself.
        if (auto* c = item->GetComponent<eng::Collider>()) c->SetEnabled(false);
    }
}

void ShopController::Update() {
    DispatchTaps();
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) eng::SceneManager::LoadScene("Shop-cx");
}

eng::Routine ShopController::Purchase(eng::Ref<eng::GameObject> item) {
    auto* props = item ? item->GetComponent<ShopItemProperties>() : nullptr;
    if (!props || m_bought || Owned(props->itemIndex)) co_return;
    if (availableMoney < props->itemPrice) {
        // Not enough money: nothing is bought; the shop says so and points at the coins.
        if (message)
            SetObjectText(*message, "NOT ENOUGH COINS: " + std::to_string(props->itemPrice - availableMoney) +
                                        " MORE NEEDED");
        co_return;
    }
    m_bought = true;
    canTap = false;
    StartCoroutine(animateButton(item));
    availableMoney = eng::SaturatingAdd(availableMoney, -static_cast<std::int64_t>(props->itemPrice));
    eng::PlayerPrefs::SetInt("PlayerMoney", availableMoney);
    saveName = "shopItem-" + std::to_string(props->itemIndex);
    eng::PlayerPrefs::SetInt(saveName, 1);
    // A bought formation must open in the set-up too, which looks at its own key.
    if (unlocksFormations) eng::PlayerPrefs::SetInt("shopFormation-" + std::to_string(props->itemIndex), 1);
    // Money and ownership reach the disk together, in one transaction.
    eng::PlayerPrefs::Save();
    playSfx(coinsCheckout);
    co_await eng::WaitSeconds{1.5f};
    eng::SceneManager::LoadScene(eng::SceneManager::ActiveSceneName());
}

eng::Routine ShopController::OnButton(const std::string& name, eng::Ref<eng::GameObject> hit) {
    if (name == "Btn-Back") {
        StartCoroutine(animateButton(hit));
        return LoadSceneAfter(1.f, "Shop-cx");
    }
    if (name == "Btn-Coins") {
        StartCoroutine(animateButton(hit));
        return LoadSceneAfter(0.5f, "BuyCoinPack-cx");
    }
    for (size_t i = 0; i < totalItemsForSale.size(); ++i)
        if (name == "shopItem_" + std::to_string(i + 1) && totalItemsForSale[i] == hit.Get())
            return Purchase(hit);
    return eng::Routine();
}

// ---- Pulse -------------------------------------------------------------------------------------

void ScaleAnimator::Start() {
    // The resting size is taken once, here, and each pulse starts from it and returns to it, so
    // rounding does not build up from pulse to pulse.
    animationFlag = true;
    const eng::Vector3 s = transform().localScale();
    startScaleX = s.x;
    startScaleY = s.y;
    endScaleX = s.x * intensity;
    endScaleY = s.y * intensity;
}

void ScaleAnimator::Update() {
    if (!animationFlag) return;
    // Lowered before the routine starts, so later frames do not start a second pulse on the same
    // object. The routine raises it again when it ends.
    animationFlag = false;
    StartCoroutine(animatePulse(eng::Ref<eng::GameObject>(&gameObject())));
}

eng::Routine ScaleAnimator::animatePulse(eng::Ref<eng::GameObject> _btn) {
    co_await eng::WaitSeconds{0.01f};
    if (!_btn) co_return;
    auto set = [&](float s, float fromX, float fromY, float toX, float toY) {
        const eng::Vector3 now = _btn->transform().localScale();
        _btn->transform().SetLocalScale({s * toX + (1.f - s) * fromX, s * toY + (1.f - s) * fromY, now.z});
    };
    float t = 0.f;
    // At animSpeed 1, t grows by 1.5 a second, so each half lasts about 0.67 seconds. The final
    // step has Smooth at exactly 1 and sets endScaleX itself, which is why the equality test after
    // the loop can hold.
    while (t <= 1.f) {
        t += eng::Time::deltaTime() * 1.5f * animSpeed;
        set(Smooth(t), startScaleX, startScaleY, endScaleX, endScaleY);
        co_await eng::NextFrame{};
        // The object may have been destroyed while the routine was suspended, so it is tested
        // again after each wait.
        if (!_btn) co_return;
    }
    // Swelling past the end (intensity above 1) or shrinking to it (below 1): either way it is there now.
    if (_btn->transform().localScale().x == endScaleX) {
        float r = 0.f;
        while (r <= 1.f) {
            r += eng::Time::deltaTime() * 1.5f * animSpeed;
            set(Smooth(r), endScaleX, endScaleY, startScaleX, startScaleY);
            co_await eng::NextFrame{};
            if (!_btn) co_return;
        }
    }
    // The way back ends exactly on startScaleX, so this holds after a full pulse and lets Update
    // begin the next.
    if (_btn->transform().localScale().x <= startScaleX) {
        co_await eng::WaitSeconds{0.01f};
        animationFlag = true;
    }
}

} // namespace flick
