#include "flick_soccer/TapScreen.h"

#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/physics/Physics.h"
#include "shell/HowToPlay.h"

namespace flick {

namespace {

float Smooth(float t) {
    const float s = eng::Clamp01(t);
    return 3.f * s * s - 2.f * s * s * s;
}

} // namespace

// While a finger is on the screen the mouse is not consulted, even if the touch has not ended.
bool TapScreen::FindTap(eng::Vector2& screen) {
    const eng::InputState& in = eng::Engine::Current().input();
    if (in.touchCount() > 0) {
        const eng::Touch t = in.GetTouch(0);
        if (t.phase != eng::TouchPhase::Ended) return false;
        screen = t.position;
        return true;
    }
    if (!in.GetMouseButtonUp(0)) return false;
    screen = in.mousePosition();
    return true;
}

void TapScreen::playSfx(const std::string& clip) {
    auto* source = GetComponent<eng::AudioSource>();
    if (!source) return;
    source->clip = eng::AudioLibrary::Get(clip);
    // A sound still playing is not started over, so quick taps do not cut it off.
    if (!source->isPlaying()) source->Play();
}

eng::Routine TapScreen::LoadSceneAfter(float seconds, std::string scene) {
    co_await eng::WaitSeconds{seconds};
    eng::SceneManager::LoadScene(scene);
}

void TapScreen::DispatchTaps() {
    // Taps on an open settings screen or card are theirs, not the buttons' behind them.
    if (tapGate() && !shell::SettingsOrHelpOpen()) StartCoroutine(tapManager());
}

eng::Routine TapScreen::tapManager() {
    eng::Vector2 screen;
    if (!FindTap(screen)) co_return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) co_return;
    ray = cam->ScreenPointToRay(screen);
    if (!eng::Physics::Raycast(ray, hitInfo)) co_return;
    eng::GameObject* hit = hitInfo.gameObject();
    if (!hit) co_return;
    co_await OnButton(hit->name, eng::Ref<eng::GameObject>(hit));
}

eng::Routine TapScreen::animateButton(eng::Ref<eng::GameObject> _btn) {
    tapGate() = false;
    if (!_btn) co_return;
    const eng::Vector3 start = _btn->transform().localScale();
    // The button grows to 1.1 times its width and height and shrinks back. At speed 9 the two
    // halves take about 0.22 seconds together, which fits inside the 0.5 second delay of the
    // shorter scene loads.
    const eng::Vector3 target = start * 1.1f;
    float t = 0.f;
    while (t <= 1.f) {
        t += eng::Time::deltaTime() * buttonAnimationSpeed;
        if (!_btn) co_return;
        const float s = Smooth(t);
        // Depth is read afresh and written back unchanged, so the press affects x and y only.
        const eng::Vector3 now = _btn->transform().localScale();
        _btn->transform().SetLocalScale(
            {s * target.x + (1.f - s) * start.x, s * target.y + (1.f - s) * start.y, now.z});
        co_await eng::NextFrame{};
    }
    // The clamp in Smooth makes the last growing frame land on target, so the shrinking half
    // normally follows.
    if (_btn && _btn->transform().localScale().x >= target.x) {
        float r = 0.f;
        while (r <= 1.f) {
            r += eng::Time::deltaTime() * buttonAnimationSpeed;
            if (!_btn) co_return;
            const float s = Smooth(r);
            const eng::Vector3 now = _btn->transform().localScale();
            _btn->transform().SetLocalScale(
                {s * start.x + (1.f - s) * target.x, s * start.y + (1.f - s) * target.y, now.z});
            co_await eng::NextFrame{};
        }
    }
    OnPressDone();
}

} // namespace flick
