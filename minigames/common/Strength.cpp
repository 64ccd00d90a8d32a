#include "minigames/common/Strength.h"

#include "engine_interface/prefs/PlayerPrefs.h"

namespace minigames {

const char* StrengthName(Strength s) {
    switch (s) {
    case Strength::Easy:
        return "easy";
    case Strength::Hard:
        return "hard";
    case Strength::Normal:
        break;
    }
    return "normal";
}

std::string StrengthKey(std::string_view scene) {
    return std::string(scene) + "Strength";
}

Strength StoredStrength(std::string_view scene) {
    return static_cast<Strength>(eng::PlayerPrefs::GetIntInRange(StrengthKey(scene), 0, kStrengthCount - 1,
                                                                 static_cast<int>(Strength::Normal)));
}

void StoreStrength(std::string_view scene, Strength s) {
    eng::PlayerPrefs::SetInt(StrengthKey(scene), static_cast<int>(s));
}

} // namespace minigames
