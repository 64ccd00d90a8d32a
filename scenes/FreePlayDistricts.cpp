// The districts round the old town (which lies within about 45 m of the plaza): a ring road
// for driving with the town's traffic on it, the streets run out to it, blocks of varied
// height, colour and shape to the north, east and west, a park with a pond to the north-west,
// and the harbour front to the south with its quay, piers, cranes, crates and boats. The
// seed picks where the extra parked cars stand, their colours, and the traffic.
#include <array>
#include <cmath>

#include "engine_interface/core/Random.h"
#include "engine_interface/physics/Physics.h"
#include "freeplay/LoopMover.h"
#include "scenes/FreePlayScene.h"

namespace scenes::freeplay_world {

using eng::Color;
using eng::GameObject;
using eng::PrimitiveType;
using eng::Vector3;

namespace {

// The ring road's corners (its centre line) and width, metres.
constexpr float kRingWest = -95.f, kRingEast = 95.f, kRingSouth = -62.f, kRingNorth = 95.f, kRingWidth = 10.f;

const Color kAsphalt(0.22f, 0.22f, 0.25f, 1.f), kLine(0.95f, 0.9f, 0.55f, 1.f);

void Road(eng::Scene& scene, const Vector3& from, const Vector3& to, float width) {
    const Vector3 mid = (from + to) * 0.5f;
    const float along = eng::Magnitude(to - from);
    const bool ew = std::abs(to.x - from.x) > std::abs(to.z - from.z);
    const Vector3 size = ew ? Vector3(along + width, 0.01f, width) : Vector3(width, 0.01f, along + width);
    Shape(scene, nullptr, "Road", PrimitiveType::Box, {mid.x, 0.012f, mid.z}, size, kAsphalt);
    // Dashes down the middle, every 8 m.
    const int dashes = static_cast<int>(along / 8.f);
    for (int i = 0; i <= dashes; ++i) {
        const Vector3 p =
            from + (to - from) * (static_cast<float>(i) / static_cast<float>(std::max(1, dashes)));
        Shape(scene, nullptr, "Lane", PrimitiveType::Box, {p.x, 0.022f, p.z},
              ew ? Vector3(2.f, 0.01f, 0.18f) : Vector3(0.18f, 0.01f, 2.f), kLine, true);
    }
}

void BuildRoads(eng::Scene& scene) {
    const Vector3 sw(kRingWest, 0.f, kRingSouth), se(kRingEast, 0.f, kRingSouth),
        ne(kRingEast, 0.f, kRingNorth), nw(kRingWest, 0.f, kRingNorth);
    Road(scene, sw, se, kRingWidth);
    Road(scene, se, ne, kRingWidth);
    Road(scene, ne, nw, kRingWidth);
    Road(scene, nw, sw, kRingWidth);
    // The old town's streets run out to the ring.
    Road(scene, {-45.f, 0.f, -10.f}, {kRingWest, 0.f, -10.f}, 8.f);
    Road(scene, {45.f, 0.f, -10.f}, {kRingEast, 0.f, -10.f}, 8.f);
    Road(scene, {-45.f, 0.f, 28.f}, {kRingWest, 0.f, 28.f}, 8.f);
    Road(scene, {45.f, 0.f, 28.f}, {kRingEast, 0.f, 28.f}, 8.f);
    Road(scene, {-26.f, 0.f, 32.f}, {-26.f, 0.f, kRingNorth}, 8.f);
    Road(scene, {24.f, 0.f, 32.f}, {24.f, 0.f, kRingNorth}, 8.f);
    Road(scene, {24.f, 0.f, -14.f}, {24.f, 0.f, kRingSouth}, 8.f);
    Road(scene, {-26.f, 0.f, -14.f}, {-26.f, 0.f, kRingSouth}, 8.f);
}

// Blocks of the outer districts: footprint centre, size and colour, some with a second, narrower
// storey on top or a round tower beside them.
struct Building {
    Vector3 at, size;
    Color color;
    int extra; // 0 none, 1 a stepped top, 2 a round tower
};

void BuildBuildings(eng::Scene& scene) {
    const std::array<Building, 22> buildings{{
        // North, between the old town and the ring.
        {{-8.f, 0.f, 62.f}, {18.f, 22.f, 14.f}, {0.62f, 0.66f, 0.74f, 1.f}, 1},
        {{12.f, 0.f, 64.f}, {14.f, 9.f, 16.f}, {0.82f, 0.62f, 0.46f, 1.f}, 0},
        {{42.f, 0.f, 60.f}, {16.f, 30.f, 16.f}, {0.42f, 0.48f, 0.6f, 1.f}, 2},
        {{64.f, 0.f, 62.f}, {14.f, 12.f, 20.f}, {0.76f, 0.78f, 0.66f, 1.f}, 1},
        {{-8.f, 0.f, 82.f}, {24.f, 7.f, 10.f}, {0.88f, 0.72f, 0.58f, 1.f}, 0},
        {{44.f, 0.f, 84.f}, {20.f, 14.f, 10.f}, {0.56f, 0.42f, 0.4f, 1.f}, 1},
        {{70.f, 0.f, 84.f}, {16.f, 6.f, 10.f}, {0.7f, 0.8f, 0.86f, 1.f}, 0},
        // East.
        {{66.f, 0.f, 42.f}, {18.f, 16.f, 14.f}, {0.9f, 0.86f, 0.72f, 1.f}, 0},
        {{62.f, 0.f, 10.f}, {14.f, 26.f, 14.f}, {0.36f, 0.4f, 0.46f, 1.f}, 2},
        {{80.f, 0.f, 10.f}, {10.f, 8.f, 22.f}, {0.8f, 0.52f, 0.36f, 1.f}, 0},
        {{66.f, 0.f, -28.f}, {20.f, 10.f, 18.f}, {0.6f, 0.7f, 0.62f, 1.f}, 1},
        {{80.f, 0.f, -46.f}, {10.f, 18.f, 10.f}, {0.78f, 0.64f, 0.7f, 1.f}, 0},
        // West.
        {{-64.f, 0.f, 8.f}, {16.f, 20.f, 16.f}, {0.7f, 0.58f, 0.5f, 1.f}, 1},
        {{-66.f, 0.f, -28.f}, {18.f, 8.f, 20.f}, {0.52f, 0.6f, 0.52f, 1.f}, 0},
        {{-82.f, 0.f, -44.f}, {10.f, 12.f, 12.f}, {0.86f, 0.8f, 0.62f, 1.f}, 2},
        {{-80.f, 0.f, 10.f}, {8.f, 5.f, 24.f}, {0.6f, 0.5f, 0.62f, 1.f}, 0},
        // South, by the harbour: warehouses.
        {{-44.f, 0.f, -44.f}, {22.f, 8.f, 14.f}, {0.5f, 0.32f, 0.28f, 1.f}, 0},
        {{-4.f, 0.f, -46.f}, {26.f, 9.f, 12.f}, {0.32f, 0.4f, 0.5f, 1.f}, 0},
        {{40.f, 0.f, -44.f}, {22.f, 8.f, 14.f}, {0.56f, 0.52f, 0.3f, 1.f}, 1},
        {{-56.f, 0.f, 46.f}, {12.f, 4.f, 8.f}, {0.78f, 0.74f, 0.6f, 1.f}, 0}, // the park's café
        {{0.f, 0.f, -36.f}, {12.f, 5.f, 6.f}, {0.74f, 0.6f, 0.52f, 1.f}, 1},
        {{60.f, 0.f, -60.f + 10.f}, {10.f, 4.f, 6.f}, {0.9f, 0.9f, 0.92f, 1.f}, 0}, // harbour office
    }};
    int i = 0;
    const Color window(0.75f, 0.85f, 0.95f, 1.f);
    for (const Building& b : buildings) {
        GameObject& o = Block(scene, "District" + std::to_string(i++), b.at, b.size, b.color);
        // A band of windows round every other storey (three local faces; the boxes are unit).
        for (float y = -0.3f; y < 0.45f; y += 0.25f) {
            Shape(scene, &o, "Windows", PrimitiveType::Box, {0.f, y, 0.f}, {1.01f, 0.06f, 0.9f}, window,
                  true);
            Shape(scene, &o, "Windows", PrimitiveType::Box, {0.f, y, 0.f}, {0.9f, 0.06f, 1.01f}, window,
                  true);
        }
        if (b.extra == 1)
            Block(scene, "Storey", b.at + Vector3(0.f, b.size.y, 0.f),
                  {b.size.x * 0.6f, b.size.y * 0.35f, b.size.z * 0.6f},
                  Color(b.color.r * 0.85f, b.color.g * 0.85f, b.color.b * 0.85f, 1.f));
        if (b.extra == 2) {
            GameObject& tower = Shape(scene, nullptr, "Tower", PrimitiveType::Cylinder,
                                      b.at + Vector3(b.size.x * 0.5f + 3.f, b.size.y * 0.7f, 0.f),
                                      {5.f, b.size.y * 0.7f, 5.f}, Color(0.85f, 0.85f, 0.88f, 1.f));
            tower.Add<eng::CapsuleCollider>(0.5f, 2.f);
        }
    }
}

void Tree(eng::Scene& scene, const Vector3& at, float height, Color leaves) {
    GameObject& trunk =
        Shape(scene, nullptr, "Tree", PrimitiveType::Cylinder, at + Vector3(0.f, height * 0.35f, 0.f),
              {0.4f, height * 0.35f, 0.4f}, Color(0.4f, 0.28f, 0.16f, 1.f));
    trunk.Add<eng::CapsuleCollider>(0.5f, 2.f);
    Shape(scene, &trunk, "Crown", PrimitiveType::Sphere, {0.f, 1.3f, 0.f},
          {4.f / 0.4f * 0.5f, 0.9f, 4.f / 0.4f * 0.5f}, leaves);
}

void BuildPark(eng::Scene& scene) {
    // North-west, inside the ring: a lawn, paths, a pond with a jetty, trees and benches.
    const Vector3 centre(-62.f, 0.f, 70.f);
    Shape(scene, nullptr, "Park", PrimitiveType::Box, centre + Vector3(0.f, 0.008f, 0.f), {44.f, 0.01f, 36.f},
          Color(0.3f, 0.62f, 0.28f, 1.f));
    Sign(scene, nullptr, "PARK", centre + Vector3(0.f, 4.f, -19.f), Color(0.6f, 1.f, 0.5f, 1.f), 0.8f);
    const Color path(0.78f, 0.72f, 0.58f, 1.f);
    Shape(scene, nullptr, "ParkPath", PrimitiveType::Box, centre + Vector3(0.f, 0.016f, 0.f),
          {44.f, 0.01f, 3.f}, path);
    Shape(scene, nullptr, "ParkPath", PrimitiveType::Box, centre + Vector3(0.f, 0.016f, 0.f),
          {3.f, 0.01f, 36.f}, path);
    Shape(scene, nullptr, "Pond", PrimitiveType::Cylinder, centre + Vector3(-11.f, 0.02f, 9.f),
          {14.f, 0.02f, 10.f}, Color(0.2f, 0.45f, 0.7f, 1.f));
    Block(scene, "PondEdge", centre + Vector3(-11.f, 0.f, 3.6f), {8.f, 0.5f, 0.4f},
          Color(0.5f, 0.5f, 0.48f, 1.f));
    const std::array<Color, 3> leaves{Color(0.2f, 0.5f, 0.22f, 1.f), Color(0.3f, 0.58f, 0.2f, 1.f),
                                      Color(0.16f, 0.42f, 0.26f, 1.f)};
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 0.52f;
        const Vector3 p =
            centre + Vector3(std::cos(a) * (14.f + (i % 3) * 2.f), 0.f, std::sin(a) * (11.f + (i % 2) * 3.f));
        if (std::abs(p.x - centre.x) < 2.5f || std::abs(p.z - centre.z) < 2.5f) continue; // off the paths
        Tree(scene, p, 4.f + static_cast<float>(i % 4), leaves[static_cast<size_t>(i % 3)]);
    }
    for (float x : {-6.f, 6.f})
        Block(scene, "Bench", centre + Vector3(x, 0.f, 2.6f), {2.f, 0.5f, 0.6f},
              Color(0.5f, 0.32f, 0.18f, 1.f));
}

void BuildHarbour(eng::Scene& scene) {
    // The quay from the ring road to the edge, a rail along the edge, the sea beyond.
    const float quayNorth = kRingSouth - kRingWidth / 2.f;
    Shape(scene, nullptr, "Quay", PrimitiveType::Box, {0.f, 0.006f, (quayNorth + kQuayEdge) / 2.f},
          {kTownSize, 0.01f, quayNorth - kQuayEdge}, Color(0.6f, 0.58f, 0.55f, 1.f));
    Shape(scene, nullptr, "Sea", PrimitiveType::Box, {0.f, -0.9f, kQuayEdge - 60.f},
          {kTownSize + 200.f, 0.2f, 120.f}, Color(0.12f, 0.35f, 0.55f, 1.f));
    GameObject& rail = Shape(scene, nullptr, "QuayRail", PrimitiveType::Box, {0.f, 0.5f, kQuayEdge + 0.3f},
                             {kTownSize, 1.f, 0.3f}, Color(0.85f, 0.75f, 0.2f, 1.f));
    rail.Add<eng::BoxCollider>();
    // The land's other edges: a wall so nobody drives off the world.
    for (const auto& [at, size] :
         {std::pair{Vector3(kTownSize / 2.f, 1.f, 20.f), Vector3(1.f, 2.f, 200.f)},
          std::pair{Vector3(-kTownSize / 2.f, 1.f, 20.f), Vector3(1.f, 2.f, 200.f)},
          std::pair{Vector3(0.f, 1.f, kTownSize / 2.f), Vector3(kTownSize, 2.f, 1.f)}})
        Shape(scene, nullptr, "TownWall", PrimitiveType::Box, at, size, Color(0.55f, 0.5f, 0.45f, 1.f))
            .Add<eng::BoxCollider>();
    Sign(scene, nullptr, "HARBOUR", {0.f, 6.f, kQuayEdge + 2.f}, Color(0.4f, 0.8f, 1.f, 1.f), 0.9f);
    // Piers out over the sea, with a boat at each.
    for (float x : {-60.f, -20.f, 30.f, 70.f}) {
        Shape(scene, nullptr, "Pier", PrimitiveType::Box, {x, -0.2f, kQuayEdge - 12.f}, {4.f, 0.3f, 24.f},
              Color(0.45f, 0.32f, 0.2f, 1.f));
        GameObject& boat =
            Shape(scene, nullptr, "Boat", PrimitiveType::Box, {x + 5.5f, -0.4f, kQuayEdge - 14.f},
                  {3.f, 1.4f, 9.f}, Color(0.9f, 0.9f, 0.92f, 1.f));
        Shape(scene, &boat, "Cabin", PrimitiveType::Box, {0.f, 0.7f, -0.1f}, {0.7f, 0.8f, 0.35f},
              Color(0.2f, 0.3f, 0.6f, 1.f));
    }
    // Cranes and crate stacks along the quay.
    const std::array<Color, 4> crates{Color(0.8f, 0.2f, 0.15f, 1.f), Color(0.15f, 0.45f, 0.75f, 1.f),
                                      Color(0.2f, 0.6f, 0.3f, 1.f), Color(0.9f, 0.65f, 0.1f, 1.f)};
    for (int i = 0; i < 6; ++i) {
        const float x = -80.f + 32.f * static_cast<float>(i);
        const int high = 1 + i % 3;
        for (int h = 0; h < high; ++h)
            Block(scene, "Crate", {x, 2.6f * static_cast<float>(h), kQuayEdge + 7.f}, {6.f, 2.6f, 2.6f},
                  crates[static_cast<size_t>((i + h) % 4)]);
    }
    for (float x : {-40.f, 50.f}) {
        Block(scene, "CraneLeg", {x, 0.f, kQuayEdge + 3.f}, {1.f, 18.f, 1.f}, Color(0.95f, 0.6f, 0.1f, 1.f));
        Shape(scene, nullptr, "CraneJib", PrimitiveType::Box, {x, 18.5f, kQuayEdge - 4.f}, {1.f, 1.f, 20.f},
              Color(0.95f, 0.6f, 0.1f, 1.f));
    }
}

// The ring road's traffic: a few cars going round it, how many and where by the seed.
void BuildTraffic(eng::Scene& scene) {
    const float lane = kRingWidth * 0.25f; // driving on the right of the centre line, clockwise
    const std::vector<Vector3> loop{{kRingWest + lane, 0.f, kRingSouth + lane},
                                    {kRingWest + lane, 0.f, kRingNorth - lane},
                                    {kRingEast - lane, 0.f, kRingNorth - lane},
                                    {kRingEast - lane, 0.f, kRingSouth + lane}};
    const std::array<Color, 5> paint{Color(0.2f, 0.3f, 0.75f, 1.f), Color(0.9f, 0.9f, 0.9f, 1.f),
                                     Color(0.15f, 0.15f, 0.17f, 1.f), Color(0.7f, 0.45f, 0.2f, 1.f),
                                     Color(0.55f, 0.1f, 0.45f, 1.f)};
    const int cars = 3 + eng::Random::Range(0, 3);
    for (int i = 0; i < cars; ++i) {
        const size_t side = static_cast<size_t>(eng::Random::Range(0, 4));
        const float t = eng::Random::Range(0.1f, 0.9f);
        const Vector3 at = loop[side] + (loop[(side + 1) % 4] - loop[side]) * t;
        const Vector3 dir = loop[(side + 1) % 4] - loop[side];
        GameObject& car = scene.Spawn("Traffic" + std::to_string(i))
                              .At(at)
                              .Rot({0.f, std::atan2(dir.x, dir.z) * 57.29578f, 0.f});
        car.Add<eng::Rigidbody>(eng::RigidbodyDef{.mass = 1200.f, .useGravity = false, .isKinematic = true});
        car.Child("Chassis", {0.f, 0.8f, 0.f}).Scale({1.8f, 1.2f, 4.2f}).Add<eng::BoxCollider>();
        const Color c = paint[static_cast<size_t>(eng::Random::Range(0, 5))];
        Shape(scene, &car, "Body", PrimitiveType::Box, {0.f, 0.6f, 0.f}, {1.8f, 0.6f, 4.2f}, c);
        Shape(scene, &car, "Cabin", PrimitiveType::Box, {0.f, 1.15f, -0.3f}, {1.6f, 0.55f, 2.1f}, c);
        for (float x : {-0.85f, 0.85f})
            for (float z : {-1.35f, 1.35f})
                Shape(scene, &car, "Wheel", PrimitiveType::Cylinder, {x, 0.36f, z}, {0.72f, 0.13f, 0.72f},
                      Color(0.08f, 0.08f, 0.08f, 1.f))
                    .LocalRot({0.f, 0.f, 90.f});
        auto& drive = car.Add<freeplay::LoopMover>();
        drive.loop = loop;
        drive.next = (side + 1) % 4;
        drive.speed = eng::Random::Range(8.f, 13.f);
    }
}

// Passers-by round the plaza and along the quay and the park's paths: plain figures on loops,
// how many and where on their loops by the seed. They hurry off when shots land near them.
void BuildPassersBy(eng::Scene& scene, FreePlayLayout& layout) {
    const std::array<std::vector<Vector3>, 3> loops{{
        {{-7.f, 0.f, 5.f}, {7.f, 0.f, 5.f}, {7.f, 0.f, 11.f}, {-7.f, 0.f, 11.f}}, // the plaza's north half
        {{-70.f, 0.f, kQuayEdge + 4.f}, {70.f, 0.f, kQuayEdge + 4.f}},            // along the quay
        {{-82.f, 0.f, 70.f}, {-42.f, 0.f, 70.f}},                                 // the park's path
    }};
    const std::array<Color, 5> shirts{Color(0.85f, 0.3f, 0.3f, 1.f), Color(0.3f, 0.5f, 0.85f, 1.f),
                                      Color(0.9f, 0.8f, 0.3f, 1.f), Color(0.4f, 0.7f, 0.4f, 1.f),
                                      Color(0.6f, 0.4f, 0.7f, 1.f)};
    const int count = 5 + eng::Random::Range(0, 4);
    for (int i = 0; i < count; ++i) {
        const std::vector<Vector3>& loop = loops[static_cast<size_t>(i % 3)];
        const size_t from = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(loop.size())));
        const size_t to = (from + 1) % loop.size();
        const Vector3 at = loop[from] + (loop[to] - loop[from]) * eng::Random::Range(0.1f, 0.9f);
        GameObject& p = scene.Spawn("PasserBy" + std::to_string(i)).At(at);
        p.tag = "PasserBy";
        p.Add<eng::Rigidbody>(eng::RigidbodyDef{.mass = 70.f, .useGravity = false, .isKinematic = true});
        p.Add<eng::CapsuleCollider>(0.3f, 1.75f, 1, Vector3(0.f, 0.88f, 0.f));
        const Color shirt = shirts[static_cast<size_t>(eng::Random::Range(0, 5))];
        Shape(scene, &p, "Legs", PrimitiveType::Box, {0.f, 0.45f, 0.f}, {0.34f, 0.9f, 0.22f},
              Color(0.2f, 0.22f, 0.3f, 1.f));
        Shape(scene, &p, "Body", PrimitiveType::Box, {0.f, 1.2f, 0.f}, {0.44f, 0.6f, 0.26f}, shirt);
        Shape(scene, &p, "Head", PrimitiveType::Sphere, {0.f, 1.65f, 0.f}, {0.24f, 0.27f, 0.25f},
              Color(0.85f, 0.68f, 0.55f, 1.f));
        auto& walk = p.Add<freeplay::LoopMover>();
        walk.loop = loop;
        walk.next = to;
        walk.speed = eng::Random::Range(1.1f, 1.6f);
        walk.lookAhead = 1.2f;
        walk.startOffset = 0.4f;
        walk.height = 1.f;
        walk.turnRate = 180.f;
        layout.passersBy.push_back(&p);
    }
}

} // namespace

void BuildDistricts(eng::Scene& scene, FreePlayLayout& layout) {
    BuildRoads(scene);
    BuildBuildings(scene);
    BuildPark(scene);
    BuildHarbour(scene);
    BuildTraffic(scene);
    BuildPassersBy(scene, layout);
}

} // namespace scenes::freeplay_world
