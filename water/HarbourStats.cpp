/*
 * Gathers figures about the boat and the floating bodies frame by frame and writes them into the
 * engine's report at the end. Start fixes the list of bodies and the boat's first position, and
 * LateUpdate then adds to the running totals and extremes that WriteReport formats.
 */
#include "water/HarbourStats.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"

namespace water {

void HarbourStats::Start() {
    for (WaterFloat* f : eng::FindObjectsOfType<WaterFloat>())
        m_floats.emplace_back(f);
    floatingBodies = static_cast<int>(m_floats.size());
    if (boat) {
        m_lastBoat = boat->transform().position();
        m_haveBoat = true;
    }
}

void HarbourStats::LateUpdate() {
    if (boat) {
        const eng::Vector3 p = boat->transform().position();
        if (m_haveBoat && eng::IsFinite(p)) {
            const float dx = p.x - m_lastBoat.x, dz = p.z - m_lastBoat.z;
            boatDistance += std::sqrt(dx * dx + dz * dz);
        }
        m_lastBoat = p;
        m_haveBoat = true;
    }
    // Settling holds back only the depths and heights; the distance and the check for finite
    // values run from the first frame.
    const bool settled = eng::Time::time() >= settleSeconds;
    bool bad = false;
    for (const eng::Ref<WaterFloat>& f : m_floats) {
        if (!f) continue;
        const eng::Vector3 c = f->Center();
        const bool finite = eng::IsFinite(c) && (!f->Body || eng::IsFinite(f->Body->velocity()));
        if (!finite) {
            bad = true;
            continue;
        }
        if (!settled) continue;
        // A centre at 0.4 over a line at 1.0 gives above = -0.6, a depth of 0.6. Both extremes
        // start at 0, so neither goes negative.
        const float above = c.y - f->WaterLine;
        if (-above > maxDepth) maxDepth = -above;
        if (above > maxHeight) maxHeight = above;
    }
    // Counts the frame once, however many bodies were bad in it.
    if (bad) ++nonFiniteFrames;
}

void HarbourStats::WriteReport() const {
    auto& r = eng::Engine::Current().report();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", boatDistance);
    r["boat_distance"] = buf;
    r["floating_bodies"] = std::to_string(floatingBodies);
    std::snprintf(buf, sizeof buf, "%.3f", maxDepth);
    r["max_depth"] = buf;
    std::snprintf(buf, sizeof buf, "%.3f", maxHeight);
    r["max_height"] = buf;
    r["nonfinite_frames"] = std::to_string(nonFiniteFrames);
}

} // namespace water
