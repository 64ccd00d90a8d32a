/*
 * Turns debug shapes into line segments and keeps them in a system of the current engine until
 * their time is up. Spheres and cubes are built from Line(), which stamps each segment with an end
 * time in game time. EndFrame() has to run after the frame's lines are drawn, since it removes the
 * expired ones.
 */
#include "engine_interface/render/DebugDraw.h"

#include <algorithm>
#include <cmath>

namespace eng {

void DebugDrawSystem::Add(const DebugLine& line) {
    // Drops the oldest quarter in one go, so a full list does not shift its contents on each
    // further line.
    if (lines.size() >= kMaxLines)
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(kMaxLines / 4));
    lines.push_back(line);
}

void DebugDrawSystem::EndFrame() {
    if (!Engine::HasCurrent()) return;
    double now = Engine::Current().time().gameTime;
    // With <=, a line whose end time equals the current time goes too, which is the case for
    // duration 0.
    std::erase_if(lines, [now](const DebugLine& l) { return l.until <= now; });
}

void DebugDraw::Line(const Vector3& from, const Vector3& to, Color color, float duration) {
    if (!Engine::HasCurrent()) return;
    Engine& e = Engine::Current();
    // A line without duration is drawn this frame and removed at its end.
    e.GetOrAddSystem<DebugDrawSystem>().Add({from, to, color, e.time().gameTime + std::max(0.f, duration)});
}

void DebugDraw::Ray(const Vector3& start, const Vector3& direction, Color color, float duration) {
    Line(start, start + direction, color, duration);
}

void DebugDraw::WireSphere(const Vector3& c, float r, Color color, float duration) {
    const int n = 16;
    // Three circles of 16 chords, one around each axis. For axis 0 the points lie in the y-z
    // plane.
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i < n; ++i) {
            float a0 = 6.2831853f * static_cast<float>(i) / n,
                  a1 = 6.2831853f * static_cast<float>(i + 1) / n;
            auto at = [&](float a) {
                Vector3 p(0.f);
                p[(axis + 1) % 3] = std::cos(a) * r;
                p[(axis + 2) % 3] = std::sin(a) * r;
                return c + p;
            };
            Line(at(a0), at(a1), color, duration);
        }
}

void DebugDraw::WireCube(const Vector3& c, const Vector3& size, Color color, float duration) {
    Vector3 h = size * 0.5f;
    auto corner = [&](int i) {
        return c + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    };
    // Corners joined by an edge differ in one bit. Drawing from the corner where that bit is clear
    // gives each of the 12 edges once: corner 0 starts three, corner 7 none.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) Line(corner(i), corner(i | bit), color, duration);
}

} // namespace eng
