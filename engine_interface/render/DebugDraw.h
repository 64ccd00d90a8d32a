#pragma once
// The editor's debug drawing: lines in world space that the app overlays when started with
// --debug-draw. Recorded headless too (tests read them). A line lives for `duration` seconds
// of game time, or for the frame it was drawn in when the duration is 0.
#include <vector>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Math.h"

namespace eng {

struct DebugLine {
    Vector3 from{0.f}, to{0.f};
    Color color = Color::White();
    double until = 0.0; // game time after which it goes
};

class DebugDrawSystem : public EngineSystem {
public:
    void EndFrame() override;
    void BeforeSceneLoad() override { lines.clear(); }
    void Add(const DebugLine& line);

    std::vector<DebugLine> lines;
    static constexpr size_t kMaxLines = 1 << 16; // older lines give way beyond this
};

// Static view used by game code.
struct DebugDraw {
    static void Line(const Vector3& from, const Vector3& to, Color color = Color::White(),
                     float duration = 0.f);
    static void Ray(const Vector3& start, const Vector3& direction, Color color = Color::White(),
                    float duration = 0.f);
    static void WireSphere(const Vector3& center, float radius, Color color = Color::White(),
                           float duration = 0.f);
    static void WireCube(const Vector3& center, const Vector3& size, Color color = Color::White(),
                         float duration = 0.f);
};

} // namespace eng
