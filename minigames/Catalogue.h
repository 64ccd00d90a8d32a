#pragma once
// The catalogue of the mini-games: one entry per game with everything the rest of the game
// needs to know about it. The scene registry registers each entry's builder under its scene
// name, the free-play world puts up one spot per entry (in catalogue order, west to east along
// the south street) with its glow and sign, the shared frame takes its title, best-score key
// and how-to-play card from it, and the tests and the soak script (through
// `game --list-minigames`) walk it. A new game is one entry here and one folder beside the
// others (its rules, board, autoplayer and scene builder).
#include <span>
#include <string>
#include <string_view>

#include "engine_interface/core/Math.h"
#include "shell/HowToPlay.h"
#include "shell/PrefsKeys.h"

namespace eng {
class Scene;
}

namespace minigames {

struct MiniGameEntry {
    std::string_view scene; // registered scene name; also the card's mode and the summary's "scene"
    std::string_view title; // shown at the top of the game (the card's title in capitals)
    std::string_view spot;  // the free-play object that opens the game when the character touches it
    std::string_view sign;  // the sign over that spot
    eng::Color glow;        // the spot's ring and glow
    shell::prefs::IntKey bestKey;
    shell::HowToPlayText card; // keyboard, mouse, touch and goal (mode and title are filled in)
    void (*build)(eng::Scene&);
};

// Every mini-game, in the order of the free-play spots.
std::span<const MiniGameEntry> Catalogue();
// The entry for a scene name or a spot object name; null when no game has it.
const MiniGameEntry* FindMiniGame(std::string_view scene);
const MiniGameEntry* FindMiniGameBySpot(std::string_view spot);

} // namespace minigames
