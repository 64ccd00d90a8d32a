/*
 * Builds a small world in which objects move, turn, make sound and take input, and writes what
 * happened into the engine's report. BuildDemo spawns the reporter and eight wanderers, then
 * leaves the camera, scenery, player, sound and interface to BuildDemoWorld. Each wanderer moves
 * every frame while its own coroutine turns it at intervals and counts the turns. The reporter
 * holds no references: it finds the wanderers by type each frame and overwrites the same report
 * entries, so the report ends with the values of the last frame.
 */
#include <cmath>
#include <string>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Random.h"
#include "engine_interface/core/Routine.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/DebugDraw.h"
#include "engine_interface/render/Light.h"
#include "engine_interface/render/ParticleSystem.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/ui/Ui.h"
#include "kits/Joystick.h"
#include "scenes/Scenes.h"

namespace scenes {
namespace {

using namespace eng;

// Wanders about the origin with random turns, so a run shows time, randomness and routines.
class DemoWanderer : public Component {
public:
    float speed = 2.f;      // metres per second
    float turnEvery = 0.5f; // seconds of game time between random turns

    // The coroutine runs beside Update: it changes only the heading and the count, while Update
    // does the moving.
    void Start() override { StartCoroutine(Turns()); }

    void Update() override {
        // The step is along the wanderer's own forward axis, so a turn changes the path at once.
        // Scaling by the frame time keeps the speed the same at any frame rate.
        transform().Translate(vec::forward * speed * Time::deltaTime());
        // This is no hard wall: a wanderer may overshoot 10 m by one step, then faces the origin
        // each frame until it is back inside, whatever random turn came between.
        if (Magnitude(transform().position()) > 10.f) transform().LookAt(vec::zero);
        // Heading, for the debug overlay (--debug-draw).
        DebugDraw::Ray(transform().position() + Vector3(0.f, 0.1f, 0.f), transform().forward() * 1.5f,
                       Color::Yellow());
    }

private:
    // Loops for as long as the component lives. The wait comes first, so a wanderer goes straight
    // ahead for turnEvery seconds before its first turn. Turns are about the up axis, which keeps
    // the path level.
    Routine Turns() {
        for (;;) {
            co_await WaitSeconds{turnEvery};
            transform().Rotate(vec::up, Random::Range(-90.f, 90.f));
            ++turns;
        }
    }

public:
    // Public because DemoReporter adds up the counts of all wanderers.
    int turns = 0;
};

// Reports what the demo did in the headless summary.
class DemoReporter : public Component {
public:
    // First call after one second, then one each second, so a run of 3.5 seconds reports 3 ticks.
    void Start() override { InvokeRepeating(&DemoReporter::Tick, 1.f, 1.f); }
    // Runs after the Update calls of the frame, so the positions include this frame's steps.
    void LateUpdate() override {
        float sum = 0.f;
        int turns = 0;
        for (DemoWanderer* w : FindObjectsOfType<DemoWanderer>()) {
            Vector3 p = w->transform().position();
            // Adding all coordinates squeezes the paths into one number, handy for comparing two
            // runs. Equal sums do not prove equal paths, as shifts can cancel out.
            sum += p.x + p.y + p.z;
            turns += w->turns;
        }
        auto& r = Engine::Current().report();
        r["ticks"] = std::to_string(ticks);
        r["turns"] = std::to_string(turns);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.4f", sum);
        r["position_sum"] = buf;
    }
    void Tick() { ++ticks; }
    int ticks = 0;
};

// A box the player drives with the keys or the on-screen stick (it stays put headless).
class DemoPlayer : public Component {
public:
    float speed = 4.f; // metres per second at full deflection

    void Update() override {
        Vector3 move(Input::GetAxis("Horizontal"), 0.f, Input::GetAxis("Vertical"));
        // Moves along the world's axes, so a key keeps its direction on screen however the box is
        // turned.
        transform().Translate(move * speed * Time::deltaTime(), Space::World);
    }
};

// Colours repeat after eight: index 9 gives entry 1. The index must not be negative.
Color WandererColor(int i) {
    static const Color kColors[] = {{0.9f, 0.3f, 0.25f}, {0.95f, 0.7f, 0.2f},  {0.35f, 0.75f, 0.3f},
                                    {0.25f, 0.6f, 0.9f}, {0.6f, 0.4f, 0.85f},  {0.95f, 0.5f, 0.7f},
                                    {0.3f, 0.85f, 0.8f}, {0.85f, 0.85f, 0.85f}};
    return kColors[i % 8];
}

void BuildDemoWorld(Scene& scene) {
    auto& cam = scene.Spawn("Main Camera").Tag("MainCamera").At({0.f, 9.f, -15.f});
    // Must follow the placing, since the direction is worked out from the current position. From 9
    // up and 15 back the view tilts down about 31 degrees.
    cam.transform().LookAt({0.f, 0.f, 0.f});
    cam.Add<Camera>().backgroundColor = {0.45f, 0.65f, 0.9f, 1.f};
    auto& sun = scene.Spawn("Directional Light").Rot({50.f, -30.f, 0.f});
    sun.Add<Light>().intensity = 0.9f;

    auto& ground = scene.Spawn("Ground").Scale({3.f, 1.f, 3.f});
    auto& g = ground.Add<MeshRenderer>(PrimitiveType::Plane);
    g.material().mainTexture = "Grass";
    g.material().mainTextureScale = {6.f, 6.f};

    for (int i = 0; i < 4; ++i) {
        // The four crates stand at x = -9, -3, 3 and 9, turned by 0, 20, 40 and 60 degrees.
        auto& crate = scene.Spawn("Crate_" + std::to_string(i))
                          .At({-9.f + 6.f * i, 0.5f, 7.f})
                          .Rot({0.f, 20.f * i, 0.f});
        crate.Add<MeshRenderer>(PrimitiveType::Box).Texture("Checker");
    }
    auto& board = scene.Spawn("Board").At({0.f, 1.2f, 11.f}).Scale({8.f, 2.f, 1.f});
    auto& b = board.Add<MeshRenderer>(PrimitiveType::Quad);
    b.material().mainTexture = "Board0";
    b.material().unlit = true; // a quad faces -Z: towards the camera

    // Pitched by -90 degrees so that the forward axis, along which particles leave, points up. At
    // speed 6 under ordinary gravity a drop is back at its starting height after about 1.2
    // seconds, just before its lifetime of 1.3 ends.
    auto& fountain = scene.Spawn("Fountain").At({0.f, 0.f, 3.f}).Rot({-90.f, 0.f, 0.f});
    auto& ps = fountain.Add<ParticleSystem>();
    ps.startColor = {0.55f, 0.8f, 1.f, 1.f};
    ps.endColor = {1.f, 1.f, 1.f, 0.f};
    ps.startSpeed = 6.f;
    ps.gravityModifier = 1.f;
    ps.rateOverTime = 60.f;
    ps.startLifetime = 1.3f;
    ps.startSize = 0.5f;
    ps.angle = 12.f;

    auto& player = scene.Spawn("Player").Tag("Player").At({0.f, 0.5f, -4.f});
    player.Add<MeshRenderer>(PrimitiveType::Box, Color{0.95f, 0.95f, 0.95f});
    player.Add<DemoPlayer>();
    auto& label = player.Child("Label", {0.f, 1.2f, 0.f});
    auto& tm = label.Add<TextMesh>();
    tm.text = "YOU";
    tm.fontSize = 40;
    tm.characterSize = 0.1f;

    auto& sound = scene.Spawn("Sound");
    auto& ambience = sound.Add<AudioSource>();
    ambience.clip = AudioLibrary::Get("crowd_murmur");
    ambience.loop = true;
    ambience.volume = 0.25f;
    ambience.playOnAwake = true;
    // A second source, so the whistle plays without touching the clip, loop or volume of the
    // ambience.
    auto& sfx = sound.Add<AudioSource>();

    auto& canvas = scene.Spawn("Canvas");
    canvas.Add<Canvas>();
    canvas.Add<RectTransform>();
    auto& title = canvas.Child("Title");
    // Anchor and pivot are both the top left corner, so the offset is measured from there at any
    // window size; a negative y goes down.
    title.Add<RectTransform>().Anchor({0.f, 1.f}).Pivot({0.f, 1.f}).Pos({24.f, -16.f}).Size({1000.f, 60.f});
    auto& t = title.Add<Text>();
    t.text = "Demo: arrows, WASD or the stick move the white box";
    t.fontSize = 26;
    t.alignment = TextAnchor::UpperLeft;
    t.raycastTarget = false;
    auto& button = canvas.Child("WhistleButton");
    button.Add<RectTransform>().Anchor({1.f, 0.f}).Pivot({1.f, 0.f}).Pos({-32.f, 32.f}).Size({220.f, 80.f});
    button.Add<Image>().color = {0.15f, 0.45f, 0.85f, 0.9f};
    // The listener keeps a handle, not a bare reference, and tests it on each click, so it does
    // nothing once the source is gone.
    Ref<AudioSource> sfxRef(&sfx);
    button.Add<Button>().AddListener([sfxRef] {
        if (sfxRef) sfxRef->PlayOneShot(AudioLibrary::Get("whistle"));
    });
    auto& caption = button.Child("Text");
    caption.Add<RectTransform>().Stretch();
    auto& ct = caption.Add<Text>();
    ct.text = "Whistle";
    ct.fontSize = 30;
    // The caption covers the whole button; it must ignore pointer hits so that they reach the
    // button below.
    ct.raycastTarget = false;
    scene.Spawn("Joystick").Add<kits::Joystick>();
}

} // namespace

void BuildDemo(Scene& scene) {
    scene.Spawn("Reporter").Add<DemoReporter>();
    for (int i = 0; i < 8; ++i) {
        // Starts lie 1.5 apart from x = -5 to 5.5, and speeds rise from 1 to 2.75, so the
        // wanderers soon spread out.
        auto& o = scene.Spawn("Wanderer_" + std::to_string(i)).Tag("Wanderer").At({i * 1.5f - 5.f, 0.f, 0.f});
        o.Add<DemoWanderer>().speed = 1.f + 0.25f * static_cast<float>(i);
        // The capsule sits on the ground around the wanderer's point.
        auto& body = o.Child("Body", {0.f, 1.f, 0.f});
        body.Scale({0.8f, 0.5f, 0.8f});
        body.Add<MeshRenderer>(PrimitiveType::Capsule, WandererColor(i));
    }
    BuildDemoWorld(scene);
}

} // namespace scenes
