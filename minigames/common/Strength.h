#pragma once
// The computer opponent's strength in the games that have one (draughts, eight ball): chosen on
// the game's set-up button before the first move and kept in the store under "<scene>Strength"
// (0 easy, 1 normal, 2 hard; anything else reads as normal).
#include <string>
#include <string_view>

namespace minigames {

enum class Strength { Easy = 0, Normal = 1, Hard = 2 };
inline constexpr int kStrengthCount = 3;

const char* StrengthName(Strength s); // "easy", "normal", "hard"
std::string StrengthKey(std::string_view scene);
Strength StoredStrength(std::string_view scene);
void StoreStrength(std::string_view scene, Strength s);

} // namespace minigames
