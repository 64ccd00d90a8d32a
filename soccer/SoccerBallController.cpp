#include "soccer/SoccerBallController.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "soccer/Camera_Script.h"
#include "soccer/InGameState_Script.h"
#include "soccer/SoccerPlayerController.h"

namespace soccer {

using eng::GameObject;
using eng::Ref;
using eng::Vector3;

namespace {

bool Tagged(const Ref<GameObject>& obj, const char* tag) {
    return obj && obj->CompareTag(tag);
}

void SetState(const Ref<GameObject>& obj, Player_State s) {
    if (SoccerPlayerController* p = PlayerOf(obj)) p->state = s;
}

} // namespace

void SoccerBallController::Start() {
    players = eng::FindRefsWithTag("PlayerTeam1");
    oponents = eng::FindRefsWithTag("OponentTeam");
    if (GameObject* cam = eng::FindWithTag("MainCamera"))
        inGame.Reset(cam->GetComponent<InGameState_Script>());
    blobPlayerSelected.Reset(eng::FindWithTag("PlayerSelected"));
    // Nobody is controlled until play opens: no ring lying on the grass with nobody in it (and no
    // YOU pointer to it) while the teams walk out.
    if (blobPlayerSelected && !inputPlayer) blobPlayerSelected->SetActive(false);
}

void SoccerBallController::Update() {
    fVertical = eng::Input::GetAxis("Vertical");
    fHorizontal = eng::Input::GetAxis("Horizontal");

    // Who let go of the ball last, and when: a tackle soon after still reaches that player.
    if (m_heldBy != owner) {
        if (m_heldBy) {
            lastHolder = m_heldBy;
            releasedAt = eng::Time::time();
        }
        m_heldBy = owner;
        // The person plays on with whoever of the side has just taken the ball (a pass's or a
        // throw-in's receiver) from that moment, not at the next selection a second later.
        if (Tagged(owner, "PlayerTeam1") && inputPlayer != owner) {
            inputPlayer = owner;
            candidatePlayer = owner;
            PlaceMarker();
        }
    }

    EndShotFlight();

    // A tackle goes in on a holder, or late on an opponent that has just let go.
    if (bTackle && inputPlayer && owner != inputPlayer &&
        (owner || LateTackleTarget(*inputPlayer, kLateWindow, kLateReach)))
        SetState(inputPlayer, Player_State::TACKLE);
    if (pressingShootButtonEnded) bShootButtonFinished = true;

    // A shot goes to the human holder itself: the last toucher can be somebody else brushing the
    // ball (a keeper pressed against the holder touches it every frame), and a shot sent there was
    // lost while the holder kept the ball.
    const bool humanHolder = Tagged(owner, "PlayerTeam1");
    if (bPassButton && humanHolder && inGame) SetState(inGame->lastTouched, Player_State::PASSING);
    if (bShootButton && humanHolder && inGame) {
        timeShootButtonPressed += eng::Time::deltaTime();
        SetState(owner, Player_State::SHOOTING);
    } else {
        timeShootButtonPressed = 0.f;
    }

    // Carrying: 0.667 m ahead of the holder and 0.2 m above its origin. A keeper holds the ball in
    // its hands itself.
    if (owner && PlayerOf(owner)) {
        const eng::Transform& t = owner->transform();
        PlaceAt(t.position() + t.forward() / 1.5f + t.up() / 5.f);
        if (fHorizontal == 0.f && fVertical == 0.f && humanHolder) SetAngularVelocity(Vector3(0.f));
    }

    if (inGame && inGame->state == InGameState::PLAYING) {
        Invoke(&SoccerBallController::ActivateNearestPlayer, 1.f);
        if (!owner || humanHolder) Invoke(&SoccerBallController::ActivateNearestOponent, 3.f);
    }
}

void SoccerBallController::StruckBy(const eng::GameObject& striker) {
    m_struckBy = const_cast<GameObject*>(&striker);
    SetLinearDamping(kShotDamping);
}

void SoccerBallController::EndShotFlight() {
    if (!m_struckBy) return;
    const bool touched = inGame && inGame->lastTouched && inGame->lastTouched != m_struckBy;
    if (!owner && !touched && inGame && inGame->state == InGameState::PLAYING) return;
    m_struckBy = nullptr;
    SetLinearDamping(kPlayDamping);
}

eng::GameObject* SoccerBallController::LateTackleTarget(const eng::GameObject& tackler, float window,
                                                        float reach) const {
    GameObject* last = lastHolder.Get();
    SoccerPlayerController* player = PlayerOf(last);
    const SoccerPlayerController* me = PlayerOf(const_cast<GameObject*>(&tackler));
    if (owner || !player || !me || releasedAt < 0.f || player->IsHumanSide() == me->IsHumanSide())
        return nullptr;
    if (eng::Time::time() - releasedAt > window) return nullptr;
    // Height is left out: 0.9 m apart in x and 1.2 m in z counts as 1.5 m, within a reach of 2,
    // whatever the difference in y.
    const Vector3 a = last->transform().position(), b = tackler.transform().position();
    return eng::Magnitude(Vector3(a.x - b.x, 0.f, a.z - b.z)) <= reach ? last : nullptr;
}

void SoccerBallController::ShootButtonClicked() {
    bShootButton = true;
    pressingShootButton = true;
    Invoke(&SoccerBallController::ShootButtonDeactivate, 3.f);
}

void SoccerBallController::PassButtonClicked() {
    pressingPassButton = true;
    bPassButton = true;
    Invoke(&SoccerBallController::ShootButtonDeactivate, 3.f);
}

void SoccerBallController::TackleButtonClicked() {
    bTackle = true;
}

// Drops both requests, whichever button queued the call; the pressing flags are left as they are.
void SoccerBallController::ShootButtonDeactivate() {
    bPassButton = false;
    bShootButton = false;
}

float SoccerBallController::LocalDistance(const GameObject& obj) const {
    return eng::Magnitude(transform().InverseTransformPoint(obj.transform().position()));
}

// Keeps the controlled player while it holds the ball or is within 20 m of it; otherwise the
// nearest member of the human side (measured in the ball's frame) takes over, but only when it is
// clearly nearer (by kSwitchMargin), so control does not hop between players at much the same range.
void SoccerBallController::SelectNearest(float startDistance) {
    distance = startDistance;
    float margin = 0.f;
    if (Tagged(inputPlayer, "PlayerTeam1")) {
        lastInputPlayer = inputPlayer;
        if (owner == inputPlayer) return;
        distance = eng::Distance(transform().position(), inputPlayer->transform().position());
        margin = kSwitchMargin;
    }
    if (distance > 20.f) {
        for (auto& member : players) {
            if (!member) continue;
            const float d = LocalDistance(*member);
            if (d + margin < distance) {
                candidatePlayer = member;
                inputPlayer = member;
                distance = d;
                margin = 0.f; // the current one has been beaten clearly; now simply the nearest
            }
        }
    }
}

void SoccerBallController::PlaceMarker() {
    if (!blobPlayerSelected || !inputPlayer) return;
    if (!blobPlayerSelected->activeSelf()) blobPlayerSelected->SetActive(true);
    eng::Transform& marker = blobPlayerSelected->transform();
    marker.SetPosition(inputPlayer->transform().position() + Vector3(0.f, 0.1f, 0.f));
    const Vector3 m = marker.position();
    marker.LookAt(m + MatchKeyAxes().Aim(fHorizontal, fVertical));
}

void SoccerBallController::ActivateNearestPlayer() {
    bPassButton = false;
    SelectNearest(500.f);
    if (!inputPlayer) return;
    if (Tagged(owner, "PlayerTeam1") && owner != inputPlayer) inputPlayer = owner;
    PlaceMarker();
    SoccerPlayerController* controlled = PlayerOf(inputPlayer);
    if (!controlled) return;
    switch (controlled->state) {
    case Player_State::PASSING:
    case Player_State::SHOOTING:
    case Player_State::PICK_BALL:
    case Player_State::CHANGE_DIRECTION:
    case Player_State::TACKLE:
    case Player_State::THROW_BAND: // a restart's taker keeps its stance until it has played
    case Player_State::THROW_CORNER:
        return;
    default:
        break;
    }
    controlled->state = Player_State::CONTROLLING;
    for (auto& member : players) {
        if (member == inputPlayer) continue;
        SoccerPlayerController* p = PlayerOf(member);
        // A team-mate closing the other side's holder down keeps at it.
        if (p && p->state != Player_State::GO_ORIGIN && p->state != Player_State::STOLE_BALL)
            p->state = Player_State::MOVE_AUTOMATIC;
    }
}

eng::Transform* SoccerBallController::ActivateNearestPlayerInTraining() {
    SelectNearest(300.f);
    PlaceMarker();
    if (!inputPlayer) return nullptr;
    if (SoccerPlayerController* controlled = PlayerOf(inputPlayer)) {
        if (owner && owner != inputPlayer)
            controlled->state = Player_State::STOLE_BALL_TRAINING;
        else if (!owner)
            controlled->state = Player_State::CONTROLLING;
    }
    return &inputPlayer->transform();
}

void SoccerBallController::ActivateNearestOponent() {
    distance = 1000.f;
    if (owner && (owner == candidateOpponentPlayer || owner->CompareTag("OponentTeam"))) return;
    if (candidateOpponentPlayer) {
        distance = eng::Distance(candidateOpponentPlayer->transform().position(), transform().position());
        if (distance < 45.f) {
            SetState(candidateOpponentPlayer, Player_State::STOLE_BALL); // keeps chasing
            return;
        }
        SetState(candidateOpponentPlayer, Player_State::MOVE_AUTOMATIC);
    }
    for (auto& member : oponents) {
        if (!member) continue;
        if (LocalDistance(*member) < distance) {
            candidateOpponentPlayer = member;
            SetState(member, Player_State::STOLE_BALL);
            return;
        }
    }
    // Nobody is nearer than a far chaser: it chases on. Stood down, nobody came for a holder more
    // than 45 m from every computer player, and the ball stayed there for minutes.
    if (candidateOpponentPlayer) SetState(candidateOpponentPlayer, Player_State::STOLE_BALL);
}

void SoccerBallController::Activate2ndNearestOponent() {
    if (!owner || (owner != candidateOpponentPlayer && !owner->CompareTag("OponentTeam"))) {
        distance = 1000.f;
        Ref<GameObject> nearest;
        for (auto& member : oponents) {
            if (!member) continue;
            SetState(member, Player_State::MOVE_AUTOMATIC);
            float d = LocalDistance(*member);
            if (d < distance) {
                distance = d;
                nearest = member;
            }
        }
        candidatePlayer2nd = nearest;
        if (candidatePlayer2nd) SetState(candidatePlayer2nd, Player_State::STOLE_BALL);
    } else if (candidatePlayer2nd && candidatePlayer2nd != owner) {
        SetState(candidatePlayer2nd, Player_State::STOLE_BALL);
    }
    // The first chaser stands down. Neither order reaches a chaser that has won the ball since:
    // a holder sent back into the chase on every frame (one call is due for every frame a chaser
    // saw the other side with the ball) stood still with it for seconds.
    if (candidateOpponentPlayer && candidateOpponentPlayer != owner)
        SetState(candidateOpponentPlayer, Player_State::MOVE_AUTOMATIC);
}

} // namespace soccer
