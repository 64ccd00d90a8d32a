#pragma once
// Watches the harbour for the headless summary and the soak tests: how far the boat went, how
// many bodies float, the deepest and highest any body's centre got from the water line under it
// once the water has settled them, and on how many frames some floating body's position or
// velocity was not a finite number. It never steers anything.
#include <cstdint>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "water/WaterFloat.h"

namespace water {

class HarbourStats : public eng::Component {
public:
    eng::Ref<eng::GameObject> boat; // scene: the boat whose distance is counted
    float settleSeconds = 5.f;      // seconds of game time before depths and heights count

    double boatDistance = 0.0;        // metres the boat moved over the water (level)
    int floatingBodies = 0;           // WaterFloat bodies in the scene at the start
    float maxDepth = 0.f;             // metres: deepest centre below its water line after settling
    float maxHeight = 0.f;            // metres: highest centre above its water line after settling
    std::int64_t nonFiniteFrames = 0; // frames with a floating body's position or velocity not finite

    void Start() override;
    void LateUpdate() override;
    // Writes "boat_distance", "floating_bodies", "max_depth", "max_height", "nonfinite_frames".
    void WriteReport() const;
    void OnApplicationQuit() override { WriteReport(); }

private:
    std::vector<eng::Ref<WaterFloat>> m_floats;
    eng::Vector3 m_lastBoat{0.f};
    bool m_haveBoat = false;
};

} // namespace water
