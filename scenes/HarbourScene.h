#pragma once
// The pieces of the "Harbour" scene and the one layout they share (basin size, quay height,
// where the boat starts, the round the autoplayer sails, the calm and rough seas).
#include <vector>

#include "engine_interface/core/Scene.h"
#include "kits/WaveSurface.h"

namespace water {
class HarbourSea;
}

namespace scenes::harbour {

struct HarbourLayout {
    float halfWidth = 30.f;  // metres from the middle of the basin to the east and west quay walls
    float halfLength = 42.f; // ... to the south and north walls
    float quayWidth = 14.f;  // metres of quay beyond each wall
    float quayTop = 1.4f;    // metres above the mean water level
    float wallDepth = 8.f;   // metres the walls reach below it (the floor lies there)
    eng::Vector3 boatStart{0.f, 0.1f, -30.f};
    float boatHeading = 0.f; // degrees about the vertical (0: towards +z, up the basin)
    // The autoplayer's round, anticlockwise seen from above, clear of the walls.
    std::vector<eng::Vector3> round{{18.f, 0.f, -28.f}, {20.f, 0.f, 0.f},  {18.f, 0.f, 30.f},
                                    {-18.f, 0.f, 30.f}, {-20.f, 0.f, 0.f}, {-18.f, 0.f, -28.f}};
    std::vector<kits::WaveTrain> calm{
        {{1.f, 0.3f}, 0.07f, 9.f, 1.6f, 0.f},
        {{-0.4f, 1.f}, 0.05f, 6.f, 1.3f, 1.f},
        {{0.7f, -0.7f}, 0.03f, 3.5f, 1.1f, 2.f},
    };
    std::vector<kits::WaveTrain> rough{
        {{1.f, 0.25f}, 0.42f, 16.f, 3.2f, 0.f},
        {{-0.3f, 1.f}, 0.25f, 9.f, 2.5f, 1.f},
        {{0.8f, -0.6f}, 0.12f, 5.f, 1.9f, 2.f},
        {{-1.f, -0.2f}, 0.06f, 2.7f, 1.4f, 3.f},
    };
};

void BuildBasin(eng::Scene& s, const HarbourLayout& layout);
eng::GameObject& BuildBoat(eng::Scene& s, const HarbourLayout& layout);
void BuildFloaters(eng::Scene& s, const HarbourLayout& layout);
void BuildHud(eng::Scene& s, water::HarbourSea& sea);
void RegisterWood(); // the crates' planks texture
// The timed buoy course along the round, its gate posts and its line on the interface.
void BuildCourse(eng::Scene& s, const HarbourLayout& layout, eng::GameObject& boat);

} // namespace scenes::harbour
