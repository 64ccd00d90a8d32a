#pragma once
// The wanted level's consequences. Stars come from what the player does (shots near people or
// the police, hits on police cars, rams), on top of the star pickups; the police that the manager sends
// chase the character and block it; officers next to a character on foot wear its health down;
// held by the police for a few seconds, or with no health left, the character is busted: a fine
// is paid, the stars and the police go, and the character is back at the plaza. Stars fade one
// by one while no police car has seen the character for a while.
#include <cstdint>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class GameObject;
class Image;
class Text;
} // namespace eng

namespace freeplay {

class FreePlayManager;
class ShootAiBehaviour;

class WantedLevel : public eng::Component {
public:
    eng::Ref<FreePlayManager> manager;
    eng::Ref<ShootAiBehaviour> shooter;
    std::vector<eng::Ref<eng::GameObject>> passersBy; // scene: the town's people (LoopMover)

    float maxHealth = 100.f;
    float health = 100.f;
    float officerDamagePerSecond = 12.f; // from each police car beside a character on foot
    float holdRadius = 8.f;    // metres: a police car this near holds the character (it stops ~7 m off)
    float holdSpeed = 1.5f;    // m/s: slower than this while held counts to the arrest
    float arrestSeconds = 3.f; // held this long: busted
    // Seconds a police car has been on the road before it can hold or hurt anyone: it has to
    // chase first (one sent beside the character does not arrest before it was seen coming).
    float chaseSeconds = 6.f;
    float nearPoliceRadius = 25.f;     // metres: a shot this near a police car raises the level
    float nearPeopleRadius = 12.f;     // metres: a shot this near a passer-by does too (and startles them)
    float starCooldown = 4.f;          // seconds between stars earned by actions
    float sightRange = 45.f;           // metres a police car sees along a clear line
    float hideSeconds = 15.f;          // unseen this long: one star less
    int fine = 500;                    // taken from "money" (never below 0) when busted
    eng::Vector3 plaza{0.f, 0.f, 0.f}; // where a busted character is put back, facing north
    float bustedPanelSeconds = 4.f;

    // Interface (optional).
    eng::Ref<eng::Image> healthFill;       // a filled image showing health / maxHealth
    eng::Ref<eng::GameObject> bustedPanel; // shown for a while after an arrest
    eng::Ref<eng::Text> bustedText;

    // For the summary and tests.
    int busted = 0;
    double wantedSeconds = 0.0; // game seconds with one star or more
    int policeAliveMax = 0;
    float heldFor() const { return m_held; }
    float unseenFor() const { return m_unseen; }

    static WantedLevel* Current() { return s_current.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // A star for something the player did, at most one per starCooldown (unless forced).
    void Raise(bool force = false);
    // A police car was hit by the player (a shot or a ram).
    void PoliceHit() { Raise(); }
    // A shot from `from` ending at `to`: near a police car it raises the level.
    void OnShot(const eng::Vector3& from, const eng::Vector3& to);
    void Bust();
    void CloseBustedPanel();

private:
    eng::GameObject* Character() const;
    bool SeenByPolice(const eng::Vector3& at) const;

    static eng::Ref<WantedLevel> s_current;
    float m_held = 0.f;
    float m_unseen = 0.f;
    float m_sinceStar = 1e9f;
    float m_panelLeft = 0.f;
    float m_sightTimer = 0.f;
    bool m_seen = false;
    struct OnRoad {
        eng::Ref<eng::GameObject> car;
        float seconds = 0.f;
    };
    std::vector<OnRoad> m_onRoad; // how long each police car has been out
};

} // namespace freeplay
