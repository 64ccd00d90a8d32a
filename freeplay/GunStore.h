#pragma once
// The gun store's counter: it sells the Pistol, the AK and the Rifle for the profile's money.
// A purchase is paid and committed to the store at once, together with the character's weapons
// (WeaponLocker.h), and the weapon goes into the character's hands (AddWeapon). With every slot
// taken a purchase trades in a carried weapon (the one in hand, else the cheapest). The store
// refuses, and takes no money, when the weapon is already carried or the money is short; the
// status line says why, and each offer's button shows beforehand whether it can be bought.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class Button;
class Text;
} // namespace eng
namespace kits {
class WeaponItem;
}

namespace freeplay {

class ShootAiBehaviour;
class FreePlayManager;

struct WeaponOffer {
    std::string_view label;
    int price;
};
inline constexpr std::array<WeaponOffer, 3> kWeaponOffers{{{"Pistol", 400}, {"AK", 1500}, {"Rifle", 2200}}};

class GunStore : public eng::Component {
public:
    eng::Ref<ShootAiBehaviour> shooter;
    eng::Ref<FreePlayManager> manager;
    eng::Ref<eng::Text> statusText, moneyText;
    // Makes a weapon of the given label in the scene (the scene's weapon templates).
    std::function<kits::WeaponItem*(const std::string& label)> makeWeapon;

    // The offers' buttons by label: their text and colour show whether the offer can be bought.
    std::vector<std::pair<std::string, eng::Ref<eng::Button>>> buyButtons;

    int purchases = 0;

    void Start() override;
    void OnEnable() override { Refresh(); }
    // True when the weapon was bought.
    bool Buy(const std::string& label);
    // The label changeWeapon selects a carried weapon by ("rifle" for the Rifle).
    static std::string SelectLabel(const std::string& label);
    bool Owns(const std::string& label) const;
    // The slot a purchase would trade in when every slot is taken (0 when there is none).
    int TradeSlot() const;
    void Refresh();
};

} // namespace freeplay
