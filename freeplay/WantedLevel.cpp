#include "freeplay/WantedLevel.h"

#include <algorithm>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "freeplay/FreePlayManager.h"
#include "freeplay/LoopMover.h"
#include "freeplay/PoliceCarDamage.h"
#include "freeplay/ShootAiBehaviour.h"
#include "shell/PrefsKeys.h"

namespace freeplay {

using eng::GameObject;
using eng::Vector3;

eng::Ref<WantedLevel> WantedLevel::s_current;

namespace {

float Flat(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    d.y = 0.f;
    return eng::Magnitude(d);
}

bool Alive(const GameObject* car) {
    if (!car || car->IsDestroyed()) return false;
    const auto* damage = car->GetComponent<PoliceCarDamage>();
    return !damage || !damage->wrecked();
}

// The body that moves the character: the car or helicopter it sits in, else its own.
const eng::Rigidbody* MovingBody(const FreePlayManager& m, const GameObject& character) {
    if (FreePlayManager::isFreePDriving)
        if (const eng::Transform* p = character.transform().parent())
            if (const auto* body = p->gameObject().GetComponent<eng::Rigidbody>()) return body;
    (void)m;
    return character.GetComponent<eng::Rigidbody>();
}

} // namespace

void WantedLevel::Awake() {
    s_current = this;
}

void WantedLevel::OnDestroy() {
    if (s_current.Get() == this) s_current = nullptr;
}

GameObject* WantedLevel::Character() const {
    return manager ? manager->playerCharacter.Get() : nullptr;
}

void WantedLevel::Raise(bool force) {
    if (!manager) return;
    if (!force && m_sinceStar < starCooldown) return;
    m_sinceStar = 0.f;
    m_unseen = 0.f;
    manager->UpdateStarsCount(true);
}

void WantedLevel::OnShot(const Vector3& from, const Vector3& to) {
    if (!manager) return;
    (void)from;
    const GameObject* c = Character();
    // People near the shot (or near the one shooting) run and call it in.
    bool seenByPeople = false;
    for (auto& p : passersBy) {
        if (!p) continue;
        const Vector3 at = p->transform().position();
        if ((c && Flat(at, c->transform().position()) < nearPeopleRadius) ||
            Flat(at, to) < nearPeopleRadius) {
            if (auto* walk = p->GetComponent<LoopMover>()) walk->Startle();
            seenByPeople = true;
        }
    }
    if (seenByPeople) {
        Raise();
        return;
    }
    for (auto& p : manager->police)
        if (Alive(p.Get())) {
            const Vector3 at = p->transform().position();
            if ((c && Flat(at, c->transform().position()) < nearPoliceRadius) ||
                Flat(at, to) < nearPoliceRadius) {
                Raise();
                return;
            }
        }
}

bool WantedLevel::SeenByPolice(const Vector3& at) const {
    for (auto& p : manager->police) {
        if (!Alive(p.Get())) continue;
        const Vector3 eye = p->transform().position() + Vector3(0.f, 2.4f, 0.f);
        const Vector3 target = at + Vector3(0.f, 1.5f, 0.f);
        if (Flat(eye, target) > sightRange) continue;
        eng::RaycastHit hit;
        // Buildings block the view; the character's own vehicle does not hide it.
        if (!eng::Physics::Linecast(eye, target, hit) || eng::Distance(hit.point, target) < 3.5f) return true;
    }
    return false;
}

void WantedLevel::Update() {
    FreePlayManager* m = manager.Get();
    GameObject* c = Character();
    if (!m || !c) return;
    const float dt = eng::Time::deltaTime();
    m_sinceStar += dt;
    if (m_panelLeft > 0.f && (m_panelLeft -= dt) <= 0.f) CloseBustedPanel();

    int alive = 0;
    std::erase_if(m_onRoad, [](const OnRoad& o) { return !Alive(o.car.Get()); });
    for (auto& p : m->police)
        if (Alive(p.Get())) {
            ++alive;
            auto it = std::find_if(m_onRoad.begin(), m_onRoad.end(),
                                   [&](const OnRoad& o) { return o.car.Get() == p.Get(); });
            if (it == m_onRoad.end())
                m_onRoad.push_back({p, 0.f});
            else
                it->seconds += dt;
        }
    auto chased = [&](const GameObject* car) {
        return std::any_of(m_onRoad.begin(), m_onRoad.end(),
                           [&](const OnRoad& o) { return o.car.Get() == car && o.seconds >= chaseSeconds; });
    };
    policeAliveMax = std::max(policeAliveMax, alive);
    if (m->starsActivated > 0) wantedSeconds += dt;

    const Vector3 at = c->transform().position();
    if (m->starsActivated <= 0 || m->inGunStore()) {
        m_held = 0.f;
        m_unseen = 0.f;
    } else {
        // Held: a police car beside the character while it cannot get away.
        const eng::Rigidbody* body = MovingBody(*m, *c);
        Vector3 v = body ? body->velocity() : Vector3(0.f);
        v.y = 0.f;
        int beside = 0;
        bool gettingAway = false; // walking or driving off from a car beside it
        for (auto& p : m->police)
            if (Alive(p.Get()) && chased(p.Get()) && Flat(p->transform().position(), at) < holdRadius) {
                ++beside;
                Vector3 away = at - p->transform().position();
                away.y = 0.f;
                if (eng::Magnitude(away) > 0.01f && eng::Dot(v, eng::Normalized(away)) > 0.7f)
                    gettingAway = true;
            }
        const bool slow = eng::Magnitude(v) < holdSpeed;
        const bool flying = FreePlayManager::isFreePDriving && m->drivingHelicopter && at.y > 2.f;
        m_held = (beside > 0 && slow && !gettingAway && !flying) ? m_held + dt : 0.f;
        if (beside > 0 && !FreePlayManager::isFreePDriving)
            health = std::max(0.f, health - officerDamagePerSecond * static_cast<float>(beside) * dt);
        if (m_held >= arrestSeconds || health <= 0.f) {
            Bust();
            return;
        }
        // Out of sight long enough: a star fades (a few looks a second are enough).
        if ((m_sightTimer -= dt) <= 0.f) {
            m_sightTimer = 0.25f;
            m_seen = SeenByPolice(at);
        }
        m_unseen = m_seen ? 0.f : m_unseen + dt;
        if (m_unseen >= hideSeconds) {
            m_unseen = 0.f;
            m->UpdateStarsCount(false);
        }
    }
    // Health comes back slowly while nobody is after the character.
    if (m->starsActivated <= 0 && health < maxHealth) health = std::min(maxHealth, health + 5.f * dt);
    if (healthFill) healthFill->fillAmount = maxHealth > 0.f ? health / maxHealth : 0.f;
}

void WantedLevel::Bust() {
    FreePlayManager* m = manager.Get();
    GameObject* c = Character();
    if (!m || !c) return;
    ++busted;
    eng::Log("Busted");
    namespace prefs = shell::prefs;
    const int money = prefs::Get(prefs::kMoney);
    const int paid = std::clamp(fine, 0, std::max(0, money));
    prefs::Set(prefs::kMoney, money - paid);
    eng::PlayerPrefs::Save();
    if (FreePlayManager::isFreePDriving) m->actiateCharacterMode();
    c->transform().SetParent(nullptr, true);
    c->transform().SetPosition(plaza);
    c->transform().SetRotation(eng::Euler(0.f, 0.f, 0.f));
    if (auto* body = c->GetComponent<eng::Rigidbody>()) body->SetVelocity(Vector3(0.f));
    m->ClearStars();
    for (auto& p : m->police)
        if (p) eng::Destroy(*p);
    health = maxHealth;
    m_held = 0.f;
    m_unseen = 0.f;
    if (bustedText) bustedText->text = "Fine paid: $" + std::to_string(paid);
    if (bustedPanel) bustedPanel->SetActive(true);
    m_panelLeft = bustedPanelSeconds;
}

void WantedLevel::CloseBustedPanel() {
    m_panelLeft = 0.f;
    if (bustedPanel) bustedPanel->SetActive(false);
}

} // namespace freeplay
