#include "water/HarbourCourse.h"

#include <cmath>
#include <cstdio>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Rigidbody.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Renderer.h"

namespace water {

std::string HarbourCourse::Clock(float seconds) {
    const int tenths = static_cast<int>(std::lround(std::max(0.f, seconds) * 10.f));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return buf;
}

void HarbourCourse::Start() {
    const float stored = eng::PlayerPrefs::GetFloat(kBestKey, 0.f);
    if (std::isfinite(stored) && stored > 0.f && stored <= kLongest) {
        best = stored;
    } else if (stored != 0.f) {
        eng::Log(std::string(kBestKey) + " out of range: no best time");
        best = 0.f;
    }
    Refresh();
    PointArrow();
}

eng::Vector3 HarbourCourse::ToNextGate() const {
    if (!boat || gates.empty()) return eng::Vector3(0.f);
    eng::Vector3 d = gates[static_cast<size_t>(nextGate)] - boat->transform().position();
    d.y = 0.f;
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    return len > 1e-3f ? d / len : eng::Vector3(0.f);
}

void HarbourCourse::PointArrow() {
    if (!arrow || !boat) return;
    arrow->transform().SetPosition(boat->transform().position() + eng::Vector3(0.f, arrowHeight, 0.f));
    const eng::Vector3 d = ToNextGate();
    if (d.x != 0.f || d.z != 0.f) arrow->transform().SetRotation(eng::LookRotation(d));
}

void HarbourCourse::Update() {
    if (!boat || gates.empty()) return;
    PointArrow();
    if (running) {
        lapSeconds += eng::Time::deltaTime();
        Refresh(); // the clock counts up all the way round, not only at the gates
    }
    const eng::Vector3 p = boat->transform().position();
    const eng::Vector3 g = gates[static_cast<size_t>(nextGate)];
    const float dx = p.x - g.x, dz = p.z - g.z;
    if (dx * dx + dz * dz > gateRadius * gateRadius) return;
    if (nextGate == 0) {
        if (running) {
            ++laps;
            if (best <= 0.f || lapSeconds < best) {
                best = lapSeconds;
                eng::PlayerPrefs::SetFloat(kBestKey, best);
                eng::PlayerPrefs::Save();
            }
        }
        running = true;
        lapSeconds = 0.f;
    }
    nextGate = (nextGate + 1) % static_cast<int>(gates.size());
    Refresh();
    PointArrow();
}

void HarbourCourse::Refresh() {
    for (size_t i = 0; i < posts.size(); ++i) {
        if (!posts[i]) continue;
        const bool next = static_cast<int>(i / 2) == nextGate;
        if (auto* r = posts[i]->GetComponent<eng::MeshRenderer>())
            r->material().color = next ? eng::Color(1.f, 0.85f, 0.1f) : eng::Color(0.55f, 0.55f, 0.6f);
    }
    if (!label) return;
    // The gate to make for next, or the finish (the start gate) once all the others are passed.
    std::string text = running && nextGate == 0
                           ? std::string("TO THE FINISH")
                           : "NEXT GATE " + std::to_string(nextGate + 1) + "/" + std::to_string(gates.size());
    text += running ? "   " + Clock(lapSeconds) : std::string("   FOLLOW THE ARROW TO THE START GATE");
    if (best > 0.f) text += "   BEST " + Clock(best);
    label->text = text;
}

void HarbourCourse::OnApplicationQuit() {
    auto& r = eng::Engine::Current().report();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", best);
    r["course_best"] = best > 0.f ? std::string(buf) : std::string("null");
    r["course_laps"] = std::to_string(laps);
}

void HarbourFenders::FixedUpdate() {
    auto* rb = GetComponent<eng::Rigidbody>();
    if (!rb) return;
    const eng::Vector3 p = transform().position();
    eng::Vector3 f(0.f);
    auto side = [&](float gap, float dirX, float dirZ) {
        if (gap >= reach) return;
        const float share = 1.f - std::max(0.f, gap) / reach;
        f += eng::Vector3(dirX, 0.f, dirZ) * (push * share);
    };
    side(halfWidth - p.x, -1.f, 0.f);
    side(halfWidth + p.x, 1.f, 0.f);
    side(halfLength - p.z, 0.f, -1.f);
    side(halfLength + p.z, 0.f, 1.f);
    if (f.x != 0.f || f.z != 0.f) rb->AddForce(f);
}

} // namespace water
