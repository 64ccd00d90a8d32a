// Timed calls and stepped routines in game time, under time scale 0 and with their owners.
#include <gtest/gtest.h>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Random.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

// Steps a scene by a fixed frame length and checks which scheduled calls and coroutines ran, when
// and in what order. The components are probes: their methods and routines note each run in
// counters or traces, and the tests compare these after a chosen number of steps. At time scale 1
// game time is steps times frame length, so each step count decides which due times have passed.
// The last test instead runs one scene twice and compares the results.
class Caller : public Component {
public:
    int once = 0, repeats = 0;
    std::vector<float> repeatTimes;
    void Once() { ++once; }
    void Repeat() {
        ++repeats;
        repeatTimes.push_back(Time::time());
    }
};

class Stepper : public Component {
public:
    std::vector<std::string> trace;
    bool gate = false;
    int ticks = 0;
    Routine Ticks() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Inner() {
        trace.push_back("inner-start");
        co_await NextFrame{};
        trace.push_back("inner-end");
    }
    Routine Main() {
        trace.push_back("start");
        co_await WaitSeconds{0.5f};
        trace.push_back("after-wait@" + std::to_string(Time::frameCount()));
        co_await Inner();
        trace.push_back("after-inner");
        co_await WaitUntil{[this] { return gate; }};
        trace.push_back("gate");
        co_await WaitFixed{};
        trace.push_back("fixed");
    }
};

} // namespace

TEST(TimedCalls, RunInGameTimeAndStopWhilePaused) {
    SceneFixture f(0.1f);
    Caller* c = nullptr;
    f.Build([&](Scene& s) { c = &s.Spawn("c").Add<Caller>(); });
    // 0.35 falls between the frames at 0.3 and 0.4, so the call has to wait for the first frame at
    // or past its due time.
    c->Invoke(&Caller::Once, 0.35f);
    c->InvokeRepeating(&Caller::Repeat, 0.2f, 0.5f);
    f.Step(3); // t = 0.3
    EXPECT_EQ(c->once, 0);
    EXPECT_EQ(c->repeats, 1);
    EXPECT_TRUE(c->IsInvoking(&Caller::Once));
    Time::SetTimeScale(0.f);
    f.Step(50);
    EXPECT_EQ(c->once, 0); // paused: nothing runs
    EXPECT_EQ(c->repeats, 1);
    Time::SetTimeScale(1.f);
    f.Step(1); // t = 0.4
    EXPECT_EQ(c->once, 1);
    EXPECT_FALSE(c->IsInvoking(&Caller::Once));
    f.Step(10); // t = 1.4: repeats at 0.2, 0.7, 1.2
    EXPECT_EQ(c->repeats, 3);
    c->CancelInvoke(&Caller::Repeat);
    f.Step(20);
    EXPECT_EQ(c->repeats, 3);
}

TEST(TimedCalls, CatchUpWithinOneLongFrameAndDieWithOwner) {
    SceneFixture f(0.25f);
    // A Ref rather than a raw pointer, because it is tested after the owner is destroyed and must
    // then read as empty.
    Ref<Caller> c;
    f.Build([&](Scene& s) { c = &s.Spawn("c").Add<Caller>(); });
    c->InvokeRepeating(&Caller::Repeat, 0.f, 0.1f);
    f.Step(1); // t = 0.25: due at 0, 0.1, 0.2
    EXPECT_EQ(c->repeats, 3);
    f.scene().Destroy(c->gameObject());
    f.Step(5);
    EXPECT_FALSE(c);
    // The repeating call would otherwise stay scheduled for good, so an empty timer list shows
    // that it went with its owner.
    EXPECT_EQ(f.engine().timers().Count(), 0u);
}

namespace {
class OrderedCaller : public Component {
public:
    std::vector<std::string> order;
    void X() {
        order.push_back("X");
        Invoke(&OrderedCaller::W, 0.f); // due now: runs this frame, after what was scheduled before
    }
    void Y() { order.push_back("Y"); }
    void Z() { order.push_back("Z"); }
    void R() { order.push_back("R"); }
    void W() { order.push_back("W"); }
    void Off() {
        order.push_back("Off");
        // Y is due at the same moment but was scheduled after Off, so it is still pending here and
        // never runs.
        CancelInvoke(&OrderedCaller::Y);
    }
};
} // namespace

// Calls due at the same time run in the order they were first scheduled; a repeating call keeps
// its first place each time it comes round; calls added or cancelled by a call take effect at once.
TEST(TimedCalls, EqualTimesRunInSchedulingOrder) {
    // 0.25 and its multiples are exact in binary floating point, so the due times below are truly
    // equal and only the scheduling order can decide.
    SceneFixture f(0.25f);
    OrderedCaller* c = nullptr;
    f.Build([&](Scene& s) { c = &s.Spawn("c").Add<OrderedCaller>(); });
    c->Invoke(&OrderedCaller::X, 0.5f);
    c->InvokeRepeating(&OrderedCaller::R, 0.25f, 0.25f);
    c->Invoke(&OrderedCaller::Y, 0.5f);
    c->Invoke(&OrderedCaller::Z, 0.25f);
    f.Step(2); // t = 0.5
    // At 0.25 R precedes Z, being scheduled earlier. At 0.5 the order is X, R, Y as first
    // scheduled, then W, which X added during that frame.
    EXPECT_EQ(c->order, (std::vector<std::string>{"R", "Z", "X", "R", "Y", "W"}));
    c->order.clear();
    c->Invoke(&OrderedCaller::Off, 0.25f); // due with R at 0.75, scheduled after it
    c->Invoke(&OrderedCaller::Y, 0.25f);
    f.Step(2); // t = 1.0
    EXPECT_EQ(c->order, (std::vector<std::string>{"R", "Off", "R"}));
}

TEST(Routines, StepThroughWaitsNestedRoutinesAndPhases) {
    SceneFixture f(0.1f);
    Stepper* s = nullptr;
    f.Build([&](Scene& sc) { s = &sc.Spawn("s").Add<Stepper>(); });
    f.Step();
    // Started at t = 0.1 after one step, so the 0.5 s wait ends at 0.6 and not at 0.5.
    s->StartCoroutine(s->Main());
    EXPECT_EQ(s->trace, (std::vector<std::string>{"start"})); // runs to its first wait at once
    f.Step(4);                                                // t = 0.5
    EXPECT_EQ(s->trace.size(), 1u);
    f.Step(1); // t = 0.6: frame 6
    ASSERT_EQ(s->trace.size(), 3u);
    EXPECT_EQ(s->trace[1], "after-wait@6");
    EXPECT_EQ(s->trace[2], "inner-start");
    f.Step(1);
    EXPECT_EQ(s->trace.back(), "after-inner");
    f.Step(3);
    EXPECT_EQ(s->trace.back(), "after-inner");
    s->gate = true;
    f.Step(1);
    EXPECT_EQ(s->trace.back(), "gate");
    f.Step(1);
    EXPECT_EQ(s->trace.back(), "fixed");
    EXPECT_EQ(f.engine().RoutineCount(), 0u);
}

TEST(Routines, PausedGameTimeHoldsWaits) {
    SceneFixture f(0.1f);
    Stepper* s = nullptr;
    f.Build([&](Scene& sc) { s = &sc.Spawn("s").Add<Stepper>(); });
    s->StartCoroutine(s->Main());
    Time::SetTimeScale(0.f);
    // 100 steps would be 10 s of running time, far past the 0.5 s wait; at scale 0 none of it
    // counts.
    f.Step(100);
    EXPECT_EQ(s->trace.size(), 1u);
}

// The engine pause holds timed calls and the routines and animation of game play; an owner that
// runs while paused keeps its routines (frame waits) and its animation (on frame time).
TEST(EnginePause, HoldsTimedCallsRoutinesAndAnimationOfPausableOwners) {
    SceneFixture f(0.1f);
    Caller* c = nullptr;
    Stepper* game = nullptr;
    Stepper* ui = nullptr;
    Animator* walk = nullptr;
    Animator* blink = nullptr;
    f.Build([&](Scene& s) {
        c = &s.Spawn("c").Add<Caller>();
        game = &s.Spawn("game").Add<Stepper>();
        ui = &s.Spawn("ui").Add<Stepper>();
        ui->SetProcessMode(ProcessMode::Always);
        walk = &s.Spawn("walker").Add<Animator>();
        walk->AddState("Walk", 10.f);
        blink = &s.Spawn("blinker").Add<Animator>();
        blink->AddState("Blink", 10.f);
        blink->SetProcessMode(ProcessMode::Always);
    });
    f.engine().GetOrAddSystem<AnimationSystem>();
    f.Step();
    c->Invoke(&Caller::Once, 0.15f);
    game->StartCoroutine(game->Main());
    ui->StartCoroutine(ui->Main());
    game->StartCoroutine(game->Ticks());
    ui->StartCoroutine(ui->Ticks());
    const float walkAt = walk->GetCurrentAnimatorStateInfo().normalizedTime;
    const float blinkAt = blink->GetCurrentAnimatorStateInfo().normalizedTime;
    Time::SetPaused(true);
    f.Step(20);
    EXPECT_EQ(c->once, 0);
    EXPECT_EQ(game->trace.size(), 1u);
    EXPECT_EQ(ui->trace.size(), 1u) << "a game-time wait holds even for the interface";
    EXPECT_EQ(game->ticks, 1);
    EXPECT_EQ(ui->ticks, 21) << "frame waits go on for an owner that runs while paused";
    EXPECT_FLOAT_EQ(walk->GetCurrentAnimatorStateInfo().normalizedTime, walkAt);
    EXPECT_NEAR(blink->GetCurrentAnimatorStateInfo().normalizedTime, blinkAt + 0.2f, 1e-4f);
    Time::SetPaused(false);
    f.Step(2);
    EXPECT_EQ(c->once, 1);
    EXPECT_GT(walk->GetCurrentAnimatorStateInfo().normalizedTime, walkAt);
}

TEST(Routines, StopWhenOwnerDeactivatedOrDestroyed) {
    SceneFixture f(0.1f);
    Stepper *a = nullptr, *b = nullptr;
    f.Build([&](Scene& sc) {
        a = &sc.Spawn("a").Add<Stepper>();
        b = &sc.Spawn("b").Add<Stepper>();
    });
    a->StartCoroutine(a->Main());
    b->StartCoroutine(b->Main());
    EXPECT_EQ(f.engine().RoutineCount(), 2u);
    a->gameObject().SetActive(false);
    f.scene().Destroy(b->gameObject());
    f.Step(10);
    EXPECT_EQ(f.engine().RoutineCount(), 0u);
    // Reactivating the object must not revive the routine that deactivation stopped.
    a->gameObject().SetActive(true);
    f.Step(10);
    EXPECT_EQ(a->trace.size(), 1u); // never resumed
    // Disabling only the component does not stop its routines.
    a->StartCoroutine(a->Main());
    a->SetEnabled(false);
    f.Step(6);
    // The trace holds two "start" entries by now, so a third proves that the new routine got past
    // its 0.5 s wait within 0.6 s.
    EXPECT_GT(a->trace.size(), 2u);
}

TEST(Determinism, DemoSceneRepeatsExactly) {
    auto run = [] {
        SceneFixture f(1.f / 60.f, 42);
        f.Load("Demo", [](Scene& s) {
            for (int i = 0; i < 5; ++i) {
                auto& o = s.Spawn("w");
                o.Add<Caller>();
                o.At({Random::Range(-5.f, 5.f), 0.f, Random::Range(-5.f, 5.f)});
            }
        });
        f.Step(120);
        std::string out;
        for (auto& o : f.scene().objects()) {
            Vector3 p = o->transform().position();
            out += std::to_string(p.x) + "," + std::to_string(p.z) + ";";
        }
        // The next random number is part of the result, so a run that drew more or fewer numbers
        // differs even if all positions match.
        return out + std::to_string(Random::NextU32());
    };
    EXPECT_EQ(run(), run());
}
