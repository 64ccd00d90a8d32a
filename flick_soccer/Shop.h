#pragma once
// The flick-soccer shop: the hub ("Shop-cx") leading to the formation and team shops, the item
// shops themselves ("ShopFormation-cx", "ShopTeam-cx") where items are bought with "PlayerMoney",
// and the pulse that draws the eye to a button.
#include <string>
#include <vector>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "flick_soccer/TapScreen.h"

namespace flick {

class ShopManager : public TapScreen {
public:
    bool canTap = true;
    std::string tapSfx = "kick";
    eng::Ref<eng::GameObject> playerMoney;
    int availableMoney = 0;

    bool& tapGate() override { return canTap; }
    void Awake() override;
    void Update() override;

protected:
    eng::Routine OnButton(const std::string& name, eng::Ref<eng::GameObject> hit) override;
};

class ShopItemProperties : public eng::Component {
public:
    int itemIndex = 0; // the number in the purchase key "shopItem-<itemIndex>"
    int itemPrice = 0; // in "PlayerMoney"
};

class ShopController : public TapScreen {
public:
    bool canTap = true;
    std::string coinsCheckout = "shot";
    eng::Ref<eng::GameObject> playerMoney;
    int availableMoney = 0;
    std::vector<eng::Ref<eng::GameObject>> totalItemsForSale; // "shopItem_1", "shopItem_2", ...
    std::string saveName;
    // The formation shop: an item's index is a formation, and buying it lifts that formation's lock.
    bool unlocksFormations = false;
    eng::Ref<eng::GameObject> message;     // "NOT ENOUGH COINS" after a tap the wallet cannot pay
    eng::Ref<eng::GameObject> coinsButton; // "Btn-Coins": the coin packs and the free coins

    bool& tapGate() override { return canTap; }
    void Awake() override;
    void Update() override;
    // Whether the item has been bought ("shopItem-<index>" holds 1).
    static bool Owned(int itemIndex);

protected:
    eng::Routine OnButton(const std::string& name, eng::Ref<eng::GameObject> hit) override;
    // After a purchase taps stay closed until the shop has reloaded: one tap buys once.
    void OnPressDone() override {
        if (!m_bought) canTap = true;
    }

private:
    eng::Routine Purchase(eng::Ref<eng::GameObject> item);
    bool m_bought = false;
};

// Makes an object pulse: it swells to `intensity` times its size and back, again and again.
class ScaleAnimator : public eng::Component {
public:
    float intensity = 1.2f;
    float animSpeed = 1.f;
    bool animationFlag = false;
    float startScaleX = 1.f, startScaleY = 1.f, endScaleX = 1.f, endScaleY = 1.f;

    eng::Routine animatePulse(eng::Ref<eng::GameObject> _btn);
    void Start() override;
    void Update() override;
};

} // namespace flick
