#include "minigames/billard/BillardGame.h"

#include <cmath>
#include <optional>

#include "engine_interface/core/Random.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/render/Camera.h"
#include "minigames/common/Pointer.h"

namespace minigames::billard {

using namespace eng;

void PoolBall::OnCollisionEnter(const Collision& c) {
    if (number == kCue && owner && c.gameObject) owner->CueTouched(*c.gameObject);
}

void BillardGame::Awake() {
    // The physics step is shared by the whole engine, so the old value is kept here and OnDestroy
    // puts it back.
    m_savedStep = Time::fixedDeltaTime();
    Time::SetFixedDeltaTime(physicsStep);
}

void BillardGame::OnDestroy() {
    Time::SetFixedDeltaTime(m_savedStep);
}

std::array<Vector2, kBalls> BillardGame::Positions() const {
    // A missing ball stays at (0, 0) and a pocketed one still reports its body's position, so
    // callers have to check which balls are in play.
    std::array<Vector2, kBalls> p{};
    for (int i = 0; i < kBalls; ++i)
        if (balls[i]) {
            Vector3 w = balls[i]->position();
            p[i] = {w.x, w.z};
        }
    return p;
}

void BillardGame::CueTouched(const GameObject& other) {
    // The first ball touched is kept for the whole shot; later contacts do not replace it.
    if (!m_rolling || m_facts.firstContact >= 0) return;
    if (auto* b = other.GetComponent<PoolBall>(); b && b->number != kCue) m_facts.firstContact = b->number;
}

bool BillardGame::Shoot(Vector2 direction, float speed) {
    if (m_rolling || m_rules.over() || !balls[kCue] || !game || game->finished()) return false;
    float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (!(len > 1e-4f) || !std::isfinite(speed)) return false;
    direction /= len;
    speed = std::clamp(speed, 0.2f, maxSpeed);
    balls[kCue]->SetVelocity({direction.x * speed, 0.f, direction.y * speed});
    m_facts = {};
    m_rolling = true;
    m_ballInHand = false;
    game->LockStrength();
    m_rollTime = 0.f;
    ++m_shots;
    ShowAim(false);
    game->Report("shots", std::to_string(m_shots));
    return true;
}

void BillardGame::FixedUpdate() {
    if (!m_rolling) return;
    const float dt = Time::fixedDeltaTime();
    for (int i = 0; i < kBalls; ++i) {
        Rigidbody* rb = balls[i].Get();
        if (!rb || !rb->gameObject().activeInHierarchy()) continue;
        Vector3 v = rb->velocity();
        // Dropping the vertical part keeps balls from hopping and leaves the speed limit and
        // slowing to work in the plane.
        v.y = 0.f;
        float s = Magnitude(v);
        if (s > maxSpeed) v *= maxSpeed / s;
        // A fixed amount comes off per second rather than a share of the speed, so a ball comes to
        // a full stop. The floor at zero keeps it from rolling backwards.
        float slower = std::max(0.f, s - rollingDecel * dt);
        rb->SetVelocity(s > 1e-6f ? v * (slower / s) : Vector3(0.f));
        // Into a pocket.
        Vector3 p = rb->position();
        for (const Vector2& pocket : Pockets()) {
            float dx = p.x - pocket.x, dz = p.z - pocket.y;
            // A ball drops when its centre is inside the pocket's circle. It is then switched off,
            // and the activity check above skips it from the next step on, so it is recorded once
            // per shot.
            if (dx * dx + dz * dz > kPocketRadius * kPocketRadius) continue;
            m_facts.pocketed.push_back(i);
            rb->SetVelocity(Vector3(0.f));
            rb->gameObject().SetActive(false);
            break;
        }
    }
}

void BillardGame::Update() {
    if (!game) return;
    // On a screen taller than wide (a phone held upright) the view turns a quarter so the table's
    // length runs up the screen; either way the camera rises until the rails fit.
    if (Camera* cam = Camera::main()) {
        const float aspect = std::max(0.1f, cam->aspect());
        const bool upright = aspect < 1.f;
        const float tanHalf = std::tan(0.5f * cam->fieldOfView * kDeg2Rad);
        const float across = (upright ? kHalfWidth : kHalfLength) + 0.2f;
        const float along = (upright ? kHalfLength : kHalfWidth) + 0.2f;
        const float fit = std::max(across / (tanHalf * aspect), along / tanHalf);
        Vector3 at = cam->transform().position();
        at.y = std::max(cameraHeight, fit);
        at.z = upright ? 0.f : cameraOffset; // wide, a little south, clear of the title row
        cam->transform().SetPosition(at);
        cam->transform().SetEulerAngles({90.f, upright ? 90.f : 0.f, 0.f});
    }
    bool finite = true;
    for (auto& b : balls)
        if (b) finite = finite && IsFinite(b->position());
    game->NoteFrame(finite);
    if (game->finished()) return;
    if (m_rolling) {
        m_rollTime += Time::deltaTime();
        bool moving = false;
        for (auto& b : balls)
            if (b && b->gameObject().activeInHierarchy() && Magnitude(b->velocity()) > stopSpeed)
                moving = true;
        if (!moving || m_rollTime > 20.f) Settle();
        return;
    }
    if (m_rules.shooter() == 1) {
        m_wait += Time::deltaTime();
        if (m_wait < computerPause) return;
        m_wait = 0.f;
        ComputerShot();
        return;
    }
    if (m_ballInHand) {
        PlaceByPointer();
        return;
    }
    // The player: press on the table, pull back from the cue ball, let go.
    PointerFrame p = ReadPointer();
    Vector2 at;
    if (p.down && PointerOnTable(p.position, at)) m_aiming = true;
    if (!m_aiming) return;
    // Only the press has to be on the table: the pull may go past its edge.
    Vector2 cue = Positions()[kCue];
    PointerOnTable(p.position, at);
    Vector2 pull = cue - at;
    float len = std::sqrt(pull.x * pull.x + pull.y * pull.y);
    float speed = std::min(maxSpeed, len / pullPerSpeed);
    const bool enough = len > 0.02f && std::isfinite(len);
    ShowAim(enough, enough ? pull / len : Vector2(1.f, 0.f), speed, len);
    if (p.up || !p.held) {
        m_aiming = false;
        ShowAim(false);
        if (enough) Shoot(pull, speed);
    }
}

namespace {
// A spread of about `sigma` either way (the sum of three uniform draws), from the seeded source.
float Spread(float sigma) {
    return sigma * (Random::Range(-1.f, 1.f) + Random::Range(-1.f, 1.f) + Random::Range(-1.f, 1.f));
}
} // namespace

void BillardGame::ComputerShot() {
    if (m_ballInHand) PutCueBall(billard::PlaceCueBall(m_rules, 1, Positions()));
    const Strength strength = game->strength();
    // Aim error (degrees) and speed error by strength; an easy computer also takes any pot it
    // sees rather than the easiest.
    const float aimError = strength == Strength::Easy ? 2.6f : strength == Strength::Normal ? 1.1f : 0.3f;
    const float speedError = strength == Strength::Easy     ? 0.12f
                             : strength == Strength::Normal ? 0.06f
                                                            : 0.02f;
    const auto pos = Positions();
    std::optional<ShotPlan> plan;
    auto pots = Pots(m_rules, 1, pos);
    if (!pots.empty()) {
        const int choices = strength == Strength::Easy ? std::min<int>(3, static_cast<int>(pots.size())) : 1;
        plan = pots[static_cast<size_t>(Random::Range(0, choices))];
    } else {
        plan = SafeHit(m_rules, 1, pos);
    }
    if (!plan) {
        Shoot({1.f, 0.f}, 1.f);
        return;
    }
    const float turn = Spread(aimError) * kDeg2Rad;
    const Vector2 d = plan->direction;
    const Vector2 aimed{d.x * std::cos(turn) - d.y * std::sin(turn),
                        d.x * std::sin(turn) + d.y * std::cos(turn)};
    Shoot(aimed, plan->speed * (1.f + Spread(speedError)));
}

void BillardGame::PutCueBall(Vector2 spot) {
    Rigidbody* cue = balls[kCue].Get();
    if (!cue) return;
    cue->gameObject().SetActive(true);
    cue->SetPosition(ToWorld(spot));
    cue->SetVelocity(Vector3(0.f));
}

void BillardGame::PlaceByPointer() {
    PointerFrame p = ReadPointer();
    Vector2 at;
    if (p.down && PointerOnTable(p.position, at)) m_placing = true;
    if (!m_placing) return;
    PointerOnTable(p.position, at);
    const auto pos = Positions();
    const Vector2 spot = OnCloth(at);
    const bool fits = CueBallFits(m_rules, pos, spot);
    if (fits) PutCueBall(spot);
    if (p.up || !p.held) {
        m_placing = false;
        if (CueBallFits(m_rules, Positions(), Positions()[kCue])) {
            m_ballInHand = false;
            game->SetStatus("Pull back from the cue ball and let go to shoot");
        }
    }
}

void BillardGame::RespotBlack() {
    Rigidbody* black = balls[kBlack].Get();
    if (!black) return;
    const auto pos = Positions();
    Vector2 spot = FootSpot();
    // Behind the foot spot, along the table's length, until nothing is in the way.
    for (int tries = 0; tries < 30; ++tries) {
        bool free = true;
        for (int i = 0; i < kBalls; ++i)
            if (i != kBlack && balls[i] && balls[i]->gameObject().activeInHierarchy()) {
                Vector2 d = pos[i] - spot;
                free = free && d.x * d.x + d.y * d.y > 4.5f * kBallRadius * kBallRadius;
            }
        if (free) break;
        spot.x = std::min(spot.x + 2.2f * kBallRadius, kHalfLength - 2.f * kBallRadius);
    }
    black->gameObject().SetActive(true);
    black->SetPosition(ToWorld(spot));
    black->SetVelocity(Vector3(0.f));
}

// Intersects the pointer's ray with the plane through the ball centres. The point is written
// before the bounds test, so a false result may still come with a usable position beyond the
// rails.
bool BillardGame::PointerOnTable(Vector2 screen, Vector2& table) const {
    Camera* cam = Camera::main();
    if (!cam) return false;
    Ray r = cam->ScreenPointToRay(screen);
    if (std::fabs(r.direction.y) < 1e-5f) return false;
    float t = (kBallRadius - r.origin.y) / r.direction.y;
    if (t <= 0.f) return false;
    Vector3 w = r.GetPoint(t);
    table = {w.x, w.z};
    return std::fabs(w.x) < kHalfLength + 0.15f && std::fabs(w.z) < kHalfWidth + 0.15f;
}

void BillardGame::ShowAim(bool on, Vector2 dir, float speed, float pull) {
    for (auto* o : {aimLine.Get(), cueStick.Get(), ghostBall.Get()})
        if (o) o->SetActive(on);
    if (!on || !balls[kCue]) return;
    const Vector3 cue = balls[kCue]->position();
    const Vector3 d{dir.x, 0.f, dir.y};
    // The first ball on the line: where the cue ball would touch it (the ghost ball).
    const auto pos = Positions();
    const Vector2 from = pos[kCue];
    float contact = -1.f;
    for (int i = 1; i < kBalls; ++i) {
        if (!m_rules.onTable(i) || !balls[i] || !balls[i]->gameObject().activeInHierarchy()) continue;
        const Vector2 w = pos[i] - from;
        const float along = w.x * dir.x + w.y * dir.y;
        const float off2 = w.x * w.x + w.y * w.y - along * along;
        const float reach2 = 4.f * kBallRadius * kBallRadius;
        if (along <= 0.f || off2 > reach2) continue;
        const float t = along - std::sqrt(reach2 - off2);
        if (contact < 0.f || t < contact) contact = t;
    }
    // The guide runs to the ghost ball, or as far as the shot's strength shows.
    const float length = contact > 0.f ? contact : 0.15f + 0.35f * speed;
    if (aimLine) {
        aimLine->transform().SetPosition(cue + d * (length * 0.5f));
        aimLine->transform().SetRotation(LookRotation(d));
        aimLine->transform().SetLocalScale({0.008f, 0.004f, length});
    }
    if (ghostBall) {
        ghostBall->SetActive(contact > 0.f);
        ghostBall->transform().SetPosition(cue + d * contact);
    }
    if (cueStick) {
        const float stick = 1.2f, gap = kBallRadius + 0.02f + std::min(pull, 0.35f);
        cueStick->transform().SetPosition(cue - d * (gap + stick * 0.5f) +
                                          Vector3(0.f, 0.07f, 0.f)); // over the cushions
        cueStick->transform().SetRotation(LookRotation(d));
        cueStick->transform().SetLocalScale({0.016f, 0.016f, stick});
    }
}

void BillardGame::PlaceCueBall() {
    Rigidbody* cue = balls[kCue].Get();
    if (!cue) return;
    auto pos = Positions();
    Vector2 spot = CueSpot();
    // Along the table's length until no ball is in the way.
    for (int tries = 0; tries < 40; ++tries) {
        bool free = true;
        for (int i = 1; i < kBalls; ++i)
            if (m_rules.onTable(i) && balls[i] && balls[i]->gameObject().activeInHierarchy()) {
                Vector2 d = pos[i] - spot;
                // Touching balls are two radii apart, a squared distance of 4 radii squared; 4.5
                // asks for about 2.12 radii and so leaves a small gap. After 40 tries the last
                // spot is taken as it is.
                free = free && d.x * d.x + d.y * d.y > 4.5f * kBallRadius * kBallRadius;
            }
        if (free) break;
        spot.x -= 2.2f * kBallRadius;
    }
    cue->gameObject().SetActive(true);
    cue->SetPosition(ToWorld(spot));
    cue->SetVelocity(Vector3(0.f));
}

void BillardGame::Settle() {
    m_rolling = false;
    for (auto& b : balls)
        if (b) b->SetVelocity(Vector3(0.f));
    const int shooter = m_rules.shooter();
    ShotVerdict v = m_rules.Decide(m_facts);
    const bool cueDown = !balls[kCue] || !balls[kCue]->gameObject().activeInHierarchy();
    if (cueDown) PlaceCueBall(); // back on the cloth, where the side in hand may move it
    m_ballInHand = v.ballInHand;
    if (v.respotBlack) RespotBlack();
    // The player's score: ten for every ball of his group down, a hundred for the game.
    int mine = m_rules.groupOf(0) == Group::None ? 0 : 7 - m_rules.Remaining(0);
    game->SetScore(10 * mine + (v.gameOver && v.winner == 0 ? 100 : 0));
    if (v.foul) ++m_fouls;
    game->Report("fouls", std::to_string(m_fouls));
    std::string who = shooter == 0 ? "You: " : "Computer: ";
    game->SetStatus(who + v.why +
                    (v.gameOver ? ""
                     : m_rules.shooter() == 0 && v.ballInHand
                         ? ". Ball in hand: drag the cue ball, then shoot"
                     : m_rules.shooter() == 0 ? ". Your shot"
                     : v.ballInHand           ? ". The computer has the ball in hand"
                                              : ". The computer's shot"));
    if (v.gameOver) {
        bool won = v.winner == 0;
        game->Finish(won, won ? "You won!" : "The computer won",
                     (shooter == 0 ? "You: " : "The computer: ") + std::string(v.why));
    }
    auto group = [](Group g) {
        return g == Group::Solids ? "\"solids\"" : g == Group::Stripes ? "\"stripes\"" : "\"open\"";
    };
    game->Report("your_group", group(m_rules.groupOf(0)));
    game->Report("balls_left", std::to_string([&] {
                     int n = 0;
                     for (int b = 1; b < kBalls; ++b)
                         n += m_rules.onTable(b) ? 1 : 0;
                     return n;
                 }()));
}

} // namespace minigames::billard
