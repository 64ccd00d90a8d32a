/*
 * Looks up formation places and slides units to them over several frames. FormationGlide moves a
 * whole side, SpotGlide only the first unit of its list. Both switch the solid colliders off,
 * blend from the starting position while holding the velocity at zero, and switch the colliders on
 * again at the end. Places are stored for the side at negative x; FormationGlide's direction
 * mirrors them.
 */
#include "kits/FlickFormations.h"

#include <array>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Physics.h"

namespace kits {

int FlickFormations::formationCount = 5;
float FlickFormations::fixedDepth = -0.5f;
float FlickFormations::fixedYOffset = -0.75f;

namespace {

// x and y before the fixed y offset; unit 0 keeps goal.
constexpr std::array<std::array<eng::Vector2, 5>, 5> kPlaces{{
    {{{-15.f, 0.f}, {-10.f, 5.f}, {-10.f, -5.f}, {-4.5f, 2.f}, {-4.5f, -2.f}}},
    {{{-14.f, 0.f}, {-9.5f, 0.f}, {-7.f, 3.5f}, {-7.f, -3.5f}, {-3.f, 0.f}}},
    {{{-15.f, 0.f}, {-11.f, 3.5f}, {-11.f, -3.5f}, {-6.f, 0.f}, {-3.f, 0.f}}},
    {{{-14.f, 0.f}, {-11.f, 5.5f}, {-11.f, 2.f}, {-11.f, -2.f}, {-11.f, -5.5f}}},
    {{{-15.f, 0.f}, {-12.5f, 2.5f}, {-9.f, 4.5f}, {-5.f, 5.5f}, {-1.5f, 5.5f}}},
}};

// Same order as kPlaces; the leading 1 is the goalkeeper, so each name adds up to five.
constexpr std::array<const char*, 5> kNames{"1-2-2", "1-3-1", "1-2-1-1", "1-4-0", "1-1-1-1-1"};

float Smooth(float t) {
    const float s = eng::Clamp01(t);
    // Eases in and out: 0.25 gives about 0.156, 0.5 gives 0.5. The clamp makes a t past 1 land
    // exactly on the target.
    return 3.f * s * s - 2.f * s * s * s;
}

void Stop(eng::GameObject& unit) {
    if (auto* rb = unit.GetComponent<eng::Rigidbody>()) {
        rb->SetVelocity(eng::vec::zero);
        rb->SetAngularVelocity(eng::vec::zero);
    }
}

} // namespace

eng::Vector3 FlickFormations::Position(int formation, int unit) {
    if (formation < 0 || formation >= 5 || unit < 0 || unit >= 5) return {0.f, 0.f, fixedDepth};
    const eng::Vector2 p = kPlaces[static_cast<size_t>(formation)][static_cast<size_t>(unit)];
    // Formation 0, unit 1 is stored as (-10, 5) and comes out at (-10, 4.25).
    return {p.x, p.y + fixedYOffset, fixedDepth};
}

std::string FlickFormations::Name(int formation) {
    if (formation < 1 || formation > 4) return kNames[0];
    return kNames[static_cast<size_t>(formation)];
}

bool FlickFormations::IsFree(int formation) {
    return formation == 0;
}

void SetCollidable(eng::GameObject& unit, bool on) {
    for (eng::Collider* c : unit.GetComponentsInChildren<eng::Collider>(true))
        if (!c->isTrigger()) c->SetEnabled(on);
}

eng::Routine FormationGlide(std::vector<eng::Ref<eng::GameObject>> units, float speed, int formation,
                            int direction, std::function<void()> onDone) {
    std::vector<eng::Vector3> start;
    start.reserve(units.size());
    for (auto& u : units) {
        // A unit that is gone still gets an entry, so start[i] keeps matching units[i].
        start.push_back(u ? u->transform().position() : eng::vec::zero);
        if (!u) continue;
        SetCollidable(*u, false);
        Stop(*u);
    }
    float t = 0.f;
    for (;;) {
        // The speed is glides per second: 2 takes about half a second.
        t += eng::Time::deltaTime() * speed;
        const float s = Smooth(t);
        for (size_t i = 0; i < units.size(); ++i) {
            // Checked again each frame, since a unit can disappear while the routine waits.
            if (!units[i]) continue;
            const eng::Vector3 p = FlickFormations::Position(formation, static_cast<int>(i));
            // Only x is mirrored: with direction -1, a place at x = -10 becomes 10 and y is
            // unchanged.
            units[i]->transform().SetPosition(
                {p.x * static_cast<float>(direction) * s + start[i].x * (1.f - s),
                 p.y * s + start[i].y * (1.f - s), FlickFormations::fixedDepth});
            // A unit still sliding when the glide began would drift off its place afterwards.
            Stop(*units[i]);
        }
        co_await eng::NextFrame{};
        // Tested after the wait, so units spend a frame on their final places before their
        // colliders return.
        if (t >= 1.f) break;
    }
    for (auto& u : units)
        if (u) SetCollidable(*u, true);
    // Runs last, when the remaining units are collidable again.
    if (onDone) onDone();
}

eng::Routine SpotGlide(std::vector<eng::Ref<eng::GameObject>> units, float speed, eng::Vector3 pos) {
    if (units.empty() || !units.front()) co_return;
    eng::Ref<eng::GameObject> unit = units.front();
    Stop(*unit);
    eng::Log(unit->name + " position is fixed.");
    const eng::Vector3 start = unit->transform().position();
    SetCollidable(*unit, false);
    float t = 0.f;
    for (;;) {
        t += eng::Time::deltaTime() * speed;
        const float s = Smooth(t);
        if (!unit) co_return;
        // Depth stays at the unit's own start.z; pos.z is not used.
        unit->transform().SetPosition(
            {pos.x * s + start.x * (1.f - s), pos.y * s + start.y * (1.f - s), start.z});
        Stop(*unit);
        co_await eng::NextFrame{};
        if (t >= 1.f) break;
    }
    if (unit) SetCollidable(*unit, true);
}

} // namespace kits
