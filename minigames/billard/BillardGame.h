#pragma once
// Eight-ball against the computer on the physics layer. The sixteen balls roll on the cloth (no
// gravity: they are held to the cloth's plane) with a rolling slow-down, bounce off each other
// and the cushions, and drop when they reach a pocket. The player shoots by pressing on the
// table, pulling back from the cue ball (the shot goes the other way, harder the further the pull)
// and letting go; the computer picks its pot by geometry, with an aim error and a choice of shot
// by its strength (seeded, so seeds play different games), and a safety when no pot is on. The
// rules decide each shot once every ball has stopped. After a foul the other side has the cue
// ball in hand: the player drags it where he wants it (press, move, let go), the computer puts it
// where its best pot is.
#include <array>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/physics/Rigidbody.h"
#include "minigames/billard/EightBall.h"
#include "minigames/common/MiniGame.h"

namespace minigames::billard {

class BillardGame : public eng::Component {
public:
    eng::Ref<MiniGame> game;
    std::array<eng::Ref<eng::Rigidbody>, kBalls> balls;
    eng::Ref<eng::GameObject> aimLine;
    eng::Ref<eng::GameObject> cueStick;  // drawn back from the cue ball as far as the pull
    eng::Ref<eng::GameObject> ghostBall; // where the cue ball meets the first ball on the aim
    float rollingDecel = 0.25f;          // m/s^2 the cloth takes off a rolling ball
    float stopSpeed = 0.02f;             // m/s under which a ball stops
    float maxSpeed = 3.f;                // m/s, the hardest shot
    float pullPerSpeed = 0.1f;           // metres of pull-back per m/s of shot
    float computerPause = 0.8f;          // seconds before the computer shoots
    float cameraHeight = 2.15f;          // metres above the cloth on a landscape screen
    float cameraOffset = -0.05f;         // metres south of the table's centre on a landscape screen
    float physicsStep = 0.005f; // seconds: small steps keep fast balls from passing through each other

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

    // Shoots the cue ball for the side to move; false while balls roll or the game is over.
    bool Shoot(eng::Vector2 direction, float speed);
    // The cue ball touched something (its component calls this).
    void CueTouched(const eng::GameObject& other);

    const EightBallRules& rules() const { return m_rules; }
    bool rolling() const { return m_rolling; }
    int shots() const { return m_shots; }
    std::array<eng::Vector2, kBalls> Positions() const;
    eng::Vector3 ToWorld(eng::Vector2 table) const { return {table.x, kBallRadius, table.y}; }
    bool humanToShoot() const { return !m_rolling && !m_rules.over() && m_rules.shooter() == 0; }
    // The side to shoot places the cue ball first.
    bool ballInHand() const { return m_ballInHand; }

private:
    void Settle();
    void PlaceCueBall();
    void PutCueBall(eng::Vector2 spot);
    void RespotBlack();
    void ComputerShot();
    void PlaceByPointer();
    bool PointerOnTable(eng::Vector2 screen, eng::Vector2& table) const;
    void ShowAim(bool on, eng::Vector2 dir = {}, float speed = 0.f, float pull = 0.f);

    EightBallRules m_rules;
    ShotFacts m_facts;
    bool m_rolling = false;
    float m_rollTime = 0.f;
    float m_wait = 0.f;
    int m_shots = 0;
    int m_fouls = 0;
    bool m_aiming = false;
    bool m_ballInHand = false;
    bool m_placing = false;
    float m_savedStep = 0.02f;
};

// On every ball: its number, and for the cue ball the first contact it reports.
class PoolBall : public eng::Component {
public:
    int number = 0;
    eng::Ref<BillardGame> owner;
    void OnCollisionEnter(const eng::Collision& c) override;
};

} // namespace minigames::billard
