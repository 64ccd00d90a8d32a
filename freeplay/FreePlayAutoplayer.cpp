#include "freeplay/FreePlayAutoplayer.h"

#include <array>
#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/ui/Ui.h"
#include "freeplay/FreePlayBehaviror.h"
#include "freeplay/FreePlayManager.h"
#include "freeplay/GunStore.h"
#include "shell/PrefsKeys.h"

namespace freeplay {

using eng::KeyCode;
using eng::Vector3;

namespace {
constexpr int kTapFinger = 9;

eng::InputState& In() {
    return eng::Engine::Current().input();
}

// Finds hidden objects too. A missing one reads as the world origin, so a walk to it heads there.
Vector3 PositionOf(const char* name) {
    eng::GameObject* o = eng::CurrentScene().FindIncludingInactive(name);
    return o ? o->transform().position() : Vector3(0.f);
}
} // namespace

void FreePlayAutoplayer::Start() {
    if (eng::GameObject* m = eng::Find("FreePlayManager")) m_manager = m->GetComponent<FreePlayManager>();
}

eng::GameObject* FreePlayAutoplayer::Character() const {
    return m_manager ? m_manager->playerCharacter.Get() : nullptr;
}

void FreePlayAutoplayer::Hold(KeyCode key, bool down) {
    bool& held = m_held[static_cast<int>(key)];
    if (held == down) return;
    held = down;
    In().KeyEvent(key, down);
}

void FreePlayAutoplayer::ReleaseAll() {
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k)
        Hold(static_cast<KeyCode>(k), false);
}

void FreePlayAutoplayer::Next() {
    ReleaseAll();
    // Advances by enum order, so a new step must stand where it is to be played and Stroll must
    // stay last.
    m_step = m_step == Step::Stroll ? Step::Stroll : static_cast<Step>(static_cast<int>(m_step) + 1);
    m_inStep = 0.f;
    m_count = 0;
}

void FreePlayAutoplayer::Tap(const std::string& buttonName) {
    if (m_tapDown) return;
    eng::GameObject* o = eng::Find(buttonName);
    auto* rect = o ? o->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect || !o->GetComponent<eng::Button>()) return;
    // Kept for the lift, so that the up event lands on the same point even if the button has
    // moved.
    m_tapAt = rect->ScreenRect().center();
    In().TouchEvent(kTapFinger, m_tapAt, eng::TouchPhase::Began);
    m_tapDown = true;
    ++m_taps;
}

bool FreePlayAutoplayer::Face(const Vector3& target) {
    eng::GameObject* c = Character();
    if (!c) return false;
    Vector3 to = target - c->transform().position();
    to.y = 0.f;
    // Measured on the ground plane, as y is dropped: 10 degrees holds D, -10 holds A, and 2
    // releases both and counts as facing.
    const float angle = eng::SignedAngle(c->transform().forward(), to, eng::vec::up);
    Hold(KeyCode::D, angle > 3.f);
    Hold(KeyCode::A, angle < -3.f);
    return std::abs(angle) <= 3.f;
}

bool FreePlayAutoplayer::WalkTo(const Vector3& target, float radius) {
    eng::GameObject* c = Character();
    if (!c || !c->activeInHierarchy()) return false;
    Vector3 to = target - c->transform().position();
    to.y = 0.f;
    if (eng::Magnitude(to) < radius) {
        Hold(KeyCode::W, false);
        Hold(KeyCode::LeftShift, false);
        Hold(KeyCode::A, false);
        Hold(KeyCode::D, false);
        return true;
    }
    const float dt = eng::Time::deltaTime();
    if (m_sideStep > 0.f) {
        // Round what stood in the way: a side step to the right, then on.
        m_sideStep -= dt;
        Hold(KeyCode::W, false);
        Hold(KeyCode::A, false);
        Hold(KeyCode::D, false);
        Hold(KeyCode::E, m_sideStep > 0.f);
        Hold(KeyCode::LeftShift, m_sideStep > 0.f);
        m_lastAt = c->transform().position();
        return false;
    }
    const float angle = eng::SignedAngle(c->transform().forward(), to, eng::vec::up);
    Hold(KeyCode::D, angle > 4.f);
    Hold(KeyCode::A, angle < -4.f);
    // Turned towards it first: at a run the turns are wide.
    const bool walking = std::abs(angle) < 25.f;
    Hold(KeyCode::W, walking);
    Hold(KeyCode::LeftShift, std::abs(angle) < 12.f);
    const float moved = eng::Magnitude(c->transform().position() - m_lastAt);
    m_lastAt = c->transform().position();
    m_blockedFor = walking && moved < 0.2f * dt ? m_blockedFor + dt : 0.f;
    if (m_blockedFor > 1.5f) {
        m_blockedFor = 0.f;
        m_sideStep = 1.2f;
    }
    return false;
}

void FreePlayAutoplayer::Update() {
    const float dt = eng::Time::deltaTime();
    if (m_tapDown) {
        In().TouchEvent(kTapFinger, m_tapAt, eng::TouchPhase::Ended);
        m_tapDown = false;
        return; // one tap at a time, a frame apart
    }
    FreePlayManager* m = m_manager.Get();
    eng::GameObject* c = Character();
    if (!m || !c) return;
    m_inStep += dt;
    if (m_inStep > stepTimeout && m_step != Step::Stroll) {
        ++m_givenUp;
        Next();
        return;
    }
    const std::string mode = m->ModeName();
    const FreePlayBehaviror* router = FreePlayManager::player.Get();
    const Vector3 carAt = PositionOf("CarRed");

    switch (m_step) {
    case Step::PickLook:
        // A first start shows the how-to-play card over the picker: "Got it" first, as a player.
        if (eng::Find("CloseHowToPlayButton")) {
            Tap("CloseHowToPlayButton");
            break;
        }
        if (m_inStep > 0.5f) {
            Tap("LookRanger");
            Next();
        }
        break;
    case Step::WalkToCar:
        WalkTo(carAt, 0.5f);
        if (router && router->LastCarCollidedWith) Next();
        break;
    case Step::GetIn:
        if (m_inStep > 0.3f && m_count == 0) {
            Tap("GetInButton");
            m_count = 1;
        }
        if (mode == "car") Next();
        break;
    case Step::Drive:
        // Round the block with the car's own controls (the gas and the steering).
        Hold(KeyCode::W, m_inStep < 4.f);
        Hold(KeyCode::D, m_inStep > 1.5f && m_inStep < 2.6f);
        if (m_inStep > 5.f) Next();
        break;
    case Step::GetOut:
        if (m_count == 0) {
            Tap("GetInButton");
            m_count = 1;
        }
        if (mode == "foot" && m_inStep > 0.3f) Next();
        break;
    case Step::WalkToHelicopter:
        WalkTo(PositionOf("helicopterSpot"), 0.3f);
        if (mode == "helicopter") Next();
        break;
    case Step::Climb:
        Hold(KeyCode::Space, true);
        if (m_inStep > 3.f) Next();
        break;
    case Step::Cruise:
        // A turn on the spot high over the pad, a short hop forward, and down again.
        Hold(KeyCode::E, m_inStep < 5.1f);
        Hold(KeyCode::W, m_inStep > 3.f && m_inStep < 3.5f);
        if (m_inStep > 5.5f) Next();
        break;
    case Step::Descend: {
        Hold(KeyCode::C, true);
        // Down once it has stopped sinking (on its skids).
        const eng::GameObject* heli = router ? router->helicopter.Get() : nullptr;
        const float y = heli ? heli->transform().position().y : 0.f;
        m_count = std::abs(y - m_lastHeight) < 0.002f ? m_count + 1 : 0;
        m_lastHeight = y;
        if (m_inStep > 2.f && m_count > 20) Next();
        break;
    }
    case Step::LeaveHelicopter:
        if (m_inStep > 0.5f && m_count == 0) {
            Tap("GetInButton");
            m_count = 1;
        }
        if (mode == "foot" && m_count == 1 && m_inStep > 0.8f) Next();
        break;
    case Step::WalkToStore: {
        // North past the pad (clear of the helicopter's call point), across to the front of the
        // door, then in.
        const Vector3 door = PositionOf("GunsStore");
        if (m_count == 0 && WalkTo(Vector3(-20.f, 0.f, 8.f), 1.f)) m_count = 1;
        if (m_count == 1 && WalkTo(door + Vector3(-3.f, 0.f, 0.f), 0.6f)) m_count = 2;
        if (m_count == 2) WalkTo(door, 0.1f);
        if (mode == "gunstore") Next();
        break;
    }
    case Step::Buy:
        if (m_inStep > 0.6f && m_count == 0 &&
            shell::prefs::Get(shell::prefs::kMoney) >= kWeaponOffers[1].price) {
            Tap("BuyAK");
            m_count = 1;
        }
        if (m_count == 1 && m_inStep > 1.2f) Next();
        break;
    case Step::LeaveStore:
        if (m_count == 0) {
            Tap("LeaveButton");
            m_count = 1;
        }
        if (mode == "foot" && m_inStep > 0.3f) Next();
        break;
    case Step::WalkToRange:
        if (WalkTo(Vector3(0.f, 0.f, 15.f), 0.6f)) Next();
        break;
    case Step::FaceTarget:
        if (Face(PositionOf("PracticeTarget1")) && m_inStep > 0.2f) {
            Hold(KeyCode::A, false);
            Hold(KeyCode::D, false);
            Tap("AimButton");
            Next();
        }
        break;
    case Step::Shoot:
        // A press every 0.8 s once the view has settled behind the character.
        if (m_inStep > 1.f + 0.8f * static_cast<float>(m_count)) {
            Tap("FireButton");
            ++m_count;
        }
        if (m_count >= 6) Next();
        break;
    case Step::Reload:
        if (m_count == 0 && m_inStep > 1.f) {
            Tap("ReloadButton");
            m_count = 1;
        }
        if (m_count == 1 && m_inStep > 2.8f) {
            Tap("AimButton");
            m_count = 2;
        }
        if (m_count == 2 && m_inStep > 3.f) Next();
        break;
    case Step::StarOne:
    case Step::StarTwo: {
        eng::GameObject* star = eng::FindWithTag("WantedStar");
        if (!star || WalkTo(star->transform().position(), 0.2f)) {
            if (!star || m_inStep > 0.5f) Next();
        }
        break;
    }
    case Step::WaitForPolice:
        if (m->policeSpawned > 0 && m_inStep > 3.f) Next();
        break;
    case Step::Radio:
        if (m_count == 0 || (m_count == 1 && m_inStep > 1.f)) {
            Tap("RadioNextButton");
            ++m_count;
        }
        if (m_count >= 2 && m_inStep > 1.5f) Next();
        break;
    case Step::Stroll: {
        static constexpr std::array<Vector3, 4> kCorners{Vector3(-6.f, 0.f, -4.f), Vector3(6.f, 0.f, -4.f),
                                                         Vector3(6.f, 0.f, 10.f), Vector3(-6.f, 0.f, 10.f)};
        if (mode != "foot") {
            if (m_inStep > 1.f) {
                Tap(mode == "gunstore" ? "LeaveButton" : "GetInButton");
                m_inStep = 0.f;
            }
            break;
        }
        if (WalkTo(kCorners[static_cast<size_t>(m_strollCorner)], 0.8f) || m_inStep > 20.f) {
            m_strollCorner = (m_strollCorner + 1) % 4;
            m_inStep = 0.f;
        }
        break;
    }
    }
}

} // namespace freeplay
