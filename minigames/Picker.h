#pragma once
// "MiniGames": the hub's way to the mini-games. One button per catalogue entry with the game's
// title and best score; a game opened here goes back to this picker, and the picker's back
// button (or Escape) to the menu. Each game also stays at its free-play spot.
namespace eng {
class Scene;
}

namespace minigames {

inline constexpr const char* kPickerScene = "MiniGames";

void BuildPicker(eng::Scene& scene);

} // namespace minigames
