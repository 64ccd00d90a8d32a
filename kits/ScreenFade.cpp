#include "kits/ScreenFade.h"

#include <algorithm>

#include "engine_interface/core/Engine.h"
#include "engine_interface/ui/Ui.h"

namespace kits {

using namespace eng;

bool ScreenFade::IsFading() {
    return FindObjectOfType<ScreenFade>(true) != nullptr;
}

bool ScreenFade::Fade(const std::string& scene, const Color& color, float multiplier) {
    if (IsFading()) return false;
    if (!(multiplier > 0.f)) { // also catches NaN
        SceneManager::LoadScene(scene);
        return true;
    }
    Scene& s = CurrentScene();
    GameObject& root = s.Spawn(kObjectName);
    root.Add<RectTransform>();
    root.Add<Canvas>().sortingOrder = kSortingOrder;
    GameObject& coverObj = root.Child("FadeCover");
    coverObj.Add<RectTransform>().Stretch();
    Image& image = coverObj.Add<Image>();
    image.color = Color(color.r, color.g, color.b, 0.f);
    image.raycastTarget = true;

    ScreenFade& fade = root.Add<ScreenFade>();
    fade.scene = scene;
    fade.color = color;
    fade.multiplier = multiplier;
    fade.cover = Ref<Image>(image);
    DontDestroyOnLoad(root);
    return true;
}

void ScreenFade::Start() {
    SetProcessMode(eng::ProcessMode::Always); // a card that pauses the new scene must not hold the cover
    ApplyAlpha();
}

void ScreenFade::Update() {
    float step = fadeSeconds > 0.f ? Time::unscaledDeltaTime() * multiplier / fadeSeconds : 1.f;
    switch (m_phase) {
    case Phase::FadingOut:
        m_alpha = std::min(1.f, m_alpha + step);
        if (m_alpha >= 1.f) {
            // An unknown scene is logged by the engine and nothing is loaded; the cover then
            // simply fades away again over the current scene.
            SceneManager::LoadScene(scene);
            m_phase = Phase::Loading;
        }
        break;
    case Phase::Loading:
        // A load asked for in the last frame was applied at the start of this one.
        if (!Engine::Current().HasPendingLoad()) m_phase = Phase::FadingIn;
        break;
    case Phase::FadingIn:
        m_alpha = std::max(0.f, m_alpha - step);
        if (m_alpha <= 0.f) Destroy(gameObject());
        break;
    }
    ApplyAlpha();
}

void ScreenFade::ApplyAlpha() {
    if (!cover) return;
    // The colour's own alpha caps the cover (a half-transparent colour never hides the scene).
    cover->color = Color(color.r, color.g, color.b, color.a * m_alpha);
}

} // namespace kits
