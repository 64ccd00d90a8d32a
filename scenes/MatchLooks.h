#pragma once
// The match's outfits and grass looks, for the soccer menu's previews (same order, same indices
// as the match reads from the store), and the number of stadiums the match offers.
#include <vector>

#include "engine_interface/render/Renderer.h"

namespace scenes::presentation {

std::vector<eng::Material> MatchOutfits();
std::vector<eng::Material> MatchGrassLooks();
// An outfit's shirt colour (white outside the list), for the score strip and mini-map markers.
eng::Color OutfitColour(int outfit);
inline constexpr int kMatchStadiums = 2; // "Stadium_Classic", "Stadium_Arena"

} // namespace scenes::presentation
