// The circuit of "Race": control points, the road surface along the Catmull-Rom spline, kerbs,
// grass run-off, barriers and the start/finish line.
#include <cmath>

#include "engine_interface/physics/Physics.h"
#include "engine_interface/render/Renderer.h"
#include "scenes/RaceScene.h"

namespace scenes::race {

using namespace eng;

// The loop is closed: the last point joins the first. Points 0 to 3 form a straight along +z, and
// BuildPlayer places the car from point 1 facing +z, so moving these points also moves the grid
// and the start line.
const std::vector<Vector3>& ControlPoints() {
    static const std::vector<Vector3> points = {
        {0, 0, -120},   {0, 0, -40},    {0, 0, 40},    {0, 0, 120},   {20, 0, 178},  {75, 0, 200},
        {130, 0, 178},  {155, 0, 120},  {148, 0, 62},  {118, 0, 22},  {122, 0, -30}, {152, 0, -78},
        {152, 0, -135}, {125, 0, -185}, {70, 0, -205}, {22, 0, -178},
    };
    return points;
}

Vector3 GridSlot(int i) {
    const Vector3 line = ControlPoints()[1]; // the straight runs along +z through it
    return line +
           Vector3(i % 2 ? 3.f : -3.f, 0.3f, -7.f - 9.f * static_cast<float>(i / 2) - (i % 2 ? 4.f : 0.f));
}

namespace {

// Dense samples of the closed spline through the control points, with unit side directions.
struct Samples {
    std::vector<Vector3> at, side;
};

// Segment seg runs from control point seg + 1 to seg + 2, with its outer neighbours shaping the
// curve, so sample 0 lies on control point 1. The end of a segment is left to the next one, which
// avoids duplicates: 16 points at 24 per segment give 384 samples.
Samples Sample(int perSegment) {
    const auto& c = ControlPoints();
    const int n = static_cast<int>(c.size());
    Samples s;
    for (int seg = 0; seg < n; ++seg)
        for (int k = 0; k < perSegment; ++k)
            s.at.push_back(driving::TrackBuilder::CatmullRom(
                c[seg % n], c[(seg + 1) % n], c[(seg + 2) % n], c[(seg + 3) % n],
                static_cast<float>(k) / static_cast<float>(perSegment)));
    const size_t m = s.at.size();
    for (size_t i = 0; i < m; ++i) {
        // The direction at a sample is taken from its two neighbours, wrapping at the seam. Adding
        // m before subtracting 1 keeps the unsigned index from underflowing at i = 0.
        Vector3 tangent = Normalized(s.at[(i + 1) % m] - s.at[(i + m - 1) % m]);
        // For a tangent of (0, 0, 1) this gives (1, 0, 0), the right-hand side of the driving
        // direction.
        s.side.push_back(Normalized(Cross(vec::up, tangent)));
    }
    return s;
}

// A strip between two offsets from the centre line (metres, right positive), at a height.
void Strip(Mesh& mesh, const Samples& s, float from, float to, float y, int every, int phase) {
    std::vector<Vector3> v;
    std::vector<Vector3> nrm;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> tri;
    const size_t m = s.at.size();
    for (size_t i = 0; i < m; ++i) {
        // With every = 2, phase 0 keeps quads 0, 1, 4, 5 and phase 1 keeps 2, 3, 6, 7, so two
        // calls fill each other's gaps. With every = 1 nothing is skipped.
        if (every > 1 && static_cast<int>(i / static_cast<size_t>(every)) % 2 != phase) continue;
        size_t j = (i + 1) % m;
        // Each quad owns its four vertices, so a skipped stretch leaves a clean gap and the
        // texture coordinates restart on every quad.
        auto base = static_cast<std::uint32_t>(v.size());
        v.push_back(s.at[i] + s.side[i] * from + Vector3(0, y, 0));
        v.push_back(s.at[i] + s.side[i] * to + Vector3(0, y, 0));
        v.push_back(s.at[j] + s.side[j] * from + Vector3(0, y, 0));
        v.push_back(s.at[j] + s.side[j] * to + Vector3(0, y, 0));
        for (int q = 0; q < 4; ++q)
            nrm.push_back(vec::up);
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        // Both windings, so the strip shows whichever way the side vector points.
        tri.insert(tri.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
        tri.insert(tri.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
    mesh.SetVertices(std::move(v));
    mesh.SetNormals(std::move(nrm));
    mesh.SetUVs(std::move(uv));
    mesh.SetTriangles(std::move(tri));
    mesh.RecalculateBounds();
}

void StripObject(Scene& s, const std::string& name, const Samples& samples, float from, float to, float y,
                 Color color, int every = 1, int phase = 0) {
    auto& o = s.Spawn(name);
    auto& r = o.Add<MeshRenderer>();
    r.material().color = color;
    r.shadowCastingMode = ShadowCastingMode::Off;
    Strip(*r.NewDynamicMesh(), samples, from, to, y, every, phase);
}

} // namespace

void BuildTrack(Scene& s, RaceLayout& layout) {
    // Grass run-off everywhere, the road drawn on it.
    auto& ground = s.Spawn("Ground").At({75.f, -0.5f, 0.f}).Scale({700.f, 1.f, 800.f});
    ground.Add<BoxCollider>();
    ground.Add<MeshRenderer>(PrimitiveType::Box, Color(0.32f, 0.58f, 0.26f)).Texture("Grass");

    const auto& c = ControlPoints();
    auto& track = s.Spawn("Track");
    for (size_t i = 0; i < c.size(); ++i) {
        auto& p = track.Child("Point" + std::to_string(i), c[i]);
        p.transform().LookAt(c[(i + 1) % c.size()]); // each faces the next
    }
    layout.track = &track.Add<driving::TrackBuilder>();
    layout.track->divisions = kSplineDivisions;

    const Samples fine = Sample(24);
    StripObject(s, "Road", fine, -kRoadHalfWidth, kRoadHalfWidth, 0.01f, Color(0.22f, 0.22f, 0.24f));
    for (float side : {-1.f, 1.f}) {
        float inner = side * kRoadHalfWidth, outer = side * (kRoadHalfWidth + kKerbWidth);
        StripObject(s, side < 0 ? "KerbLeftRed" : "KerbRightRed", fine, inner, outer, 0.015f,
                    Color(0.85f, 0.1f, 0.1f), 2, 0);
        StripObject(s, side < 0 ? "KerbLeftWhite" : "KerbRightWhite", fine, inner, outer, 0.015f,
                    Color(0.95f, 0.95f, 0.95f), 2, 1);
    }

    // Barriers: low walls beyond the run-off, one block per coarse sample on each side.
    const Samples coarse = Sample(6);
    const size_t m = coarse.at.size();
    for (size_t i = 0; i < m; ++i) {
        size_t j = (i + 1) % m;
        for (float side : {-1.f, 1.f}) {
            Vector3 a = coarse.at[i] + coarse.side[i] * (side * kBarrierOffset);
            Vector3 b = coarse.at[j] + coarse.side[j] * (side * kBarrierOffset);
            Vector3 mid = (a + b) * 0.5f + Vector3(0.f, kBarrierHeight * 0.5f, 0.f);
            float len = Distance(a, b) + 0.4f;
            auto& w = s.Spawn("Barrier").At(mid).Scale({0.6f, kBarrierHeight, len});
            w.transform().SetRotation(LookRotation(Normalized(b - a)));
            w.Add<BoxCollider>();
            w.Add<MeshRenderer>(PrimitiveType::Box,
                                (i / 2) % 2 ? Color(0.9f, 0.9f, 0.9f) : Color(0.2f, 0.3f, 0.8f));
        }
    }

    // The start/finish line lies across spline point 0 (control point 1).
    const Vector3 line = c[1];
    const Vector3 dir = Normalized(c[2] - c[0]);
    auto& finish =
        s.Spawn("StartFinish").At(line + Vector3(0.f, 0.02f, 0.f)).Scale({2.f * kRoadHalfWidth, 0.01f, 1.2f});
    finish.transform().SetRotation(LookRotation(dir));
    finish.Add<MeshRenderer>(PrimitiveType::Box, Color::White()).Texture("Checker");
    // High enough that the chase camera (higher on an upright screen) passes well under it
    // instead of having the beam fill the top of the screen.
    constexpr float kGantryHeight = 8.5f;
    auto& gantry = s.Spawn("Gantry")
                       .At(line + Vector3(0.f, kGantryHeight, 0.f))
                       .Scale({2.f * kRoadHalfWidth + 4.f, 0.8f, 0.8f});
    gantry.transform().SetRotation(LookRotation(dir));
    gantry.Add<MeshRenderer>(PrimitiveType::Box, Color(0.15f, 0.15f, 0.15f));
    for (float side : {-1.f, 1.f}) {
        Vector3 right = Normalized(Cross(vec::up, dir));
        auto& post =
            s.Spawn("GantryPost")
                .At(line + right * (side * (kRoadHalfWidth + 2.f)) + Vector3(0, kGantryHeight * 0.5f, 0))
                .Scale({0.5f, kGantryHeight, 0.5f});
        post.Add<MeshRenderer>(PrimitiveType::Box, Color(0.15f, 0.15f, 0.15f));
    }
}

} // namespace scenes::race
