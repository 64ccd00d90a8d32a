#pragma once
// Small scenes for the water tests: a wave surface (flat, or a long steep swell that is a plane
// for all practical purposes near x = 0) and floating bodies on it with their float points.
#include <vector>

#include "engine_interface/core/Engine.h"
#include "engine_interface/physics/Physics.h"
#include "kits/WaveSurface.h"
#include "tests/support/SceneFixture.h"
#include "water/WaterFloat.h"

namespace water_test {

// A swell 400 m long and 20 m high standing still: near x = 0 the surface is the plane
// y = slope * x, with slope = 20 * 2 pi / 400.
inline constexpr float kSwellSlope = 20.f * 6.2831853f / 400.f;

enum class Surface { Flat, Swell };

inline kits::WaveSurface& AddSurface(eng::Scene& s, Surface kind, float level = 0.f) {
    auto& w = s.Spawn("Water").At({0.f, level, 0.f}).Add<kits::WaveSurface>();
    w.size = 8.f;
    w.resolution = 4;
    if (kind == Surface::Swell) w.trains = {{{1.f, 0.f}, 20.f, 400.f, 0.f, 0.f}};
    return w;
}

struct FloatDef {
    eng::Vector3 at{0.f};
    eng::Vector3 euler{0.f};
    float mass = 3.f;
    bool attach = false;
    bool affect = true;
    int points = 4;      // 1, 2 or 4 float points round the centre, 0.5 m out, at its height
    float airDrag = 0.f; // none by default, so one step's change of velocity is the force alone
    float waterDrag = 0.f;
};

inline water::WaterFloat& AddFloater(eng::Scene& s, const FloatDef& def) {
    auto& o = s.Spawn("Floater").At(def.at).Rot(def.euler);
    o.Add<eng::BoxCollider>(eng::Vector3(0.6f));
    o.Add<eng::Rigidbody>(eng::RigidbodyDef{.mass = def.mass, .angularDrag = 0.f});
    auto& f = o.Add<water::WaterFloat>();
    f.AttachToSurface = def.attach;
    f.AffectDirection = def.affect;
    f.AirDrag = def.airDrag;
    f.WaterDrag = def.waterDrag;
    const std::vector<eng::Vector3> spots{
        {-0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}, {0.5f, 0.f, -0.5f}, {-0.5f, 0.f, 0.5f}};
    const std::vector<eng::Vector3> one{{0.f, 0.f, 0.f}};
    const auto& use = def.points == 1 ? one : spots;
    for (int i = 0; i < (def.points == 1 ? 1 : def.points); ++i)
        f.FloatPoints.emplace_back(o.Child("Point", use[static_cast<size_t>(i)]));
    return f;
}

} // namespace water_test
