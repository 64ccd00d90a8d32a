// Contact and trigger event scripts: which hooks run at which physics step, on both objects,
// in a stable order, and what happens when handlers disable or destroy things.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/core/Engine.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/physics/PhysicsSystem.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

namespace {

using Lines = std::vector<std::string>;

// Records every contact and trigger hook as "<step> <id> <Event> <other object>". The tests
// run one physics step per frame, so the step is the frame number.
class Recorder : public Component {
public:
    Lines* events = nullptr;
    std::string id;
    std::vector<ContactPoint> lastContacts;
    Vector3 lastImpulse{0.f};

    void OnCollisionEnter(const Collision& c) override { Rec("Enter", *c.gameObject, &c); }
    void OnCollisionStay(const Collision& c) override { Rec("Stay", *c.gameObject, &c); }
    void OnCollisionExit(const Collision& c) override { Rec("Exit", *c.gameObject, &c); }
    void OnTriggerEnter(Collider& o) override { Rec("TriggerEnter", o.gameObject(), nullptr); }
    void OnTriggerStay(Collider& o) override { Rec("TriggerStay", o.gameObject(), nullptr); }
    void OnTriggerExit(Collider& o) override { Rec("TriggerExit", o.gameObject(), nullptr); }

private:
    void Rec(const char* what, const GameObject& other, const Collision* c) {
        if (c && c->contactCount() > 0) {
            auto points = c->contacts();
            lastContacts.assign(points.begin(), points.end());
            lastImpulse = c->impulse();
        }
        if (events)
            events->push_back(std::to_string(Time::frameCount()) + " " + id + " " + what + " " + other.name);
    }
};

Recorder& Record(GameObject& o, Lines& events) {
    auto& r = o.Add<Recorder>();
    r.events = &events;
    r.id = o.name;
    return r;
}

GameObject& Ground(Scene& s) {
    auto& g = s.Spawn("Ground").At({0.f, -0.5f, 0.f});
    g.Add<BoxCollider>(Vector3(40.f, 1.f, 40.f));
    return g;
}

GameObject& Ball(Scene& s, const std::string& name, const Vector3& at, RigidbodyDef def = {}) {
    auto& b = s.Spawn(name).At(at);
    b.Add<SphereCollider>(0.5f);
    b.Add<Rigidbody>(def);
    return b;
}

Lines Grep(const Lines& events, const std::string& fragment) {
    Lines out;
    for (auto& l : events)
        if (l.find(fragment) != std::string::npos) out.push_back(l);
    return out;
}

// The ground and a ball dropped onto it from 0.6 m, both recorded, stepped for 50 steps: by then
// the ball rests on the ground.
void BallRestingOnGround(SceneFixture& f, Lines& events) {
    f.Build([&](Scene& s) {
        Record(Ground(s), events);
        Record(Ball(s, "Ball", {0.f, 0.6f, 0.f}), events);
    });
    f.Step(50);
}

int StepOf(const std::string& line) {
    return std::stoi(line.substr(0, line.find(' ')));
}

} // namespace

// A ball moving at a constant 5 m/s (0.1 m per step) through a 2 m thick trigger slab: the
// narrow-phase test gives the exact first and last overlapping steps.
TEST(PhysicsEvents, FallThroughTriggerEntersAndExitsAtExactSteps) {
    SceneFixture f(0.02f);
    Lines events;
    f.Build([&](Scene& s) {
        auto& volume = s.Spawn("Volume").At({0.f, 5.f, 0.f});
        volume.Add<BoxCollider>(Vector3(4.f, 2.f, 4.f)).SetIsTrigger(true);
        Record(volume, events);
        auto& ball = Ball(s, "Ball", {0.f, 10.05f, 0.f}, RigidbodyDef{.useGravity = false});
        Record(ball, events);
    });
    f.scene().Find("Ball")->GetComponent<Rigidbody>()->SetVelocity({0.f, -5.f, 0.f});
    f.Step(80);
    // Bottom below 6 after 36 steps (9.55 - 3.6 = 5.95); top below 4 after 66 (10.55 - 6.6).
    EXPECT_EQ(Grep(events, "TriggerEnter"),
              (Lines{"36 Volume TriggerEnter Ball", "36 Ball TriggerEnter Volume"}));
    EXPECT_EQ(Grep(events, "TriggerExit"),
              (Lines{"66 Volume TriggerExit Ball", "66 Ball TriggerExit Volume"}));
    Lines stays = Grep(events, "Volume TriggerStay Ball");
    ASSERT_EQ(stays.size(), 29u); // steps 37..65
    EXPECT_EQ(StepOf(stays.front()), 37);
    EXPECT_EQ(StepOf(stays.back()), 65);
    EXPECT_TRUE(Grep(events, " Enter").empty()) << "a trigger must not report contacts";
}

TEST(PhysicsEvents, BallSettlingOnGroundEntersOnceAndStays) {
    SceneFixture f(0.02f);
    Lines events;
    Recorder* ballRec = nullptr;
    f.Build([&](Scene& s) {
        Record(Ground(s), events);
        ballRec = &Record(Ball(s, "Ball", {0.f, 1.f, 0.f}), events);
    });
    f.Step(150);
    Lines enters = Grep(events, "Enter");
    ASSERT_EQ(enters.size(), 2u);
    // Unhindered, the ball would reach the ground during step 16; the contact is found and
    // resolved within a step of that.
    EXPECT_GE(StepOf(enters[0]), 16);
    EXPECT_LE(StepOf(enters[0]), 18);
    EXPECT_EQ(enters[0].substr(enters[0].find(' ')), " Ground Enter Ball"); // creation order: Ground first
    EXPECT_EQ(enters[1].substr(enters[1].find(' ')), " Ball Enter Ground");
    EXPECT_TRUE(Grep(events, "Exit").empty());
    int first = StepOf(enters[0]);
    EXPECT_EQ(Grep(events, "Ball Stay Ground").size(), static_cast<size_t>(150 - first));
    float y = f.scene().Find("Ball")->transform().position().y;
    EXPECT_NEAR(y, 0.5f, 0.01f);
    ASSERT_FALSE(ballRec->lastContacts.empty());
    EXPECT_NEAR(ballRec->lastContacts[0].normal.y, 1.f, 1e-3f)
        << "normals point from the other collider to this one";
    EXPECT_NEAR(ballRec->lastContacts[0].point.y, 0.f, 0.01f);
    EXPECT_EQ(ballRec->lastContacts[0].otherCollider, f.scene().Find("Ground")->GetComponent<Collider>());
    EXPECT_GT(ballRec->lastImpulse.y, 0.f) << "the ground pushes the resting ball up";
}

TEST(PhysicsEvents, TeleportOutExitsOnceAtTheNextStep) {
    SceneFixture f(0.02f);
    Lines events;
    BallRestingOnGround(f, events);
    ASSERT_FALSE(Grep(events, "Ball Stay Ground").empty());
    events.clear();
    f.scene().Find("Ball")->transform().SetPosition({0.f, 20.f, 0.f}); // a plain transform write
    f.Step(5);
    EXPECT_EQ(events, (Lines{"51 Ground Exit Ball", "51 Ball Exit Ground"}));
    EXPECT_GT(f.scene().Find("Ball")->transform().position().y, 19.f);
}

TEST(PhysicsEvents, DisablingAColliderReportsExitAtOnce) {
    SceneFixture f(0.02f);
    Lines events;
    BallRestingOnGround(f, events);
    events.clear();
    f.scene().Find("Ground")->GetComponent<Collider>()->SetEnabled(false);
    // Both objects' components are still active: both hear of the end of the contact.
    EXPECT_EQ(events, (Lines{"50 Ground Exit Ball", "50 Ball Exit Ground"}));
    events.clear();
    f.Step(20);
    EXPECT_TRUE(events.empty());
    EXPECT_LT(f.scene().Find("Ball")->transform().position().y, 0.f) << "the ground is gone";
}

TEST(PhysicsEvents, DeactivatingAnObjectInsideATriggerReportsExitToTheOtherSide) {
    SceneFixture f(0.02f);
    Lines events;
    f.Build([&](Scene& s) {
        auto& volume = s.Spawn("Volume");
        volume.Add<SphereCollider>(2.f).SetIsTrigger(true);
        Record(volume, events);
        Record(Ball(s, "Ball", {0.f, 0.f, 0.f}, RigidbodyDef{.useGravity = false}), events);
    });
    f.Step(3);
    events.clear();
    f.scene().Find("Ball")->SetActive(false);
    EXPECT_EQ(events, (Lines{"3 Volume TriggerExit Ball"}))
        << "the inactive ball's own components hear nothing";
    events.clear();
    f.scene().FindIncludingInactive("Ball")->SetActive(true);
    f.Step(1);
    EXPECT_EQ(events, (Lines{"4 Volume TriggerEnter Ball", "4 Ball TriggerEnter Volume"}));
}

// A crate resting on the ground carries a ball. Making the crate kinematic ends its contact
// with the (static) ground, since static and kinematic things report nothing to each other,
// while the ball keeps touching it without a new Enter; switching back re-enters the ground.
TEST(PhysicsEvents, KinematicSwitchWhileTouching) {
    SceneFixture f(0.02f);
    Lines events;
    f.Build([&](Scene& s) {
        Record(Ground(s), events);
        auto& crate = s.Spawn("Crate").At({0.f, 0.5f, 0.f});
        crate.Add<BoxCollider>(Vector3(2.f, 1.f, 2.f));
        crate.Add<Rigidbody>(RigidbodyDef{.mass = 20.f});
        Record(crate, events);
        Record(Ball(s, "Ball", {0.f, 1.6f, 0.f}), events);
    });
    f.Step(50);
    ASSERT_FALSE(Grep(events, "51").size()); // nothing from the future
    ASSERT_FALSE(Grep(events, "50 Ball Stay Crate").empty());
    ASSERT_FALSE(Grep(events, "50 Crate Stay Ground").empty());
    auto* crate = f.scene().Find("Crate")->GetComponent<Rigidbody>();
    events.clear();
    crate->SetIsKinematic(true);
    f.Step(10);
    EXPECT_EQ(Grep(events, "Exit"), (Lines{"51 Ground Exit Crate", "51 Crate Exit Ground"}));
    EXPECT_TRUE(Grep(events, "Enter").empty());
    EXPECT_EQ(Grep(events, "Ball Stay Crate").size(), 10u);
    events.clear();
    crate->SetIsKinematic(false);
    f.Step(10);
    EXPECT_EQ(Grep(events, "Enter"), (Lines{"61 Ground Enter Crate", "61 Crate Enter Ground"}));
    EXPECT_TRUE(Grep(events, "Exit").empty());
    EXPECT_EQ(Grep(events, "Ball Stay Crate").size(), 10u);
    EXPECT_NEAR(f.scene().Find("Ball")->transform().position().y, 1.5f, 0.02f);
}

namespace {

// Destroys (or deactivates) the other object, or its own object, when something enters.
class Breaker : public Component {
public:
    enum class Do { DestroyOther, DestroySelf, DeactivateOther } what = Do::DestroyOther;
    int calls = 0;
    void OnTriggerEnter(Collider& other) override { Act(other.gameObject()); }
    void OnCollisionEnter(const Collision& c) override { Act(*c.gameObject); }

private:
    void Act(GameObject& other) {
        ++calls;
        switch (what) {
        case Do::DestroyOther:
            Destroy(other);
            break;
        case Do::DestroySelf:
            Destroy(gameObject());
            break;
        case Do::DeactivateOther:
            other.SetActive(false);
            break;
        }
    }
};

} // namespace

// Three balls land in one step; the ground's handler destroys each ball it meets. Every event
// of the step still arrives, and each ball's end of contact is reported once, while it lives.
TEST(PhysicsEvents, DestroyingInsideAHandlerIsSafe) {
    SceneFixture f(0.02f);
    Lines events;
    f.Build([&](Scene& s) {
        auto& g = Ground(s);
        g.Add<Breaker>();
        Record(g, events);
        for (int i = 0; i < 3; ++i)
            Record(Ball(s, "Ball" + std::to_string(i), {3.f * i, 1.f, 0.f}), events);
    });
    f.Step(30);
    Lines enters = Grep(events, "Ground Enter");
    ASSERT_EQ(enters.size(), 3u);
    EXPECT_EQ(enters[0].substr(enters[0].find(' ')), " Ground Enter Ball0"); // creation order
    EXPECT_EQ(enters[2].substr(enters[2].find(' ')), " Ground Enter Ball2");
    int step = StepOf(enters[0]);
    // The balls' own recorders run after the ground's breaker destroyed them: they hear nothing.
    EXPECT_TRUE(Grep(events, "Ball0 Enter").empty());
    EXPECT_EQ(Grep(events, "Ground Exit").size(), 3u);
    for (auto& l : Grep(events, "Ground Exit"))
        EXPECT_EQ(StepOf(l), step);
    EXPECT_EQ(f.scene().Find("Ball1"), nullptr);
    EXPECT_EQ(f.engine().GetSystem<PhysicsSystem>()->BodyCount(), 0);
}

TEST(PhysicsEvents, TriggerDestroyingItselfAndDeactivatingOthers) {
    SceneFixture f(0.02f);
    Lines events;
    f.Build([&](Scene& s) {
        auto& mine = s.Spawn("Mine").At({0.f, 0.f, 0.f});
        mine.Add<SphereCollider>(1.f).SetIsTrigger(true);
        mine.Add<Breaker>().what = Breaker::Do::DestroySelf;
        Record(mine, events);
        auto& trap = s.Spawn("Trap").At({0.f, 0.f, 0.f});
        trap.Add<SphereCollider>(1.f).SetIsTrigger(true);
        trap.Add<Breaker>().what = Breaker::Do::DeactivateOther;
        Record(trap, events);
        Record(Ball(s, "Ball", {0.f, 0.f, 0.f}, RigidbodyDef{.useGravity = false}), events);
    });
    f.Step(3);
    // Step 1: Mine meets Ball and destroys itself; Trap then deactivates the ball, whose exits
    // follow the step's other events. Mine's recorder ran after its own breaker: it hears nothing.
    EXPECT_EQ(events,
              (Lines{"1 Ball TriggerEnter Mine", "1 Trap TriggerEnter Ball", "1 Trap TriggerExit Ball"}));
    EXPECT_EQ(f.scene().Find("Mine"), nullptr);
}

// A trigger on a child of a body (a keeper's dive volume) reports to the child's components and
// to the body's object; the body's own colliders never trigger it.
TEST(PhysicsEvents, ChildTriggerReportsToItsObjectAndTheBody) {
    SceneFixture f(0.02f);
    Lines events;
    f.Build([&](Scene& s) {
        auto& keeper = s.Spawn("Keeper").At({0.f, 1.f, 0.f});
        keeper.Add<CapsuleCollider>(0.3f, 1.8f);
        keeper.Add<Rigidbody>(RigidbodyDef{.isKinematic = true});
        Record(keeper, events);
        auto& dive = keeper.Child("DiveVolume", {2.f, 0.f, 0.f});
        dive.Add<BoxCollider>(Vector3(2.f, 2.f, 2.f)).SetIsTrigger(true);
        Record(dive, events);
        Record(Ball(s, "Ball", {2.f, 3.f, 0.f}, RigidbodyDef{.useGravity = false}), events);
    });
    f.scene().Find("Ball")->GetComponent<Rigidbody>()->SetVelocity({0.f, -5.f, 0.f});
    f.Step(10); // the bottom (2.5 - 0.1 n) is below the volume's top (2) after 6 steps
    EXPECT_EQ(Grep(events, "TriggerEnter"),
              (Lines{"6 DiveVolume TriggerEnter Ball", "6 Keeper TriggerEnter Ball",
                     "6 Ball TriggerEnter DiveVolume"}));
    EXPECT_TRUE(Grep(events, "Keeper TriggerEnter DiveVolume").empty());
}

// Bodies at touching distance from a trigger's face: resting exactly on it from outside is not
// inside (a trigger reports what reaches into it), a millimetre in is inside, a millimetre out
// is not. The same for a sphere, a box and a box turned about the face's normal, on every face.
TEST(PhysicsEvents, TriggerOverlapAtTouchingDistance) {
    struct Case {
        const char* shape;
        float gap; // metres between the body and the trigger's face; negative inside
        bool inside;
    };
    const Case cases[] = {
        {"sphere", 0.f, false},
        {"sphere", -0.001f, true},
        {"sphere", 0.001f, false},
        {"box", 0.f, false},
        {"box", -0.001f, true},
        {"box", 0.001f, false},
        {"turned", 0.f, false},
        {"turned", -0.001f, true},
        {"turned", 0.001f, false},
        // Well in and clearly out, and an upright capsule (0.25 m round, 1 m long).
        {"sphere", -0.3f, true},
        {"sphere", 0.02f, false},
        {"capsule", 0.f, false},
        {"capsule", -0.001f, true},
        {"capsule", 0.001f, false},
        {"capsule", -0.3f, true},
        {"capsule", 0.02f, false},
        {"box", -0.3f, true},
        {"box", -0.6f, true},
        {"box", 0.02f, false},
        {"turned", -0.3f, true},
        {"turned", 0.05f, false},
    };
    const Vector3 faces[] = {vec::up, -vec::up, vec::right, -vec::forward};
    for (const Case& c : cases)
        for (const Vector3& n : faces) {
            SceneFixture f(0.02f);
            Lines events;
            f.Build([&](Scene& s) {
                auto& volume = s.Spawn("Volume").At({1.f, 2.f, 3.f});
                volume.Add<BoxCollider>(Vector3(4.f, 2.f, 6.f)).SetIsTrigger(true);
                Record(volume, events);
                const std::string shape = c.shape;
                float half = shape == "sphere" ? 0.5f : shape == "capsule" && n.y != 0.f ? 0.5f : 0.25f;
                float reach = n.y != 0.f ? 1.f : n.x != 0.f ? 2.f : 3.f; // the volume's half size along n
                auto& body = s.Spawn("Body").At(Vector3(1.f, 2.f, 3.f) + n * (reach + half + c.gap));
                if (shape == "sphere")
                    body.Add<SphereCollider>(0.5f);
                else if (shape == "capsule")
                    body.Add<CapsuleCollider>(0.25f, 1.f);
                else
                    body.Add<BoxCollider>(Vector3(0.5f));
                if (shape == "turned") body.transform().Rotate(n * 30.f);
                body.Add<Rigidbody>(RigidbodyDef{.useGravity = false});
            });
            f.Step(2);
            EXPECT_EQ(!Grep(events, "TriggerEnter Body").empty(), c.inside)
                << c.shape << " gap " << c.gap << " face " << n.x << "," << n.y << "," << n.z;
        }
}

// A volume that stands still on no body meets what moves: a ball, a trigger riding on a body
// (whichever of the two triggers is older) and another bodiless trigger only if that one rides
// on something. A bodiless volume moved by a script onto a resting ball enters it at once.
TEST(PhysicsEvents, StillVolumesMeetMovingBodiesAndTheTriggersTheyCarry) {
    for (const bool volumeFirst : {true, false}) {
        SCOPED_TRACE(volumeFirst ? "the volume is older" : "the rider is older");
        SceneFixture f(0.02f);
        Lines events;
        auto volume = [&](Scene& s) {
            auto& v = s.Spawn("Volume").At({0.f, 5.f, 0.f});
            v.Add<BoxCollider>(Vector3(4.f, 2.f, 4.f)).SetIsTrigger(true);
            Record(v, events);
        };
        f.Build([&](Scene& s) {
            if (volumeFirst) volume(s);
            auto& carrier = s.Spawn("Carrier").At({0.f, 10.f, 0.f});
            carrier.Add<Rigidbody>(RigidbodyDef{.isKinematic = true});
            auto& rider = carrier.Child("Rider", {0.f, 0.f, 0.f});
            rider.Add<SphereCollider>(0.5f).SetIsTrigger(true);
            Record(rider, events);
            auto& still = s.Spawn("OtherVolume").At({0.f, 5.f, 0.f});
            still.Add<SphereCollider>(0.5f).SetIsTrigger(true);
            Record(still, events);
            if (!volumeFirst) volume(s);
        });
        Transform& carrier = f.scene().Find("Carrier")->transform();
        for (int i = 0; i < 30; ++i) {
            carrier.SetPosition(carrier.position() - Vector3(0.f, 0.2f, 0.f));
            f.Step();
        }
        // The rider's bottom (9.5 - 0.2 n) is below the volume's top (6) from step 18 on.
        const Lines enters = Grep(events, " Volume TriggerEnter Rider");
        ASSERT_EQ(enters.size(), 1u);
        EXPECT_EQ(StepOf(enters[0]), 18);
        EXPECT_EQ(Grep(events, "Rider TriggerEnter Volume").size(), 1u);
        EXPECT_TRUE(Grep(events, "OtherVolume TriggerEnter Volume").empty()) << "two still things";
        EXPECT_TRUE(Grep(events, "Volume TriggerEnter OtherVolume").empty());
    }
    SceneFixture f(0.02f);
    Lines events;
    f.Build([&](Scene& s) {
        Record(Ball(s, "Ball", {10.f, 5.f, 0.f}, RigidbodyDef{.useGravity = false}), events);
        auto& v = s.Spawn("Volume").At({0.f, 5.f, 0.f});
        v.Add<BoxCollider>(Vector3(2.f)).SetIsTrigger(true);
        Record(v, events);
    });
    f.Step(5);
    ASSERT_TRUE(events.empty());
    f.scene().Find("Volume")->transform().SetPosition({10.f, 5.f, 0.f});
    f.Step();
    EXPECT_EQ(Grep(events, "TriggerEnter"),
              (Lines{"6 Ball TriggerEnter Volume", "6 Volume TriggerEnter Ball"}));
}

TEST(PhysicsEvents, StaticTriggerIgnoresStaticColliders) {
    SceneFixture f(0.02f);
    Lines events;
    f.Build([&](Scene& s) {
        Record(Ground(s), events);
        auto& v = s.Spawn("Volume");
        v.Add<BoxCollider>(Vector3(4.f)).SetIsTrigger(true);
        Record(v, events);
    });
    f.Step(5);
    EXPECT_TRUE(events.empty());
}

// Same scene, same steps, same event events: the order does not depend on Bullet's internals.
TEST(PhysicsEvents, EventLogIsRepeatable) {
    auto run = [] {
        SceneFixture f(0.02f);
        Lines events;
        f.Build([&](Scene& s) {
            Record(Ground(s), events);
            for (int i = 0; i < 6; ++i)
                Record(Ball(s, "B" + std::to_string(i), {0.3f * i, 1.f + 1.1f * i, 0.1f * i}), events);
        });
        f.Step(200);
        return events;
    };
    Lines a = run();
    EXPECT_GT(Grep(a, "Enter").size(), 6u);
    EXPECT_EQ(a, run());
}
