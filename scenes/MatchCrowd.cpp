// The crowd in the match's stands: rows of people (a body in a shirt colour, a head above it) on
// each stand's face towards the pitch. One mesh per stand, built once with the scene, so one draw
// each; drawing only (no collider, nothing that runs), so the match plays exactly as without them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine_interface/render/Mesh.h"
#include "engine_interface/render/Renderer.h"
#include "scenes/MatchScene.h"

namespace scenes::match {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float kSeat = 1.f;      // metres between neighbours along a row
constexpr float kRow = 1.5f;      // metres between rows up the face
constexpr float kFirstRow = 3.5f; // above the bank and the boards at the stand's foot
constexpr float kEmpty = 0.12f;   // share of empty seats

// Small, fixed, and apart from the game's random numbers: the crowd never changes a match.
struct Lcg {
    std::uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.f;
    }
};

const Color kShirts[] = {{0.85f, 0.12f, 0.1f},  {0.1f, 0.25f, 0.8f}, {0.95f, 0.85f, 0.15f},
                         {0.92f, 0.92f, 0.92f}, {0.1f, 0.55f, 0.2f}, {0.95f, 0.5f, 0.1f},
                         {0.4f, 0.7f, 0.95f},   {0.45f, 0.2f, 0.6f}, {0.12f, 0.12f, 0.14f},
                         {0.8f, 0.3f, 0.55f}};
const Color kSkin[] = {
    {0.96f, 0.8f, 0.65f}, {0.85f, 0.64f, 0.47f}, {0.6f, 0.42f, 0.28f}, {0.38f, 0.26f, 0.18f}};

} // namespace

std::shared_ptr<eng::Mesh> CrowdMesh(float length, float height, std::uint32_t seed) {
    std::vector<Vector3> vertices, normals;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    Lcg random{seed * 2654435761u + 1u};
    // A four-cornered shape facing +z: bottom left, bottom right, top left, top right.
    auto quad = [&](Vector2 bl, Vector2 br, Vector2 tl, Vector2 tr, Color c) {
        const auto b = static_cast<std::uint32_t>(vertices.size());
        for (Vector2 p : {bl, br, tl, tr}) {
            vertices.emplace_back(p.x, p.y, 0.f);
            normals.emplace_back(0.f, 0.f, 1.f);
            colors.push_back(c);
        }
        triangles.insert(triangles.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    };
    const int seats = static_cast<int>(length / kSeat);
    for (float y = kFirstRow; y + 1.f < height; y += kRow)
        for (int i = 0; i < seats; ++i) {
            if (random.Next() < kEmpty) {
                random.Next();
                continue;
            }
            const float x =
                -length / 2.f + kSeat * (static_cast<float>(i) + 0.5f) + (random.Next() - 0.5f) * 0.2f;
            const std::uint32_t pick = random.s >> 16;
            const Color shirt = kShirts[pick % std::size(kShirts)];
            const Color skin = kSkin[(pick / 16u) % std::size(kSkin)];
            const float up = y + (pick % 7u == 0u ? 0.25f : 0.f); // some stand up
            // Shoulders narrower than the hips' seat width; the head over the neck.
            quad({x - 0.3f, up}, {x + 0.3f, up}, {x - 0.24f, up + 0.62f}, {x + 0.24f, up + 0.62f}, shirt);
            quad({x - 0.12f, up + 0.66f}, {x + 0.12f, up + 0.66f}, {x - 0.13f, up + 0.95f},
                 {x + 0.13f, up + 0.95f}, skin);
        }
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

void AddCrowd(eng::GameObject& stand, const Vector3& faceBottom, float yawDegrees, float length, float height,
              std::uint32_t seed) {
    eng::GameObject& crowd = stand.Child("Crowd", faceBottom).LocalRot({0.f, yawDegrees, 0.f});
    auto& r = crowd.Add<eng::MeshRenderer>();
    r.mesh = CrowdMesh(length, height, seed);
    // One-sided: a camera behind a stand (beside a touch line or a goal) looks through it, as it
    // looks through the stand's own box, instead of at the backs of giant people over the pitch.
    r.material().doubleSided = false;
}

} // namespace scenes::match
