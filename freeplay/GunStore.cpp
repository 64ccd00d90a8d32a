#include "freeplay/GunStore.h"

#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "engine_interface/ui/Ui.h"
#include "freeplay/ShootAiBehaviour.h"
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

bool GunStore::Buy(const std::string& label) {
    const WeaponOffer* offer = nullptr;
    for (const WeaponOffer& o : kWeaponOffers)
        if (o.label == label) offer = &o;
    auto say = [&](const std::string& s) {
        if (statusText) statusText->text = s;
    };
    if (!offer || !shooter || !makeWeapon) return false;
    if (Owns(label)) {
        say(label + ": already yours");
        shooter->changeWeapon(SelectLabel(label));
        return false;
    }
    if (shooter->OccupiedSlots() >= ShootAiBehaviour::kSlots) {
        say("No free weapon slot");
        return false;
    }
    const int money = prefs::Get(prefs::kMoney);
    if (money < offer->price) {
        say("Not enough money for the " + label);
        return false;
    }
    kits::WeaponItem* weapon = makeWeapon(label);
    if (!weapon) return false;
    prefs::Set(prefs::kMoney, eng::SaturatingAdd(money, -static_cast<std::int64_t>(offer->price)));
    eng::PlayerPrefs::Save();
    shooter->AddWeapon(*weapon);
    ++purchases;
    say("Bought the " + label);
    Refresh();
    return true;
}

void GunStore::Refresh() {
    if (moneyText) moneyText->text = "$ " + std::to_string(prefs::Get(prefs::kMoney));
}

} // namespace freeplay
