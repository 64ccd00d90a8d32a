// Input through the real window: SDL mouse and finger events, typed text, as the player gives
// them, reaching the engine's widgets and the on-screen stick.
#include <gtest/gtest.h>

#include <vector>

#include "app/SdlInput.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/ui/Ui.h"
#include "kits/Joystick.h"
#include "tests/app/FrontEndSupport.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace eng;

// Pushes SDL events at an open front end and checks what the engine's input, button, stick and
// text field make of them. Each test first calls WindowInput::Open(), which opens the window,
// attaches it to the fixture's engine and builds the scene, and skips if the backend cannot open.
// Pushed events take effect in the frames run afterwards, so tests run a frame between press and
// release when the state in between matters. The button's listener holds a reference to this
// counter, which must therefore live as long as the button can be clicked.
struct Clicks {
    int count = 0;
};

// A canvas with a button (bottom-right) inside a panel, an input field and a stick.
void BuildUi(Scene& s, Clicks& clicks) {
    s.Spawn("Main Camera").Tag("MainCamera").Add<Camera>();
    auto& canvas = s.Spawn("Canvas");
    canvas.Add<Canvas>();
    canvas.Add<RectTransform>();
    auto& panel = canvas.Child("Panel");
    // The panel fills the canvas and is the button's parent, so switching it off hides the button
    // without touching the button itself.
    panel.Add<RectTransform>().Stretch();
    auto& button = panel.Child("Button");
    // Anchor and pivot are both the bottom-right corner, so the position is an inset: 40 units in
    // from the right and 40 up.
    button.Add<RectTransform>().Anchor({1.f, 0.f}).Pivot({1.f, 0.f}).Pos({-40.f, 40.f}).Size({200.f, 100.f});
    button.Add<Image>();
    button.Add<Button>().AddListener([&clicks] { ++clicks.count; });
    auto& field = canvas.Child("Name");
    field.Add<RectTransform>().Anchor({0.5f, 1.f}).Pivot({0.5f, 1.f}).Pos({0.f, -40.f}).Size({300.f, 60.f});
    // The typing test relies on this limit of 8.
    field.Add<InputField>().characterLimit = 8;
    s.Spawn("Stick").Add<kits::Joystick>();
}

// Finds hidden objects too. The name must exist and have a RectTransform, as neither result is
// checked.
Vector2 CenterOf(Scene& s, const char* name) {
    return s.FindIncludingInactive(name)->GetComponent<RectTransform>()->ScreenRect().center();
}

class WindowInput : public testing::TestWithParam<app_test::Backend> {
protected:
    // Returns false instead of skipping by itself, because GTEST_SKIP only leaves the function it
    // stands in; the test must do the skipping.
    bool Open() {
        std::string why;
        if (!app_test::OpenFrontEnd(fe, GetParam(), 640, 360, why)) {
            m_skip = why;
            return false;
        }
        fe.Attach(fx.engine());
        fx.Build([this](Scene& s) { BuildUi(s, clicks); });
        app_test::Frame(fe, fx.engine(), 2); // let the window's own first events pass
        return true;
    }
    void Frames(int n = 1) { app_test::Frame(fe, fx.engine(), n); }
    // Another test's window on a shared display may take the keyboard focus, which lets go of
    // everything held, as it should; an attempt disturbed that way is made again.
    template <class F> void Undisturbed(F attempt) {
        // Five attempts at most; if all are disturbed, the results of the last one stand and the
        // test's checks judge them. Since an attempt may run again, it has to reset whatever it
        // counts.
        for (int i = 0; i < 5; ++i) {
            int before = fe.focusLosses();
            attempt();
            // One more frame, so that a focus loss still waiting in the queue is counted before
            // the comparison.
            Frames();
            if (fe.focusLosses() == before) return;
            // Lets go of what the broken attempt left held, so that the next one starts from rest.
            fx.input().ReleaseAll();
            Frames(2);
        }
    }

    // Declared before the front end, so it is destroyed after it and the engine outlives what is
    // attached to it.
    testing_support::SceneFixture fx;
    app::FrontEnd fe;
    Clicks clicks;
    std::string m_skip;
};

TEST_P(WindowInput, MouseClickOnAButtonCallsItsListenerOnce) {
    if (!Open()) GTEST_SKIP() << m_skip;
    Vector2 c = CenterOf(fx.scene(), "Button");
    // Starts at -1, which no click count can be, so a value that was never measured fails the
    // check for 0.
    int afterPress = -1;
    Undisturbed([&] {
        clicks.count = 0;
        app_test::PushMouseButton(fe, c.x, c.y, true);
        Frames();
        afterPress = clicks.count;
        app_test::PushMouseButton(fe, c.x, c.y, false);
        Frames();
    });
    EXPECT_EQ(afterPress, 0); // a click is a press and a release
    EXPECT_EQ(clicks.count, 1);

    // Beside the button, and on the button of a hidden panel: nothing.
    app_test::PushMouseButton(fe, c.x - 150.f, c.y, true);
    app_test::PushMouseButton(fe, c.x - 150.f, c.y, false);
    Frames(2);
    fx.scene().Find("Panel")->SetActive(false);
    app_test::PushMouseButton(fe, c.x, c.y, true);
    Frames();
    app_test::PushMouseButton(fe, c.x, c.y, false);
    Frames();
    // Still the one click from before: neither of the two later presses reached the listener.
    EXPECT_EQ(clicks.count, 1);
}

TEST_P(WindowInput, FingerTapIsATouchAndClicksTheButton) {
    if (!Open()) GTEST_SKIP() << m_skip;
    Vector2 c = CenterOf(fx.scene(), "Button");
    std::vector<Touch> touches;
    bool pointerHeld = false, gameSees = true;
    Undisturbed([&] {
        clicks.count = 0;
        app_test::PushFinger(fe, 77, c.x, c.y, SDL_FINGERDOWN);
        Frames();
        touches = fx.input().allTouches();
        pointerHeld = fx.input().AllMouseButton0().held; // the first finger is the pointer too
        // The press went to the button: the game under it sees neither the finger nor the pointer.
        gameSees = fx.input().touchCount() > 0 || fx.input().GetMouseButton(0);
        app_test::PushFinger(fe, 77, c.x, c.y, SDL_FINGERUP);
        Frames();
    });
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_NEAR(touches[0].position.x, c.x, 1.f);
    EXPECT_NEAR(touches[0].position.y, c.y, 1.f);
    EXPECT_TRUE(pointerHeld);
    EXPECT_FALSE(gameSees);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(fx.input().touchCount(), 0);
    EXPECT_FALSE(fx.input().GetMouseButton(0));
}

TEST_P(WindowInput, FingerDragsTheStickAndReleaseCentresIt) {
    if (!Open()) GTEST_SKIP() << m_skip;
    auto* stick = fx.scene().Find("Stick")->GetComponent<kits::Joystick>();
    Vector2 c = stick->CenterOnScreen();
    float r = stick->RadiusOnScreen();
    Vector2 held{0.f};
    Undisturbed([&] {
        app_test::PushFinger(fe, 5, c.x, c.y, SDL_FINGERDOWN);
        Frames();
        // Half a radius along both axes is about 0.71 of a radius from the centre, still inside
        // the stick's circle, so each axis should read 0.5.
        app_test::PushFinger(fe, 5, c.x + r * 0.5f, c.y + r * 0.5f, SDL_FINGERMOTION);
        Frames(2);
        // Read while the finger is down; it is lifted only after the attempt has counted as
        // undisturbed.
        held = {fx.input().GetAxis("Horizontal"), fx.input().GetAxis("Vertical")};
    });
    EXPECT_NEAR(held.x, 0.5f, 0.03f);
    EXPECT_NEAR(held.y, 0.5f, 0.03f);
    app_test::PushFinger(fe, 5, c.x + r * 0.5f, c.y + r * 0.5f, SDL_FINGERUP);
    Frames(2);
    // Compared exactly: a released stick has to return to 0, not merely close to it.
    EXPECT_EQ(fx.input().GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(fx.input().GetAxis("Vertical"), 0.f);
}

TEST_P(WindowInput, TypedTextGoesToTheFocusedFieldWithinItsLimit) {
    if (!Open()) GTEST_SKIP() << m_skip;
    auto* field = fx.scene().Find("Name")->GetComponent<InputField>();
    std::string ended;
    field->onEndEdit.push_back([&ended](const std::string& t) { ended = t; });
    Vector2 c = CenterOf(fx.scene(), "Name");
    app_test::PushMouseButton(fe, c.x, c.y, true);
    app_test::PushMouseButton(fe, c.x, c.y, false);
    Frames(2);
    // Without focus the typed text would go nowhere, so the test stops here.
    ASSERT_TRUE(field->focused());
    auto text = [&](const char* s) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a small fixed array; the copy is cut to fit and always
        // terminated.
        SDL_strlcpy(e.text.text, s, sizeof e.text.text);
        SDL_PushEvent(&e);
    };
    // SDL_PushEvent copies the event, so the same variable can serve for the press and then the
    // release.
    auto key = [&](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    };
    // All three inputs are handled in order within one frame: "Kaito" loses its last letter, and
    // "Kait" then takes "oNak" before the limit stops the rest.
    text("Kaito");
    key(SDLK_BACKSPACE);
    text("oNakamura");
    Frames();
    EXPECT_EQ(field->text, "KaitoNak"); // 8 characters at most
    key(SDLK_RETURN);
    Frames();
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, "KaitoNak");
}

INSTANTIATE_TEST_SUITE_P(Backends, WindowInput, testing::ValuesIn(app_test::AllBackends()),
                         app_test::BackendName);

} // namespace

// A key held as the window loses the keyboard, is hidden or minimised is let go for the game (its
// release goes elsewhere); a key held again afterwards counts again.
TEST(WindowEvents, KeysHeldAsTheWindowGoesAwayAreLetGo) {
    for (const Uint8 away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
        SCOPED_TRACE(static_cast<int>(away));
        testing_support::SceneFixture fx;
        app::SdlInput input;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_a;
        input.Handle(e, fx.engine());
        fx.Step();
        ASSERT_TRUE(Input::GetKey(KeyCode::A));
        SDL_Event w{};
        w.type = SDL_WINDOWEVENT;
        w.window.event = away;
        input.Handle(w, fx.engine());
        fx.Step();
        EXPECT_FALSE(Input::GetKey(KeyCode::A));
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
        input.Handle(e, fx.engine());
        fx.Step();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    }
}
