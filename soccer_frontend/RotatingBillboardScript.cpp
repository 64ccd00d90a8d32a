#include "soccer_frontend/RotatingBillboardScript.h"

#include <cmath>

#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/render/Renderer.h"
#include "soccer_frontend/AnimationCycler.h"

namespace soccer_frontend {

std::string Describe(OperationDirection direction) {
    switch (direction) {
    case OperationDirection::AllAtOnce:
        return "All at once";
    case OperationDirection::LeftToRight:
        return "Left to right";
    case OperationDirection::RightToLeft:
        return "Right to left";
    case OperationDirection::InsideOut:
        return "Inside out";
    case OperationDirection::OutsideIn:
        return "Outside in";
    }
    return "Unknown";
}

// Each inner list holds the parts that start together, and the outer order is the order in time. A
// part can be listed twice, which does no harm within a group because the caller only raises a
// flag.
std::vector<std::vector<int>> StartGroups(OperationDirection direction, int n) {
    std::vector<std::vector<int>> groups;
    if (n <= 0) return groups;
    switch (direction) {
    case OperationDirection::LeftToRight:
        for (int i = 0; i < n; ++i)
            groups.push_back({i});
        break;
    case OperationDirection::RightToLeft:
        for (int i = n - 1; i >= 0; --i)
            groups.push_back({i});
        break;
    case OperationDirection::InsideOut: {
        // The middle part (odd count) or the two middle parts (even count) first, then outwards.
        const float h = n * 0.5f;
        // Half the count falls inside the middle part when odd and on the border between two when
        // even, hence the extra half. Five parts give {2,2}, {3,1}, {4,0}; four begin with {2,1},
        // then {3,0}.
        const float o = n % 2 == 0 ? 0.5f : 0.f;
        for (int k = 0; k <= n / 2; ++k) {
            std::vector<int> g;
            const int up = static_cast<int>(h + o + k);
            const int down = static_cast<int>(h - o - k);
            if (up < n) g.push_back(up);
            if (down >= 0) g.push_back(down);
            groups.push_back(std::move(g));
        }
        break;
    }
    case OperationDirection::OutsideIn:
        // Pairs close in from both ends: five parts give {4,0}, {3,1}, {2,2}.
        for (int k = 0; k <= n / 2; ++k)
            groups.push_back({n - 1 - k, k});
        break;
    case OperationDirection::AllAtOnce:
    default: {
        std::vector<int> all;
        for (int i = 0; i < n; ++i)
            all.push_back(i);
        groups.push_back(std::move(all));
        break;
    }
    }
    return groups;
}

void RotatingBillboardScript::Start() {
    if (AdvertisementParts.empty()) return;
    turned.assign(AdvertisementParts.size(), 0.f);
    turn.assign(AdvertisementParts.size(), false);
    m_startYaw.clear();
    for (const auto& part : AdvertisementParts)
        m_startYaw.push_back(part ? part->transform().localEulerAngles().y : 0.f);
    StartCoroutine(TurnCycle());
}

eng::Routine RotatingBillboardScript::TurnCycle() {
    m_cycleRunning = true;
    co_await eng::WaitSeconds{WaitBeforeTurnTime};
    // Angles are cleared after the wait and before any flag is raised, so every part measures its
    // new turn from zero.
    for (float& t : turned)
        t = 0.f;
    const int n = static_cast<int>(AdvertisementParts.size());
    const auto groups = StartGroups(OperationDirection, n);
    // The member hides the enumeration of the same name here, hence the namespace. An unknown
    // direction starts everything in one group, so it gets no pauses either.
    const bool staggered = OperationDirection != soccer_frontend::OperationDirection::AllAtOnce &&
                           Describe(OperationDirection) != "Unknown";
    partIndex = 0;
    m_turnActive = true;
    for (const auto& group : groups) {
        for (int i : group)
            if (i >= 0 && i < n) turn[static_cast<std::size_t>(i)] = true;
        ++partIndex;
        // The pause also follows the last group: three parts started left to right with 0.2
        // seconds between them keep the cycle running for 0.6 seconds.
        if (staggered) co_await eng::WaitSeconds{WaitTimeBetweenParts};
    }
    m_cycleRunning = false;
}

void RotatingBillboardScript::Update() {
    ApplyAdvertisements();
    if (turn.empty()) return;
    const float step = Turnspeed * eng::Time::deltaTime();
    bool anyTurning = false;
    for (std::size_t i = 0; i < turn.size() && i < AdvertisementParts.size(); ++i) {
        if (!turn[i]) continue;
        eng::GameObject* part = AdvertisementParts[i].Get();
        if (!part) {
            turn[i] = false;
            continue;
        }
        eng::Transform& t = part->transform();
        t.Rotate(eng::Vector3(0.f, 1.f, 0.f), step, eng::Space::Self);
        turned[i] += step;
        if (turned[i] > kFaceDegrees) {
            // Rest exactly on a face: the nearest multiple of 120 degrees from the part's own
            // start angle (a frame carries it less than half a face past the one it reached).
            eng::Vector3 e = t.localEulerAngles();
            const float start = i < m_startYaw.size() ? m_startYaw[i] : 0.f;
            float from = std::fmod(e.y - start, 360.f);
            if (from < 0.f) from += 360.f;
            e.y = start + kFaceDegrees * std::round(from / kFaceDegrees);
            t.SetLocalEulerAngles(e);
            turn[i] = false;
        } else {
            anyTurning = true;
        }
    }
    // The turn is over when every part has started and the last one came to rest (a quick board
    // may finish its first parts before the last one starts).
    if (m_turnActive && !anyTurning && !m_cycleRunning) {
        m_turnActive = false;
        AnimationEnded();
        StartCoroutine(TurnCycle());
    }
}

void RotatingBillboardScript::AnimationEnded() {
    ++m_turns;
    if (auto* cycler = GetComponent<AnimationCycler>()) cycler->AnimationEnded();
}

void RotatingBillboardScript::ApplyAdvertisements() {
    // The order is that of the material slots: slot 0 takes the second picture, slot 1 the first
    // and slot 2 the third.
    const std::string* pictures[3] = {&Advertisement2, &Advertisement1, &Advertisement3};
    for (int slot = 0; slot < 3; ++slot) {
        const std::string& picture = *pictures[slot];
        // An empty name keeps the texture already there, and a picture is written only when it
        // differs from the last one applied, since this runs every frame.
        if (picture.empty() || picture == m_applied[slot]) continue;
        for (auto& part : AdvertisementParts) {
            if (!part) continue;
            auto* r = part->GetComponent<eng::MeshRenderer>();
            if (!r || static_cast<int>(r->materials.size()) <= slot) continue;
            r->materials[static_cast<std::size_t>(slot)].mainTexture = picture;
        }
        m_applied[slot] = picture;
    }
}

} // namespace soccer_frontend
