#include "flick_soccer/playerController.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/DebugDraw.h"
#include "flick_soccer/TeamsManager.h"

namespace flick {

using eng::Vector3;

namespace {

constexpr float kHelperDepth = -0.5f;

// Angle in degrees between two vectors, 0 when either is too short to tell.
float AngleOf(const Vector3& a, const Vector3& b) {
    const float lengths = eng::Magnitude(a) * eng::Magnitude(b);
    if (lengths < 1e-15f) return 0.f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN, hence
    // the clamp. The result has no sign and runs from 0 to 180.
    return std::acos(eng::Clamp(eng::Dot(a, b) / lengths, -1.f, 1.f)) * 57.29578f;
}

std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

} // namespace

// The cap applies before the factor: with a maximum of 3, a drag of 2 gives 18 and a drag of 5
// gives 27.
float playerController::PowerFor(float distance, float maxDistance) {
    return std::fabs(std::min(distance, maxDistance)) * kPowerPerMetre;
}

// Grows fast at first and then flattens: 0 gives 1, 2 gives 7.6 and 6 gives 14.2.
float playerController::ArrowScale(float safe) {
    return std::log2(safe * 0.5f + 1.f) * 2.2f * 3.f + 1.f;
}

Vector3 playerController::LaunchImpulse(const Vector3& direction, float power, float teamPower) {
    Vector3 f = -direction * power * TeamsManager::LaunchFactor(teamPower);
    if (eng::Magnitude(f) >= kReduceFrom) f *= 0.85f;
    return f;
}

// Discs lie on the board face up towards the camera; their printed top faces down the board's y
// axis, so on the board a disc's forward is its -y and its right is its +x.
Vector3 playerController::BoardForward() const {
    return transform().rotation() * eng::vec::down;
}
Vector3 playerController::BoardRight() const {
    return transform().rotation() * eng::vec::right;
}

// The first object with `tag`, hidden or not: the first unit to wake hides the shared drag visuals,
// and every unit after it must still find them.
static eng::GameObject* FindTagged(const char* tag) {
    for (const auto& o : eng::CurrentScene().objects())
        if (!o->IsDestroyed() && o->CompareTag(tag)) return o.get();
    return nullptr;
}

void playerController::Awake() {
    auto byTag = [](eng::Ref<eng::GameObject>& slot, const char* tag) {
        if (!slot) slot.Reset(FindTagged(tag));
    };
    byTag(helperBegin, "mouseHelperBegin");
    byTag(helperEnd, "mouseHelperEnd");
    byTag(arrowPlane, "helperArrow");
    byTag(shootCircle, "shootCircle");
    byTag(aimPivot, "aimPivot");
    byTag(aimArrow, "aimArrow");
    byTag(aimArrowBody, "aimArrowBody");
    byTag(gameController, "GameController");
    currentDistance = 0.f;
    pwr = 0.1f;
    shootDirectionVector = Vector3(0.f);
    if (auto* flow = Flow()) flow->canShoot = true;
    shootTime = static_cast<float>(timeAllowedToShoot);
    HideVisuals();
}

kits::FlickGameController* playerController::Flow() const {
    return gameController ? gameController->GetComponent<kits::FlickGameController>() : nullptr;
}

bool playerController::MyTurn() const {
    const auto* flow = Flow();
    return flow && flow->playersTurn && gameObject().CompareTag("Player");
}
bool playerController::OtherTurn() const {
    const auto* flow = Flow();
    return flow && flow->opponentsTurn && gameObject().CompareTag("Player_2");
}

bool playerController::Keeping() const {
    const auto* flow = Flow();
    return flow && flow->penaltyMode && flow->gameMode == 0 && flow->opponentsTurn && !flow->gameFinished &&
           gameObject().CompareTag("Player");
}

void playerController::KeeperSwipe() {
    kits::FlickGameController* flow = Flow();
    if (!flow || !helperBegin) return;
    const float y = transform().position().y;
    kits::penalty::Dive dive;
    dive.targetY = y + eng::Clamp(helperBegin->transform().position().y - y, -kits::penalty::kDiveReach,
                                  kits::penalty::kDiveReach);
    dive.seconds = kits::penalty::kSwipeDiveSeconds;
    flow->KeeperDive(gameObject(), dive);
}

void playerController::PenaltyKick(kits::FlickGameController& flow, const Vector3& impulse) {
    const float magnitude = eng::Magnitude(impulse);
    if (magnitude <= 0.f) return;
    // The ball goes where the pull points, give or take the side's aim.
    const float err = kits::penalty::PersonAimError(TeamsManager::getTeamSettings(TeamFlag()).z);
    const eng::Vector2 dir =
        kits::penalty::Turned({impulse.x / magnitude, impulse.y / magnitude}, eng::Random::Range(-err, err));
    if (!flow.PenaltyKick(gameObject().tag, dir, kits::penalty::KickSpeed(magnitude))) return;
    // The kicker follows through a little behind the ball.
    if (auto* rb = GetComponent<eng::Rigidbody>())
        rb->AddForce(Vector3(dir.x, dir.y, 0.f) * 6.f, eng::ForceMode::Impulse);
}

int playerController::TeamFlag() const {
    if (MyTurn()) return eng::PlayerPrefs::GetInt("PlayerFlag", 0);
    if (OtherTurn()) return eng::PlayerPrefs::GetInt("Player2Flag", 0);
    return -1;
}

void playerController::HideVisuals() {
    for (auto* o : {&arrowPlane, &shootCircle, &aimArrowBody})
        if (*o) (*o)->SetActive(false);
}

void playerController::Update() {
    if (!selectionCircle) return;
    const auto* flow = Flow();
    const bool show =
        flow && !flow->goalHappened && (MyTurn() || OtherTurn() || (Keeping() && !flow->keeperDived()));
    if (selectionCircle->activeSelf() != show) selectionCircle->SetActive(show);
}

void playerController::OnMouseDrag() {
    const auto* flow = Flow();
    if (!flow || !flow->canShoot || !(MyTurn() || OtherTurn())) return;
    if (!helperBegin) return;
    const Vector3 centre = transform().position();
    const Vector3 helper = helperBegin->transform().position();
    const Vector3 v = helper - centre;
    currentDistance = eng::Distance(helper, centre);
    safeDistance = std::min(currentDistance, flow->maxDistance);
    pwr = PowerFor(currentDistance, flow->maxDistance);
    manageArrowTransform();
    const float len = eng::Magnitude(v);
    if (helperEnd && len > 0.00001f) {
        Vector3 mirror = centre - v / len * currentDistance;
        mirror.z = kHelperDepth;
        helperEnd->transform().SetPosition(mirror);
    }
    if (helperEnd) {
        eng::DebugDraw::Line(centre, helper, eng::Color::Green());
        if (arrowPlane) eng::DebugDraw::Line(centre, arrowPlane->transform().position(), eng::Color::Blue());
        eng::DebugDraw::Line(centre, helperEnd->transform().position(), eng::Color::Red());
    }
    castRay();
    shootDirectionVector = len > 0.00001f ? v / len : Vector3(0.f);
}

void playerController::manageArrowTransform() {
    if (currentDistance < kShowThreshold) {
        HideVisuals();
        return;
    }
    for (auto* o : {&arrowPlane, &shootCircle, &aimArrowBody})
        if (*o) (*o)->SetActive(true);
    const Vector3 centre = transform().position();
    if (arrowPlane) arrowPlane->transform().SetPosition(centre + Vector3(0.f, 0.f, 0.03f));
    // The circle sits 0.02 off the arrow plane in z, since flat objects in one plane would flicker
    // against each other.
    if (shootCircle) shootCircle->transform().SetPosition(centre + Vector3(0.f, 0.f, 0.05f));
    const Vector3 v = helperBegin ? helperBegin->transform().position() - centre : Vector3(0.f);
    const float a = AngleOf(v, BoardForward());
    const float b = AngleOf(v, BoardRight());
    // AngleOf has no sign, so the angle to forward tells the two halves apart. For an unrotated
    // disc, a drag up the board has a = 180 and b = 90, giving 90; a drag down has a = 0 and b =
    // 90, giving -90.
    m_theta = a > 90.f ? b : -b;
    const float k = ArrowScale(safeDistance);
    if (arrowPlane) {
        arrowPlane->transform().SetEulerAngles({0.f, 0.f, m_theta});
        arrowPlane->transform().SetLocalScale({k, k, 0.001f});
    }
    if (aimArrow) {
        if (aimPivot) aimArrow->transform().SetPosition(aimPivot->transform().position());
        aimArrow->transform().SetEulerAngles({0.f, 0.f, m_theta});
        if (MyTurn() || OtherTurn()) {
            const float s = TeamsManager::getTeamSettings(TeamFlag()).z;
            // A setting of 5 gives -3.5. The negative x and y scale turns the arrow half round in
            // the board plane.
            const float size = -(s / 2.5f + 1.5f);
            aimArrow->transform().SetLocalScale({size, size, -0.01f});
        }
    }
    if (shootCircle) shootCircle->transform().SetLocalScale({k, k, 0.001f});
}

void playerController::OnMouseUp() {
    kits::FlickGameController* flow = Flow();
    if (!flow) return;
    if (Keeping()) {
        KeeperSwipe();
        return;
    }
    if ((flow->playersTurn && gameObject().CompareTag("Player_2")) ||
        (flow->opponentsTurn && gameObject().CompareTag("Player"))) {
        HideVisuals();
        return;
    }
    eng::Log("currentDistance: " + Num(currentDistance));
    if (currentDistance < kShowThreshold) {
        // Too short to launch: say so rather than do nothing.
        if (flow->canShoot && (MyTurn() || OtherTurn()) && currentDistance > 0.1f)
            flow->ShowHint("PULL FURTHER");
        HideVisuals();
        return;
    }
    if (!flow->canShoot) return;
    // The side whose turn it is must own the unit (a press before any turn flag is set launches nothing).
    if (!(MyTurn() || OtherTurn())) {
        HideVisuals();
        return;
    }
    flow->canShoot = false;
    shootTime = eng::Time::time();
    HideVisuals();

    const Vector3 f = LaunchImpulse(shootDirectionVector, pwr, TeamsManager::getTeamSettings(TeamFlag()).x);
    const float magnitude = eng::Magnitude(f);
    eng::Log("shoot power: " + Num(magnitude));
    m_lastImpulse = f;
    if (flow->penaltyMode) {
        ++flow->playerShoots;
        PenaltyKick(*flow, f);
        return;
    }
    if (auto* rb = GetComponent<eng::Rigidbody>()) rb->AddForce(f, eng::ForceMode::Impulse);

    const bool shot = magnitude > kShotOrPass;
    const bool second = flow->gameMode == 1 && gameObject().CompareTag("Player_2");
    ++(second ? (shot ? flow->player2Shoots : flow->player2Passes)
              : (shot ? flow->playerShoots : flow->playerPasses));
    StartCoroutine(flow->postShot(flow->gameMode == 1 ? gameObject().tag : std::string("Player")));
}

// The ray runs from the unit towards helperEnd for the uncapped drag distance; its hit serves the
// debug lines here and does not affect the launch.
void playerController::castRay() {
    if (!helperEnd) return;
    const Vector3 centre = transform().position();
    const Vector3 to = helperEnd->transform().position() - centre;
    const float len = eng::Magnitude(to);
    ray.origin = centre;
    ray.direction = len > 0.00001f ? to / len : Vector3(0.f);
    if (eng::Physics::Raycast(ray, hitInfo, currentDistance)) {
        const Vector3 d = hitInfo.point - ray.origin;
        eng::DebugDraw::Line(ray.origin, hitInfo.point, eng::Color::Yellow());
        // Mirrors the incoming path at the surface: d = (2, -1, 0) on a normal of (0, 1, 0) leaves
        // as (2, 1, 0).
        eng::DebugDraw::Line(hitInfo.point,
                             hitInfo.point + (d - 2.f * eng::Dot(d, hitInfo.normal) * hitInfo.normal),
                             eng::Color::White());
        eng::DebugDraw::Line(hitInfo.point, hitInfo.point - hitInfo.normal * 3.f, eng::Color::Red());
    }
}

void playerController::sweepTest() {
    if (!helperEnd) return;
    auto* rb = GetComponent<eng::Rigidbody>();
    if (!rb) return;
    const Vector3 dir = eng::Normalized(helperEnd->transform().position() - transform().position());
    eng::RaycastHit hit;
    if (rb->SweepTest(dir, hit, 15.f)) {
        eng::GameObject* o = hit.gameObject();
        eng::Log("if hit ??? : " + Num(hit.distance) + " - " + (o ? o->name : std::string()));
    }
}

} // namespace flick
