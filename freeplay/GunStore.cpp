#include "freeplay/GunStore.h"

#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "engine_interface/ui/Ui.h"
#include "engine_interface/ui/WidgetBuild.h"
#include "freeplay/ShootAiBehaviour.h"
#include "freeplay/WeaponLocker.h"
#include "kits/ShooterKit.h"
#include "shell/PrefsKeys.h"

namespace freeplay {

namespace prefs = shell::prefs;

void GunStore::Start() {
    Refresh();
}

std::string GunStore::SelectLabel(const std::string& label) {
    return label == "Rifle" ? "rifle" : label;
}

bool GunStore::Owns(const std::string& label) const {
    if (!shooter) return false;
    for (int i = 0; i < ShootAiBehaviour::kSlots; ++i)
        if (kits::WeaponItem* w = shooter->WeaponAt(i); w && w->label == label) return true;
    return false;
}

namespace {
const WeaponOffer* OfferOf(const std::string& label) {
    for (const WeaponOffer& o : kWeaponOffers)
        if (o.label == label) return &o;
    return nullptr;
}
} // namespace

int GunStore::TradeSlot() const {
    if (!shooter || shooter->OccupiedSlots() < ShootAiBehaviour::kSlots) return 0;
    if (shooter->activeWeapon >= 1 && shooter->WeaponInHand()) return shooter->activeWeapon;
    int cheapest = 0, price = 0;
    for (int i = 1; i < ShootAiBehaviour::kSlots; ++i)
        if (kits::WeaponItem* w = shooter->WeaponAt(i))
            if (const WeaponOffer* o = OfferOf(w->label); o && (cheapest == 0 || o->price < price)) {
                cheapest = i;
                price = o->price;
            }
    return cheapest;
}

bool GunStore::Buy(const std::string& label) {
    const WeaponOffer* offer = OfferOf(label);
    auto say = [&](const std::string& s) {
        if (statusText) statusText->text = s;
    };
    if (!offer || !shooter || !makeWeapon) return false;
    if (Owns(label)) {
        say("The " + label + " is already yours");
        shooter->changeWeapon(SelectLabel(label));
        return false;
    }
    const int money = prefs::Get(prefs::kMoney);
    if (money < offer->price) {
        say("Not enough money for the " + label + ": $" + std::to_string(offer->price));
        return false;
    }
    const bool full = shooter->OccupiedSlots() >= ShootAiBehaviour::kSlots;
    const int trade = TradeSlot();
    if (full && trade < 1) {
        say("No free weapon slot");
        return false;
    }
    kits::WeaponItem* weapon = makeWeapon(label);
    if (!weapon) return false;
    std::string traded;
    if (full) {
        traded = shooter->WeaponAt(trade)->label;
        shooter->RemoveWeapon(trade);
    }
    prefs::Set(prefs::kMoney, eng::SaturatingAdd(money, -static_cast<std::int64_t>(offer->price)));
    shooter->AddWeapon(*weapon);
    StoreWeapons(*shooter);
    eng::PlayerPrefs::Save(); // the money and the weapon in one commit
    ++purchases;
    say(traded.empty() ? "Bought the " + label : "Traded the " + traded + " for the " + label);
    Refresh();
    return true;
}

void GunStore::Refresh() {
    const int money = prefs::Get(prefs::kMoney);
    if (moneyText) moneyText->text = "$ " + std::to_string(money);
    const int trade = TradeSlot();
    for (auto& [label, button] : buyButtons) {
        const WeaponOffer* offer = OfferOf(label);
        if (!button || !offer) continue;
        const bool owned = Owns(label), dear = money < offer->price;
        if (auto* image = button->GetComponent<eng::Image>())
            image->color = owned  ? eng::Color(0.25f, 0.27f, 0.3f, 0.9f)
                           : dear ? eng::Color(0.4f, 0.15f, 0.12f, 0.9f)
                                  : eng::Color(0.15f, 0.45f, 0.22f, 0.95f);
        if (eng::Text* t = eng::ui::ButtonText(*button))
            t->text = label + (owned  ? "  OWNED"
                               : dear ? "  $" + std::to_string(offer->price) + " (short)"
                                      : "  $" + std::to_string(offer->price));
    }
    if (statusText && trade >= 1)
        if (kits::WeaponItem* w = shooter->WeaponAt(trade))
            statusText->text = "Slots full: a new weapon trades in the " + w->label;
}

} // namespace freeplay
