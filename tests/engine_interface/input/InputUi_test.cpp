// Input edges, axes, and pointer events routed to interface widgets.
#include <gtest/gtest.h>

#include "engine_interface/animation/Animator.h"
#include "engine_interface/audio/Audio.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/ui/Ui.h"
#include "kits/Joystick.h"
#include "tests/support/SceneFixture.h"

using namespace eng;
using testing_support::SceneFixture;

// Feeds raw key, pointer and touch events to a fixture, steps frames and checks what game code and
// widgets then see. Events queued before a step are handled in that step, so a press and its
// release are usually put in separate steps to observe the state between them. Widget positions
// are offsets from the screen centre with y upwards, and the tests turn them into pointer
// coordinates by adding {640, 360}. The animation, audio and camera tests use the same fixture
// without pointer events.
TEST(Input, KeysGoDownHoldAndUpOnFrameEdges) {
    SceneFixture f;
    f.input().KeyEvent(KeyCode::Escape, true);
    f.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    f.Step();
    // The down edge lasts for one frame, while GetKey stays true until the release.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    f.input().KeyEvent(KeyCode::Escape, false);
    f.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // A tap between two frames is still seen once, down and up.
    f.input().KeyEvent(KeyCode::Space, true);
    f.input().KeyEvent(KeyCode::Space, false);
    f.Step();
    // Both edges show in the same frame, so code that looks only at GetKey could miss the tap.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    f.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST(Input, AxesCombineKeysAndVirtualStick) {
    SceneFixture f;
    f.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    f.input().KeyEvent(KeyCode::D, true);
    f.input().KeyEvent(KeyCode::UpArrow, true);
    f.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.f);
    // Read back without a step: the stick value counts at once and is added to the held key, 1 -
    // 0.5 = 0.5. With 0.8 the sum would be 1.8, hence the clamp.
    f.input().SetVirtualAxis("Horizontal", -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    f.input().SetVirtualAxis("Horizontal", 0.8f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f); // clamped
}

namespace {
// Builds a 200 by 80 button with a text label. The listener keeps a reference to clicks, so the
// counter must be alive whenever a click can arrive.
GameObject& MakeButton(Scene& s, GameObject& canvas, const std::string& name, Vector2 pos, int& clicks) {
    auto& b = canvas.Child(name);
    b.Add<RectTransform>().Pos(pos).Size({200, 80});
    b.Add<Image>();
    b.Add<Button>().AddListener([&clicks] { ++clicks; });
    auto& label = b.Child("Text");
    // The label covers the whole button, so a press at the button's centre is over the label too
    // and has to bubble up to reach the Button.
    label.Add<RectTransform>().Stretch();
    label.Add<Text>().text = name;
    (void)s;
    return b;
}
} // namespace

TEST(Ui, ClickThroughInputReachesTheButtonUnderThePointer) {
    SceneFixture f;
    int clicksA = 0, clicksB = 0;
    f.Build([&](Scene& s) {
        auto& canvas = s.Spawn("Canvas");
        canvas.Add<Canvas>();
        canvas.Add<RectTransform>();
        MakeButton(s, canvas, "A", {-300, 0}, clicksA);
        MakeButton(s, canvas, "B", {300, 0}, clicksB);
    });
    f.input().SetScreenSize(1280, 720);
    // A is 300 left of the centre of a 1280 by 720 screen: 640 - 300 = 340, and 720 / 2 = 360. The
    // size must be set before the rectangle is read.
    Vector2 centreA = f.scene().Find("A")->GetComponent<RectTransform>()->ScreenRect().center();
    EXPECT_NEAR(centreA.x, 340.f, 1e-3f);
    EXPECT_NEAR(centreA.y, 360.f, 1e-3f);
    // Down and up over the label of A (the label bubbles to its button).
    f.input().PointerMove(centreA);
    f.input().PointerButton(0, true);
    f.Step();
    // The press alone only marks the button as pressed; the click is counted on release.
    EXPECT_EQ(clicksA, 0);
    EXPECT_TRUE(f.scene().Find("A")->GetComponent<Button>()->pressed());
    f.input().PointerButton(0, false);
    f.Step();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    // Down on A, up over B: no click.
    f.input().PointerButton(0, true);
    f.Step();
    // {940, 360} is the centre of B (640 + 300). Moving before the release makes the pointer end
    // over another button than the one pressed, so neither counts a click.
    f.input().PointerMove({940, 360});
    f.input().PointerButton(0, false);
    f.Step();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    // A touch tap works the same; a hidden button is not hit.
    f.input().TouchEvent(0, {940, 360}, TouchPhase::Began);
    f.Step();
    f.input().TouchEvent(0, {940, 360}, TouchPhase::Ended);
    f.Step();
    EXPECT_EQ(clicksB, 1);
    f.scene().Find("B")->SetActive(false);
    // The same spot as the tap that just worked, so the unchanged count comes from B being
    // inactive.
    f.input().TouchEvent(1, {940, 360}, TouchPhase::Began);
    f.Step();
    f.input().TouchEvent(1, {940, 360}, TouchPhase::Ended);
    f.Step();
    EXPECT_EQ(clicksB, 1);
}

TEST(Ui, SliderAndInputField) {
    SceneFixture f;
    Slider* slider = nullptr;
    InputField* field = nullptr;
    std::string edited;
    f.Build([&](Scene& s) {
        auto& canvas = s.Spawn("Canvas");
        canvas.Add<Canvas>();
        auto& sl = canvas.Child("Slider");
        sl.Add<RectTransform>().Pos({0, 200}).Size({400, 40});
        slider = &sl.Add<Slider>();
        slider->maxValue = 10.f;
        slider->wholeNumbers = true;
        auto& in = canvas.Child("Name");
        in.Add<RectTransform>().Pos({0, -200}).Size({400, 40});
        in.Add<Image>();
        field = &in.Add<InputField>();
        field->characterLimit = 4;
        field->onEndEdit.push_back([&](const std::string& t) { edited = t; });
    });
    f.input().PointerMove({640 + 100, 360 + 200}); // three quarters along the slider
    f.input().PointerButton(0, true);
    f.Step();
    EXPECT_FLOAT_EQ(slider->value(), 8.f); // 7.5 rounds half to even
    f.input().PointerButton(0, false);
    f.Step();
    // A read-only bar shows its value; a press and a drag on it change nothing.
    slider->interactable = false;
    f.input().PointerMove({640 - 150, 360 + 200});
    f.input().PointerButton(0, true);
    f.Step();
    f.input().PointerMove({640 + 150, 360 + 200});
    f.Step();
    EXPECT_FLOAT_EQ(slider->value(), 8.f);
    f.input().PointerButton(0, false);
    f.input().PointerMove({640, 160});
    f.input().PointerButton(0, true);
    f.Step();
    f.input().PointerButton(0, false);
    f.Step();
    EXPECT_TRUE(field->focused());
    ui::TypeText(f.scene(), "Player");
    EXPECT_EQ(field->text, "Play");
    f.input().PointerMove({10, 10}); // tap elsewhere ends the edit
    f.input().PointerButton(0, true);
    f.Step();
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(edited, "Play");
}

TEST(Animation, StatesLoopOrMoveOnAndPlayDoesNotRestart) {
    SceneFixture f(0.1f);
    Animator* a = nullptr;
    f.Build([&](Scene& s) {
        a = &s.Spawn("anim").Add<Animator>();
        // Idle is added first and is the state the animator starts in. shoot does not loop: after
        // 0.5 s it hands over to Idle.
        a->AddState("Idle", 1.f).AddState("shoot", 0.5f, false, "Idle").AddState("Run", 0.8f);
        a->AddTransition("Idle", "Run", [](const Animator& an) { return an.GetFloat("Velocity") > 0.5f; });
    });
    f.Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    a->Play("shoot");
    f.Step(3);
    // Three steps of 0.1 s in a clip of 0.5 s: 0.3 / 0.5 = 0.6.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.6f, 1e-4f);
    a->Play("shoot"); // already playing: carries on
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.6f, 1e-4f);
    // 0.6 s in total is past the 0.5 s length. Had the second Play restarted the state, only 0.3 s
    // would have passed and it would still be in shoot.
    f.Step(3);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    a->SetFloat("Velocity", 1.f);
    f.Step();
    EXPECT_EQ(a->currentState(), "Run");
    // An unknown state name leaves the current state alone.
    a->Play("Nope");
    EXPECT_EQ(a->currentState(), "Run");
}

TEST(Audio, PlayingFollowsClipLengthInGameTime) {
    SceneFixture f(0.1f);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "beep";
    clip->sampleRate = 1000;
    // Only the length matters here: 500 samples at 1000 per second.
    clip->samples.assign(500, 0.f); // 0.5 s
    AudioSource* src = nullptr;
    f.Build([&](Scene& s) { src = &s.Spawn("src").Add<AudioSource>(); });
    src->clip = clip;
    src->Play();
    f.Step(3);
    EXPECT_TRUE(src->isPlaying());
    Time::SetTimeScale(0.f);
    // 20 frames would be 2 s at normal speed, four times the clip, yet the source still counts as
    // playing because game time stands still.
    f.Step(20);
    EXPECT_TRUE(src->isPlaying());
    Time::SetTimeScale(1.f);
    // 0.3 s before the pause and 0.3 s after it make 0.6 s, just past the end of the clip.
    f.Step(3);
    EXPECT_FALSE(src->isPlaying());
}

TEST(CameraMath, WorldToScreenAndBack) {
    SceneFixture f;
    f.input().SetScreenSize(1280, 720);
    Camera* cam = nullptr;
    f.Build([&](Scene& s) {
        auto& o = s.Spawn("Cam").Tag("MainCamera").At({0, 0, -10});
        cam = &o.Add<Camera>();
    });
    EXPECT_EQ(Camera::main(), cam);
    Vector3 sp = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(sp.x, 640.f, 1e-3f);
    EXPECT_NEAR(sp.y, 360.f, 1e-3f);
    // The z of a screen point is the depth in front of the camera: from z = -10 to 0 is 10.
    EXPECT_NEAR(sp.z, 10.f, 1e-4f);
    Vector3 p{2, 1, 5};
    Vector3 s2 = cam->WorldToScreenPoint(p);
    // s2 carries its depth of 15 in z, which is what lets a flat screen position be turned back
    // into one world point.
    Vector3 back = cam->ScreenToWorldPoint(s2);
    EXPECT_NEAR(back.x, 2.f, 1e-3f);
    EXPECT_NEAR(back.y, 1.f, 1e-3f);
    EXPECT_NEAR(back.z, 5.f, 1e-3f);
    EXPECT_GT(s2.x, 640.f); // right of centre
    EXPECT_GT(s2.y, 360.f); // above centre
    Ray r = cam->ScreenPointToRay({s2.x, s2.y});
    // Going as far along the ray as p is from its origin must land on p. This holds wherever on
    // the line the ray starts, provided the direction has unit length.
    Vector3 onRay = r.origin + r.direction * Distance(r.origin, p);
    EXPECT_NEAR(Distance(onRay, p), 0.f, 1e-2f);
}

TEST(Ui, EveryFingerIsAPointerOfItsOwn) {
    SceneFixture f;
    int clicks = 0;
    PointerEvents* hold = nullptr;
    f.Build([&](Scene& s) {
        auto& canvas = s.Spawn("Canvas");
        canvas.Add<Canvas>();
        MakeButton(s, canvas, "Shoot", {300, 0}, clicks);
        auto& gas = canvas.Child("Gas");
        gas.Add<RectTransform>().Pos({-300, 0}).Size({200, 80});
        gas.Add<Image>();
        hold = &gas.Add<PointerEvents>();
    });
    f.input().SetScreenSize(1280, 720);
    f.input().TouchEvent(0, {340, 360}, TouchPhase::Began); // finger 0 holds "Gas"
    f.Step();
    EXPECT_TRUE(hold->held());
    // Finger 1 taps "Shoot" within a single frame while finger 0 stays down.
    f.input().TouchEvent(1, {940, 360}, TouchPhase::Began);
    f.input().TouchEvent(1, {940, 360}, TouchPhase::Ended);
    f.Step();
    // The press and release came in one frame, yet the button still shows as pressed after it; the
    // click follows in the next frame. A very quick tap is thus visible as a press for one frame.
    EXPECT_TRUE(f.scene().Find("Shoot")->GetComponent<Button>()->pressed());
    f.Step();
    EXPECT_EQ(clicks, 1);
    // The other finger's release must not end this hold; only finger 0's own release does.
    EXPECT_TRUE(hold->held());
    f.input().TouchEvent(0, {340, 360}, TouchPhase::Ended);
    f.Step();
    EXPECT_FALSE(hold->held());
}

TEST(Ui, PressesBelongToTheirEngine) {
    // Two engines in one process (a test beside the app, two fixtures): a release seen by one
    // must not end a press held in the other.
    int clicksA = 0, clicksB = 0;
    SceneFixture a;
    a.Build([&](Scene& s) {
        auto& canvas = s.Spawn("Canvas");
        canvas.Add<Canvas>();
        MakeButton(s, canvas, "A", {0, 0}, clicksA);
    });
    a.input().SetScreenSize(1280, 720);
    a.input().PointerMove({640, 360});
    a.input().PointerButton(0, true);
    a.Step();
    ASSERT_TRUE(a.scene().Find("A")->GetComponent<Button>()->pressed());
    {
        // The second button sits at the same screen point and is pressed with the same pointer
        // button, so only the engine tells the two presses apart. The inner scope also destroys
        // this engine before the first one is checked again.
        SceneFixture b;
        b.Build([&](Scene& s) {
            auto& canvas = s.Spawn("Canvas");
            canvas.Add<Canvas>();
            MakeButton(s, canvas, "B", {0, 0}, clicksB);
        });
        b.input().SetScreenSize(1280, 720);
        b.input().PointerMove({640, 360});
        b.input().PointerButton(0, true);
        b.Step();
        b.input().PointerButton(0, false);
        b.Step();
        EXPECT_EQ(clicksB, 1);
    }
    EXPECT_TRUE(a.scene().Find("A")->GetComponent<Button>()->pressed());
    // The press made before the other engine existed still completes as a click.
    a.input().PointerButton(0, false);
    a.Step();
    EXPECT_EQ(clicksA, 1);
}

namespace {
// What the game under the interface sees of the pointer (a board, a tap-anywhere screen).
class PointerWatcher : public Component {
public:
    int downs = 0, ups = 0, heldFrames = 0;
    void Update() override {
        const InputState& in = Engine::Current().input();
        downs += in.GetMouseButtonDown(0);
        ups += in.GetMouseButtonUp(0);
        heldFrames += in.GetMouseButton(0);
        for (const Touch& t : in.touches()) {
            downs += t.phase == TouchPhase::Began;
            ups += t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        }
    }
};
} // namespace

// A question on top closes when "Stay" is clicked, uncovering "Harbour" in the same place: the
// click is Stay's alone, whether by mouse or finger, slow or within one frame, also as the window
// gives a finger (a touch and the pointer together). Harbour, the stick under it and the game
// see nothing of it; the next tap there is Harbour's, and a tap on bare ground is the game's.
TEST(Ui, APressTakenByAWidgetReachesNothingElse) {
    struct Way {
        const char* name;
        bool touch, mouse, withinOneFrame;
    };
    const Way ways[] = {
        {"mouse", false, true, false},
        {"mouse within one frame", false, true, true},
        {"finger", true, false, false},
        {"finger within one frame", true, false, true},
        {"finger that is the pointer too", true, true, false},
        {"quick finger that is the pointer too", true, true, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        SceneFixture f;
        int stay = 0, harbour = 0;
        PointerWatcher* game = nullptr;
        f.input().SetScreenSize(1280, 720);
        f.Build([&](Scene& s) {
            game = &s.Spawn("Board").Add<PointerWatcher>();
            auto& stick = s.Spawn("Stick").Add<kits::Joystick>();
            stick.center = {640.f, 360.f};
            auto& menu = s.Spawn("Menu");
            menu.Add<Canvas>();
            MakeButton(s, menu, "Harbour", {0, 0}, harbour);
            auto& top = s.Spawn("QuestionCanvas");
            top.Add<Canvas>().sortingOrder = 10;
            auto& question = top.Child("Question");
            question.Add<RectTransform>().Size({600, 300});
            question.Add<Image>();
            MakeButton(s, question, "Stay", {0, 0}, stay);
            Ref<GameObject> q(question);
            question.transform().Find("Stay")->gameObject().GetComponent<Button>()->AddListener([q] {
                if (q) q->SetActive(false);
            });
        });
        auto tap = [&](Vector2 at) {
            const int finger = 3;
            auto press = [&](bool down) {
                if (way.touch) f.input().TouchEvent(finger, at, down ? TouchPhase::Began : TouchPhase::Ended);
                if (way.mouse) {
                    f.input().PointerMove(at);
                    f.input().PointerButton(0, down);
                }
            };
            press(true);
            if (!way.withinOneFrame) f.Step(2);
            press(false);
            f.Step(3);
        };
        tap({640, 360});
        EXPECT_EQ(stay, 1);
        EXPECT_EQ(harbour, 0);
        EXPECT_EQ(game->downs + game->ups + game->heldFrames, 0);
        EXPECT_EQ(f.input().GetAxis("Horizontal"), 0.f);
        tap({640, 360});
        EXPECT_EQ(harbour, 1);
        EXPECT_EQ(game->downs + game->ups, 0);
        tap({100, 650});
        EXPECT_EQ(game->downs, way.touch && way.mouse ? 2 : 1) << "a tap on bare ground is the game's";
        EXPECT_EQ(game->ups, game->downs);
    }
}
