#pragma once
// The character's weapons kept with the profile: what it carries besides its hands and the
// ammunition of each, under "FreePlayWeapons", written whenever a purchase, a shot, a reload or a
// swap changes them and read when the world is built, so nothing bought is lost to a mini-game
// visit or a restart.
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

namespace freeplay {

class ShootAiBehaviour;

struct StoredWeapon {
    std::string label; // one of the store's labels
    int mag = 0;       // bullets in the magazine (clamped to the weapon's magazine when made)
    int spare = 0;     // spare bullets, 0..kMostSpares
};

inline constexpr int kMostSpares = 9999;
inline constexpr int kMostStoredWeapons = 3; // the slots besides the hands

// The stored text read back: entries that do not parse, labels the store does not sell and
// repeats are dropped; counts outside 0..kMostSpares are clamped; at most kMostStoredWeapons.
std::vector<StoredWeapon> ParseStoredWeapons(std::string_view text);
std::string FormatStoredWeapons(const std::vector<StoredWeapon>& weapons);
// What the character carries now (hands left out), in slot order.
std::vector<StoredWeapon> CarriedWeapons(const ShootAiBehaviour& shooter);
// Writes what the character carries to the store (committed with the frame, or by the caller).
void StoreWeapons(const ShootAiBehaviour& shooter);

// Keeps the stored weapons up to date with the character's: after the frame's shots, reloads
// and purchases, and when the world is left.
class WeaponLocker : public eng::Component {
public:
    eng::Ref<ShootAiBehaviour> shooter;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    int m_shots = -1, m_reloads = -1, m_slots = -1, m_mags = -1;
};

} // namespace freeplay
