#include "soccer_frontend/RotatingBillboardScript.h"

#include <cmath>

#include "engine_interface/core/Math.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/render/Renderer.h"

namespace soccer_frontend {

namespace {
constexpr float kFace = 120.f; // degrees from one face of a prism to the next
} // namespace

const char* OperationDirectionDescription(OperationDirection d) {
    switch (d) {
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

std::vector<std::vector<int>> StartSteps(OperationDirection d, int n) {
    std::vector<std::vector<int>> steps;
    if (n <= 0) return steps;
    switch (d) {
    case OperationDirection::AllAtOnce: {
        std::vector<int> all;
        for (int i = 0; i < n; ++i)
            all.push_back(i);
        steps.push_back(all);
        break;
    }
    case OperationDirection::LeftToRight:
        for (int i = 0; i < n; ++i)
            steps.push_back({i});
        break;
    case OperationDirection::RightToLeft:
        for (int i = n - 1; i >= 0; --i)
            steps.push_back({i});
        break;
    case OperationDirection::InsideOut: {
        // The middle part (odd count) or the two middle ones (even) first, spreading outwards.
        const float h = static_cast<float>(n) * 0.5f;
        const float o = n % 2 == 0 ? 0.5f : 0.f;
        for (int k = 0; k <= n / 2; ++k) {
            std::vector<int> step;
            const int up = static_cast<int>(h + o + static_cast<float>(k));
            const int down = static_cast<int>(h - o - static_cast<float>(k)); // truncates towards zero
            if (up < n) step.push_back(up);
            if (down >= 0) step.push_back(down);
            steps.push_back(step);
        }
        break;
    }
    case OperationDirection::OutsideIn:
        for (int k = 0; k <= n / 2; ++k)
            steps.push_back({n - 1 - k, k});
        break;
    }
    return steps;
}

void RotatingBillboardScript::Start() {
    if (AdvertisementParts.empty()) return; // a board without parts does nothing
    turned.assign(AdvertisementParts.size(), 0.f);
    turn.assign(AdvertisementParts.size(), false);
    StartCoroutine(TurnCycle());
}

eng::Routine RotatingBillboardScript::TurnCycle() {
    co_await eng::WaitSeconds{WaitBeforeTurnTime};
    for (float& t : turned)
        t = 0.f;
    const int n = static_cast<int>(AdvertisementParts.size());
    const bool staggered = OperationDirection != soccer_frontend::OperationDirection::AllAtOnce;
    partIndex = 0;
    for (const std::vector<int>& step : StartSteps(OperationDirection, n)) {
        for (int part : step)
            if (part >= 0 && part < n) turn[static_cast<size_t>(part)] = true;
        ++partIndex;
        if (staggered) co_await eng::WaitSeconds{WaitTimeBetweenParts};
    }
}

void RotatingBillboardScript::Update() {
    ApplyAdvertisements();
    if (turn.empty()) return;
    const float step = Turnspeed * eng::Time::deltaTime();
    bool finishedOne = false;
    for (size_t i = 0; i < turn.size() && i < AdvertisementParts.size(); ++i) {
        if (!turn[i] || !AdvertisementParts[i]) continue;
        eng::Transform& t = AdvertisementParts[i]->transform();
        t.Rotate(eng::vec::up, step);
        turned[i] += step;
        if (turned[i] <= kFace) continue;
        // Rest exactly on a face, however far the last frame overshot.
        eng::Vector3 e = t.localEulerAngles();
        float y = std::fmod(e.y, 360.f);
        if (y < 0.f) y += 360.f;
        e.y = kFace * std::trunc((y + 1e-3f) / kFace);
        t.SetLocalEulerAngles(e);
        turn[i] = false;
        finishedOne = true;
    }
    if (!finishedOne) return;
    for (bool t : turn)
        if (t) return;
    for (auto& listener : animationEnded)
        if (listener) listener();
    StartCoroutine(TurnCycle());
}

void RotatingBillboardScript::ApplyAdvertisements() {
    // Slot 0 carries the second advertisement, slot 1 the first, slot 2 the third.
    const std::string* pictures[3] = {&Advertisement2, &Advertisement1, &Advertisement3};
    for (int slot = 0; slot < 3; ++slot) {
        const std::string& picture = *pictures[slot];
        if (picture.empty() || picture == m_applied[slot]) continue;
        for (auto& part : AdvertisementParts) {
            if (!part) continue;
            auto* r = part->GetComponent<eng::MeshRenderer>();
            if (r && static_cast<int>(r->materials.size()) > slot)
                r->materials[static_cast<size_t>(slot)].mainTexture = picture;
        }
        m_applied[slot] = picture;
    }
}

void AnimationCycler::Start() {
    if (!board) board.Reset(GetComponent<RotatingBillboardScript>());
    if (board)
        board->animationEnded.push_back([self = eng::Ref<AnimationCycler>(this)] {
            if (self) self->AnimationEnded();
        });
    ShowPattern();
}

void AnimationCycler::AnimationEnded() {
    if (!board) return;
    int next = static_cast<int>(board->OperationDirection) + 1;
    if (next > static_cast<int>(OperationDirection::OutsideIn)) next = 0;
    board->OperationDirection = static_cast<OperationDirection>(next);
    ShowPattern();
}

void AnimationCycler::ShowPattern() {
    if (OperationDirectionLabel && board)
        OperationDirectionLabel->text = OperationDirectionDescription(board->OperationDirection);
}

} // namespace soccer_frontend
