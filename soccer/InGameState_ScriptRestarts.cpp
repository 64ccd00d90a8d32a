// The restarts of the match flow: free kicks (FAULT), throw-ins (THROW_BAND), corners and goal
// kicks (THROW_GATE), run behind the flow's frame gate, and the flow's orders to its keepers.
// Each restart chooses its taker, places it, waits for the human side's button (without limit) or
// for timeToThrowOponent (the computer side), times the kick by the taker's animation and hands
// play back in PLAYING. A missing taker or reference leaves the state as it is for the next frame.
#include <cmath>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/physics/Rigidbody.h"
#include "soccer/GoalKeeper_Script.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchStats.h"
#include "soccer/PitchGeometry.h"
#include "soccer/SoccerBallController.h"
#include "soccer/SoccerPlayerController.h"

namespace soccer {

using eng::GameObject;
using eng::Ref;
using eng::Vector3;

namespace {

constexpr float kRelease = 0.5f;         // normalised time of the kick or throw animation the ball leaves at
constexpr float kGoalKickFrom = 0.47f;   // the goal kick pushes from here to the end of "corner_kick"
constexpr float kKickSpeed = 35.f;       // m/s along the taker's forward direction
const Vector3 kKickLift{1.f, 20.f, 1.f}; // m/s added to a corner or free kick
constexpr float kGoalKickForceMin = 1530.f, kGoalKickForceMax = 1690.f; // newtons
const Vector3 kGoalKickExtra{1.5f, 594.5f, 0.6f};
constexpr float kGoalKickWingMin = 15.f, kGoalKickWingMax = 30.f; // degrees off straight up-field
const Vector3 kThrowInHand{-0.12f, 0.32f, -0.30f};                // metres from the hand the ball is held at
constexpr float kComputerWait = 3.f;            // seconds; timeToThrowOponent after each wait
constexpr float kCornerHeight = pitch::kGround; // metres: the corner taker's standing height
constexpr float kCornerShift = 1.45f;           // metres: the taker stands this far outside its flag
constexpr float kPenaltySpeed = 24.f;           // m/s along the ground at the penalty's aim
const Vector3 kPenaltyLift{0.f, 2.5f, 0.f};     // m/s upward: a penalty stays under the bar
constexpr float kFreeKickRunUp = 1.5f;          // metres the free-kick taker stands behind the ball
// The throw-in with a strength: to the nearest team-mate within kThrowInReach metres (else this far
// up the line and in), landing kThrowInShort of the way there, thrown up at kThrowInLift m/s and
// kThrowInSpeedMin..Max m/s along the ground.
constexpr float kThrowInReach = 30.f;
const Vector3 kThrowInWithNobody{5.f, 0.f, 12.f};
constexpr float kThrowInShort = 0.75f, kThrowInLift = 5.f;
constexpr float kThrowInSpeedMin = 6.f, kThrowInSpeedMax = 16.f;

bool Tagged(const Ref<GameObject>& o, const char* tag) {
    return o && o->CompareTag(tag);
}

eng::Animator* AnimatorOf(GameObject* o) {
    if (!o) return nullptr;
    if (SoccerPlayerController* p = PlayerOf(o))
        if (p->animator) return p->animator.Get();
    return o->GetComponent<eng::Animator>();
}

void PlayOn(GameObject* o, const char* clip) {
    if (eng::Animator* a = AnimatorOf(o)) a->Play(clip);
}

bool CurrentIs(GameObject* o, const char* clip) {
    eng::Animator* a = AnimatorOf(o);
    return a && a->currentState() == clip;
}

float NormalizedTimeOf(GameObject* o) {
    eng::Animator* a = AnimatorOf(o);
    return a ? a->GetCurrentAnimatorStateInfo().normalizedTime : 0.f;
}

void FaceFlat(GameObject& who, const Vector3& point) {
    const Vector3 me = who.transform().position();
    if (eng::SqrMagnitude(Vector3(point.x - me.x, 0.f, point.z - me.z)) < 1e-8f) return;
    who.transform().LookAt(Vector3(point.x, me.y, point.z));
}

// A restart set up; its completion is counted by the stats when they see play back in PLAYING.
void Count(const InGameState_Script& flow, bool started, MatchStats::Restart kind) {
    auto* stats = flow.GetComponent<MatchStats>();
    if (!stats || !started) return;
    stats->CountRestartStarted(kind);
}

} // namespace

// The corner taker's shift from its flag, by the flag's name (none for any other name).
Vector3 CornerTakerOffset(const std::string& flagName) {
    if (flagName == "Corner_1") return {-kCornerShift, 0.f, kCornerShift};
    if (flagName == "Corner_2") return {kCornerShift, 0.f, kCornerShift};
    if (flagName == "Corner_3") return {-kCornerShift, 0.f, -kCornerShift};
    if (flagName == "Corner_4") return {kCornerShift, 0.f, -kCornerShift};
    return Vector3(0.f);
}

// True when the goal-line decision gives a goal kick (else a corner).
bool GivesGoalKick(const GameObject* cornerTrigger, const GameObject* lastToucher, const Vector3& ball) {
    const bool human = PlaysForHumanSide(lastToucher);
    const bool computer = PlaysForComputerSide(lastToucher);
    if (!cornerTrigger)
        return (ball.z < pitch::kGoalKickLineHuman && human) ||
               (ball.z > pitch::kGoalKickLineOponent && computer);
    if (cornerTrigger->CompareTag("Corner_Oponent")) return human;
    return computer;
}

void InGameState_Script::SetKeeperState(GameObject* who, GoalKeeper_State keeperState) {
    auto set = [&](GameObject* k) {
        if (!k) return;
        if (auto* g = k->GetComponent<GoalKeeper_Script>()) g->state = keeperState;
    };
    if (who) {
        set(who);
    } else {
        set(keeper.Get());
        set(keeper_oponent.Get());
    }
}

namespace {

// The taker of a free kick or throw-in: the nearest player of the side that did not touch the
// ball last (a keeper counts for its own side); null when that side has nobody.
GameObject* ChooseTaker(InGameState_Script& flow) {
    if (!flow.sphere) return nullptr;
    flow.sphere->owner = nullptr;
    const bool computer = PlaysForHumanSide(flow.whoLastTouched);
    GameObject* taker = flow.SearchPlayerNearBall(computer ? flow.oponents : flow.players);
    // A side with nobody on the pitch (the training pitch's computer side) leaves the restart to
    // the other side rather than to a taker that is missing.
    if (!taker) taker = flow.SearchPlayerNearBall(computer ? flow.players : flow.oponents);
    flow.candidateTothrowBand = taker;
    flow.humanRestartWaited = 0.f;
    if (!taker) return nullptr;
    if (computer) eng::Log("candidateTothrowBand: " + taker->name);
    if (flow.center) FaceFlat(*taker, flow.center->transform().position());
    return taker;
}

} // namespace

// The wait of an aiming state (and of the human side's kick-off): true when the taker goes now.
bool TakerGoes(InGameState_Script& flow, bool humanRestart, bool shootCounts) {
    SoccerBallController& ball = *flow.sphere;
    if (humanRestart) {
        flow.humanRestartWaited += eng::Time::deltaTime();
        const bool pressed = ball.bPassButton || (shootCounts && ball.bShootButton);
        if (!pressed && flow.humanRestartWaited < InGameState_Script::kHumanRestartSeconds) return false;
        ball.bPassButton = false;
        ball.bShootButton = false;
        flow.humanRestartWaited = 0.f;
        return true;
    }
    flow.timeToThrowOponent -= eng::Time::deltaTime();
    if (flow.timeToThrowOponent >= 0.f) return false;
    flow.timeToThrowOponent = kComputerWait;
    return true;
}

namespace {

// The kick test of corners and free kicks: at half of the kick animation the ball leaves. A
// penalty is struck low and hard at its aim instead of lofted.
void KickAtHalf(InGameState_Script& flow, GameObject& taker) {
    if (NormalizedTimeOf(&taker) < kRelease) return;
    if (flow.penaltyKick && flow.state == InGameState::FAULT_REMOVING) {
        const Vector3 from = flow.sphere->transform().position();
        const Vector3 to = flow.penaltyAim - from;
        FaceFlat(taker, flow.penaltyAim);
        flow.sphere->SetVelocity(eng::Normalized(Vector3(to.x, 0.f, to.z)) * kPenaltySpeed + kPenaltyLift);
        flow.state = InGameState::CORNER_REMOVED;
        return;
    }
    if (flow.throw_goal) FaceFlat(taker, flow.throw_goal->transform().position());
    flow.sphere->SetVelocity(taker.transform().forward() * kKickSpeed + kKickLift);
    flow.state = InGameState::CORNER_REMOVED;
}

// A throw-in as it is thrown: lobbed to the nearest team-mate within reach, short of it so that
// it lands at its feet; with nobody there, up the line it attacks and a few metres in.
void ThrowToMate(InGameState_Script& flow, GameObject& taker) {
    const Vector3 from = flow.sphere->transform().position();
    const bool human = SideOfTag(taker.tag) == Side::Human;
    const float upField = human ? 1.f : -1.f, in = from.x > 0.f ? -1.f : 1.f;
    Vector3 aim(from.x + in * kThrowInWithNobody.x, from.y, from.z + upField * kThrowInWithNobody.z);
    float nearest = kThrowInReach;
    for (auto& mate : flow.SideOf(human ? "PlayerTeam1" : "OponentTeam")) {
        if (!mate || mate.Get() == &taker) continue;
        const Vector3 m = mate->transform().position();
        const float d = eng::Magnitude(Vector3(m.x - from.x, 0.f, m.z - from.z));
        if (d < nearest) {
            nearest = d;
            aim = m;
        }
    }
    const Vector3 flat(aim.x - from.x, 0.f, aim.z - from.z);
    if (eng::SqrMagnitude(flat) < 1e-6f) return;
    FaceFlat(taker, aim);
    // In the air about 2 vy / g, the drag taking 1 - e^(-drag t) of the speed along the ground.
    const float flight = 2.f * kThrowInLift / -eng::Physics::gravity().y;
    const eng::Rigidbody* body = flow.sphere->body();
    const float drag = body ? body->drag() : 0.f;
    const float carry = drag > 0.f ? (1.f - std::exp(-drag * flight)) / drag : flight;
    const float speed =
        eng::Clamp(eng::Magnitude(flat) * kThrowInShort / carry, kThrowInSpeedMin, kThrowInSpeedMax);
    flow.sphere->SetVelocity(eng::Normalized(flat) * speed + Vector3(0.f, kThrowInLift, 0.f));
}

// A free kick's or a corner's taker kicks the ball where it lies: touching it on the way there
// (a fouled player the ball was put down beside) neither makes it the holder nor starts a pass.
void KeepTakerOffBall(InGameState_Script& flow, GameObject& taker) {
    if (flow.sphere->owner.Get() == &taker) flow.sphere->owner = nullptr;
    if (SoccerPlayerController* p = PlayerOf(&taker)) p->state = Player_State::THROW_CORNER;
}

void StepBack(GameObject& taker) {
    taker.transform().SetPosition(taker.transform().position() -
                                  taker.transform().forward() * eng::Time::deltaTime());
}

} // namespace

const char* InGameState_Script::HumanRestartWaiting() const {
    if (state == InGameState::KICK_OFF2 && HumanKickOffWaits()) return "kick-off";
    const GameObject* taker = candidateTothrowBand.Get();
    if (!taker || SideOfTag(taker->tag) != Side::Human) return nullptr;
    switch (state) {
    case InGameState::THROW_BAND_AIMING:
        return "throw-in";
    case InGameState::FAULT_AIMING:
        return penaltyKick ? "penalty" : "free kick";
    case InGameState::CORNER_AIMING:
        return "corner";
    default:
        return nullptr;
    }
}

void InGameState_Script::RunRestart() {
    if (!sphere) return;
    switch (state) {
    case InGameState::FAULT:
    case InGameState::FAULT_AIMING:
    case InGameState::FAULT_REMOVING:
        RunFreeKick();
        break;
    case InGameState::THROW_BAND:
    case InGameState::THROW_BAND_AIMING:
    case InGameState::THROW_BAND_REMOVING:
    case InGameState::THROW_BAND_REMOVED:
        RunThrowIn();
        break;
    case InGameState::CORNER:
    case InGameState::CORNER_AIMING:
    case InGameState::CORNER_REMOVING:
    case InGameState::CORNER_REMOVING_2:
    case InGameState::CORNER_REMOVED:
        RunCorner();
        break;
    case InGameState::THROW_GATE:
    case InGameState::THROW_GATE_RUN:
    case InGameState::THROW_GATE_REMOVING:
        RunGoalKick();
        break;
    default:
        break;
    }
}

// A free kick and a corner share their wait: the human side's taker waits for pass or shoot, the
// computer side's for its countdown; then the run-up starts.
void InGameState_Script::RunSetPieceAiming() {
    GameObject* taker = candidateTothrowBand.Get();
    if (!taker) return;
    const bool computerTakes = SideOfTag(taker->tag) != Side::Human;
    if (penaltyKick && state == InGameState::FAULT_AIMING)
        FaceFlat(*taker, penaltyAim);
    else if (throw_goal)
        FaceFlat(*taker, throw_goal->transform().position());
    if (!TakerGoes(*this, !computerTakes, true)) return;
    if (computerTakes) eng::Log("||****CORNER_AIMING.tag:");
    PlayOn(taker, "steps_behind");
    state = state == InGameState::FAULT_AIMING ? InGameState::FAULT_REMOVING : InGameState::CORNER_REMOVING;
}

void InGameState_Script::RunFreeKick() {
    GameObject* taker = candidateTothrowBand.Get();
    switch (state) {
    case InGameState::FAULT: {
        whoLastTouched = foulOffender ? foulOffender : lastTouched;
        if (foulOffender) {
            // The ball goes back where the foul happened, whoever ran off with it meanwhile.
            sphere->owner = nullptr;
            sphere->SetVelocity(Vector3(0.f));
            sphere->PlaceAt(foulSpot);
        }
        const Vector3 ball = sphere->transform().position();
        if (Area_FAULT) Area_FAULT->transform().SetPosition(ball);
        if (!penaltyKick) {
            PutPlayers(players);
            PutPlayers(oponents);
        }
        GameObject* t = ChooseTaker(*this);
        if (!t) return;
        if (penaltyKick) {
            SetUpPenalty(*t);
        } else if (throw_goal) {
            // The taker steps up to the ball, a run-up behind it on the line to the aim.
            const Vector3 to = throw_goal->transform().position() - ball;
            const Vector3 back = eng::Normalized(Vector3(to.x, 0.f, to.z)) * kFreeKickRunUp;
            const Vector3 at = t->transform().position();
            t->transform().SetPosition(Vector3(ball.x - back.x, at.y, ball.z - back.z));
            FaceFlat(*t, ball);
        }
        // The taker holds still and leaves its animation to the restart (resting players idle).
        if (SoccerPlayerController* p = PlayerOf(t)) p->state = Player_State::THROW_CORNER;
        Count(*this, true, MatchStats::Restart::FreeKick);
        state = InGameState::FAULT_AIMING;
        break;
    }
    case InGameState::FAULT_AIMING:
        RunSetPieceAiming();
        break;
    case InGameState::FAULT_REMOVING:
        if (!taker) return;
        KeepTakerOffBall(*this, *taker);
        StepBack(*taker);
        if (CurrentIs(taker, "steps_behind")) return;
        if (!CurrentIs(taker, "corner_kick")) eng::Log("||****CORNER_REMOVING_.tag:");
        PlayOn(taker, "corner_kick");
        KickAtHalf(*this, *taker);
        if (state == InGameState::CORNER_REMOVED) Count(*this, false, MatchStats::Restart::FreeKick);
        break;
    default:
        break;
    }
}

void InGameState_Script::RunThrowIn() {
    GameObject* taker = candidateTothrowBand.Get();
    switch (state) {
    case InGameState::THROW_BAND: {
        whoLastTouched = lastTouched;
        ForBoth(Player_State::GO_ORIGIN);
        GameObject* t = ChooseTaker(*this);
        SoccerPlayerController* p = PlayerOf(t);
        if (!p) return;
        t->transform().SetPosition(sphere->transform().position());
        p->state = Player_State::THROW_BAND;
        if (p->hand_bone) sphere->PlaceAt(p->hand_bone->transform().position());
        PlayOn(t, "serve_the_band");
        Count(*this, true, MatchStats::Restart::ThrowIn);
        if (whoLastTouched && SideOfTag(whoLastTouched->tag) == SideOfTag(t->tag))
            if (auto* stats = GetComponent<MatchStats>()) ++stats->wrongSideThrowIns;
        state = InGameState::THROW_BAND_AIMING;
        break;
    }
    case InGameState::THROW_BAND_AIMING: {
        SoccerPlayerController* p = PlayerOf(taker);
        if (!p) return;
        const Vector3 at = taker->transform().position();
        taker->transform().SetPosition(Vector3(positionBand.x, at.y, positionBand.z));
        p->state = Player_State::THROW_BAND;
        sphere->SetKinematic(true);
        const Vector3 hand =
            p->hand_bone ? p->hand_bone->transform().position() : taker->transform().position();
        sphere->PlaceAt(hand + kThrowInHand);
        if (!TakerGoes(*this, SideOfTag(taker->tag) == Side::Human, false)) return;
        PlayOn(taker, "serve_the_band");
        state = InGameState::THROW_BAND_REMOVING;
        break;
    }
    case InGameState::THROW_BAND_REMOVING: {
        eng::Animator* a = AnimatorOf(taker);
        if (!a) return;
        a->speed = 1.f;
        if (a->GetCurrentAnimatorStateInfo().normalizedTime < kRelease) return;
        sphere->SetKinematic(false);
        state = InGameState::THROW_BAND_REMOVED;
        // The ball leaves the thrower's hands (touching them there made it the thrower's), and
        // the thrower may not play it again straight away.
        sphere->owner = nullptr;
        if (SoccerPlayerController* thrower = PlayerOf(taker)) thrower->LetGo();
        if (strengthApplies) {
            ThrowToMate(*this, *taker);
            break;
        }
        const float f = transform().forward().z;
        sphere->SetVelocity(taker->transform().forward() * kKickSpeed + Vector3(0.f, 5.f, 10.f * f));
        break;
    }
    case InGameState::THROW_BAND_REMOVED: {
        SoccerPlayerController* p = PlayerOf(taker);
        if (!p) return;
        p->state = Player_State::MOVE_AUTOMATIC;
        if (p->animator) p->animator->speed = 1.f;
        state = InGameState::PLAYING;
        CanNotifyBand = true;
        Count(*this, false, MatchStats::Restart::ThrowIn);
        break;
    }
    default:
        break;
    }
}

// The goal-line decision and the corner. A goal kick is handed to the goal-kick states at once.
void InGameState_Script::RunCornerSetUp() {
    const Vector3 ball = sphere->transform().position();
    whoLastTouched = lastTouched;
    if (GivesGoalKick(cornerTrigger.Get(), whoLastTouched.Get(), ball)) {
        if (Tagged(whoLastTouched, "PlayerTeam1"))
            eng::Log("||****cornerTrigger.tag:" + (cornerTrigger ? cornerTrigger->tag : std::string()));
        else
            eng::Log((whoLastTouched ? whoLastTouched->name : std::string()) +
                     "****cornerTrigger.tag:" + (cornerTrigger ? cornerTrigger->tag : std::string()));
        if (auto* stats = GetComponent<MatchStats>()) stats->CountGoalKickFromLine();
        state = InGameState::THROW_GATE;
        return;
    }
    if (!cornerSource) return;
    ForBoth(Player_State::RESTING);
    sphere->owner = nullptr;
    // By the toucher just copied, not the one of the previous restart.
    const bool computerTakes = PlaysForHumanSide(whoLastTouched);
    GameObject* t = SearchPlayerNearBall(computerTakes ? oponents : players);
    if (!t) return;
    candidateTothrowBand = t;
    humanRestartWaited = 0.f;
    PutPlayersInCornerArea(oponents, TypePlayer::DEFENDER);
    PutPlayersInCornerArea(players, TypePlayer::ATTACKER);
    const Vector3 flag = cornerSource->transform().position();
    t->transform().SetPosition(Vector3(flag.x, kCornerHeight, flag.z) +
                               CornerTakerOffset(cornerSource->name));
    if (throw_goal) FaceFlat(*t, throw_goal->transform().position());
    sphere->SetVelocity(Vector3(0.f));
    sphere->PlaceAt(flag);
    PlayOn(t, "Idle");
    Count(*this, true, MatchStats::Restart::Corner);
    // The human side attacks +z: its corners are taken at the +z goal line, the computer's at -z.
    const bool ownEnd = SideOfTag(t->tag) == Side::Human ? flag.z < 0.f : flag.z > 0.f;
    if (ownEnd)
        if (auto* stats = GetComponent<MatchStats>()) ++stats->ownEndCorners;
    state = InGameState::CORNER_AIMING;
}

void InGameState_Script::RunCorner() {
    GameObject* taker = candidateTothrowBand.Get();
    switch (state) {
    case InGameState::CORNER:
        RunCornerSetUp();
        break;
    case InGameState::CORNER_AIMING:
        RunSetPieceAiming();
        break;
    case InGameState::CORNER_REMOVING:
        if (!taker) return;
        KeepTakerOffBall(*this, *taker);
        StepBack(*taker);
        if (CurrentIs(taker, "steps_behind")) return;
        PlayOn(taker, "corner_kick");
        eng::Log("||****CORNER_REMOVING_.tag:");
        state = InGameState::CORNER_REMOVING_2;
        break;
    case InGameState::CORNER_REMOVING_2:
        if (!taker) return;
        KeepTakerOffBall(*this, *taker);
        KickAtHalf(*this, *taker);
        if (state == InGameState::CORNER_REMOVED) {
            eng::Log("||****CORNER_REMOVING_2.tag:");
            Count(*this, false, MatchStats::Restart::Corner);
        }
        break;
    case InGameState::CORNER_REMOVED:
        if (SoccerPlayerController* p = PlayerOf(taker)) p->state = Player_State::MOVE_AUTOMATIC;
        penaltyKick = false;
        foulOffender.Reset();
        state = InGameState::PLAYING; // a corner or a free kick has been taken
        break;
    default:
        break;
    }
}

void InGameState_Script::RunGoalKick() {
    GameObject* k = goalKeeper.Get();
    if (!k) return;
    switch (state) {
    case InGameState::THROW_GATE: {
        if (!throw_goal) return;
        const eng::Transform& point = throw_goal->transform();
        sphere->SetVelocity(Vector3(0.f));
        sphere->PlaceAt(point.position());
        k->transform().SetRotation(point.rotation());
        // With a strength the keeper kicks long towards one wing or the other, where the ball is
        // contested and often runs out of play; the exact rules kick it straight up the middle.
        if (strengthApplies)
            k->transform().Rotate(Vector3(0.f,
                                          (eng::Random::Value() < 0.5f ? -1.f : 1.f) *
                                              eng::Random::Range(kGoalKickWingMin, kGoalKickWingMax),
                                          0.f));
        const Vector3 fwd = k->transform().forward();
        const Vector3 at = k->transform().position();
        k->transform().SetPosition(
            Vector3(point.position().x - fwd.x, at.y - fwd.y, point.position().z - fwd.z));
        SetKeeperState(k, GoalKeeper_State::THROW_GATE);
        ForBoth(Player_State::GO_ORIGIN);
        sphere->owner = nullptr;
        if (center) transform().LookAt(center->transform().position());
        PlayOn(k, "steps_behind");
        Count(*this, true, MatchStats::Restart::GoalKick);
        state = InGameState::THROW_GATE_RUN;
        break;
    }
    case InGameState::THROW_GATE_RUN:
        StepBack(*k);
        if (center) transform().LookAt(center->transform().position());
        PlayOn(k, "corner_kick");
        state = InGameState::THROW_GATE_REMOVING;
        break;
    case InGameState::THROW_GATE_REMOVING: {
        if (!throw_goal) return;
        const Vector3 ball = sphere->transform().position();
        k->transform().SetPosition(k->transform().position() +
                                   k->transform().forward() * eng::Time::deltaTime());
        if (NormalizedTimeOf(k) >= kGoalKickFrom) {
            if (center) transform().LookAt(center->transform().position());
            force = eng::Random::Range(kGoalKickForceMin, kGoalKickForceMax);
            sphere->AddForce(k->transform().forward() * force + kGoalKickExtra);
        }
        if (!CurrentIs(k, "corner_kick") &&
            eng::SqrMagnitude(ball - throw_goal->transform().position()) >= 1e-10f) {
            SetKeeperState(k, GoalKeeper_State::GO_ORIGIN);
            state = InGameState::PLAYING;
            Count(*this, false, MatchStats::Restart::GoalKick);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace soccer
