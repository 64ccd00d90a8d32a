#include "freeplay/WeaponLocker.h"

#include <algorithm>
#include <charconv>

#include "freeplay/GunStore.h"
#include "freeplay/ShootAiBehaviour.h"
#include "kits/ShooterKit.h"
#include "shell/PrefsKeys.h"

namespace freeplay {

namespace {

bool Sold(std::string_view label) {
    return std::any_of(kWeaponOffers.begin(), kWeaponOffers.end(),
                       [&](const WeaponOffer& o) { return o.label == label; });
}

bool ParseCount(std::string_view text, int& out) {
    long long v = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (err != std::errc() || end != text.data() + text.size()) return false;
    out = static_cast<int>(std::clamp<long long>(v, 0, kMostSpares));
    return true;
}

} // namespace

std::vector<StoredWeapon> ParseStoredWeapons(std::string_view text) {
    std::vector<StoredWeapon> out;
    while (!text.empty() && static_cast<int>(out.size()) < kMostStoredWeapons) {
        const size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const size_t a = entry.find(':');
        const size_t b = a == std::string_view::npos ? a : entry.find(':', a + 1);
        if (b == std::string_view::npos) continue;
        StoredWeapon w;
        w.label = std::string(entry.substr(0, a));
        if (!Sold(w.label) || !ParseCount(entry.substr(a + 1, b - a - 1), w.mag) ||
            !ParseCount(entry.substr(b + 1), w.spare))
            continue;
        if (std::any_of(out.begin(), out.end(), [&](const StoredWeapon& o) { return o.label == w.label; }))
            continue;
        out.push_back(std::move(w));
    }
    return out;
}

std::string FormatStoredWeapons(const std::vector<StoredWeapon>& weapons) {
    std::string s;
    for (const StoredWeapon& w : weapons) {
        if (!s.empty()) s += ',';
        s += w.label + ':' + std::to_string(w.mag) + ':' + std::to_string(w.spare);
    }
    return s;
}

std::vector<StoredWeapon> CarriedWeapons(const ShootAiBehaviour& shooter) {
    std::vector<StoredWeapon> out;
    for (int i = 0; i < ShootAiBehaviour::kSlots; ++i)
        if (const kits::WeaponItem* w = shooter.WeaponAt(i); w && Sold(w->label))
            out.push_back({w->label, w->mag, w->totalBullets});
    return out;
}

void StoreWeapons(const ShootAiBehaviour& shooter) {
    shell::prefs::Set(shell::prefs::kFreePlayWeapons, FormatStoredWeapons(CarriedWeapons(shooter)));
}

void WeaponLocker::LateUpdate() {
    const ShootAiBehaviour* s = shooter.Get();
    if (!s) return;
    // Only when something may have changed: no text is built on a quiet frame.
    int mags = 0;
    for (int i = 0; i < ShootAiBehaviour::kSlots; ++i)
        if (const kits::WeaponItem* w = s->WeaponAt(i)) mags += w->mag * 7 + w->totalBullets;
    const int slots = s->OccupiedSlots();
    if (s->shotsFired == m_shots && s->reloads == m_reloads && slots == m_slots && mags == m_mags) return;
    const bool first = m_shots < 0;
    m_shots = s->shotsFired;
    m_reloads = s->reloads;
    m_slots = slots;
    m_mags = mags;
    if (!first) StoreWeapons(*s); // the first look is what was just restored
}

void WeaponLocker::OnDestroy() {
    if (const ShootAiBehaviour* s = shooter.Get(); s && m_shots >= 0) StoreWeapons(*s);
}

} // namespace freeplay
