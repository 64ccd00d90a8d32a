#include "shell/PauseMenu.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "kits/TouchControl.h"
#include "kits/UprightLayout.h"
#include "shell/HowToPlay.h"
#include "shell/SettingsWidgets.h"

namespace shell {

bool PauseMenu::BlockerUp() const {
    for (const auto& b : blockers)
        if (b && b->activeInHierarchy()) return true;
    return false;
}

bool PauseMenu::covered() const {
    return m_paused || BlockerUp() || SettingsOrHelpOpen();
}

void PauseMenu::Pause() {
    if (m_paused || BlockerUp() || SettingsOrHelpOpen() || !panel) return;
    m_paused = true;
    eng::Time::SetPaused(true);
    panel->SetActive(true);
    if (onPause) onPause();
}

void PauseMenu::Resume() {
    if (!m_paused || SettingsOrHelpOpen()) return;
    if (backQuestion) backQuestion->SetActive(false);
    m_paused = false;
    eng::Time::SetPaused(false);
    if (panel) panel->SetActive(false);
    if (onResume) onResume();
}

void PauseMenu::Back() {
    if (backQuestion && !backQuestion->activeSelf()) {
        backQuestion->SetActive(true);
        return;
    }
    Leave();
}

void PauseMenu::Leave() {
    if (backQuestion) backQuestion->SetActive(false);
    m_paused = false;
    eng::Time::SetPaused(false);
    if (panel) panel->SetActive(false);
    if (onBack)
        onBack();
    else
        eng::SceneManager::LoadScene(backScene);
}

void PauseMenu::RunExtra(const std::function<void()>& action) {
    m_paused = false;
    eng::Time::SetPaused(false);
    if (panel) panel->SetActive(false);
    if (action) action();
}

void PauseMenu::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape) && !m_overlayWasOpen) {
        if (backQuestion && backQuestion->activeInHierarchy())
            backQuestion->SetActive(false); // the back key on the question: stay
        else if (m_paused)
            Resume();
        else
            Pause();
    }
    const bool isCovered = covered();
    if (pauseButton && pauseButton->activeSelf() == isCovered) pauseButton->SetActive(!isCovered);
    if (keepControls) keepControls(isCovered);
}

void PauseMenu::LateUpdate() {
    m_overlayWasOpen = SettingsOrHelpOpen();
}

void PauseMenu::OnDestroy() {
    if (m_paused && eng::Engine::HasCurrent()) eng::Time::SetPaused(false);
}

PauseMenu& BuildPauseMenu(eng::Scene& scene, const PauseMenuSetup& pauseSetup) {
    using eng::Vector2;
    const Vector2 centre = widgets::kCentre;
    eng::GameObject& canvas = scene.Spawn("PauseCanvas");
    canvas.Add<eng::RectTransform>();
    canvas.Add<eng::Canvas>().sortingOrder = pauseSetup.sortingOrder;
    auto& menu = canvas.Add<PauseMenu>();
    menu.backScene = pauseSetup.backScene;
    const eng::Ref<PauseMenu> self(menu);

    // The dim layer catches every tap: nothing under the panel is pressed while paused.
    eng::GameObject& panel = eng::ui::MakePanel(canvas, "PausePanel", centre, {0.f, 0.f}, {0.f, 0.f},
                                                {0.02f, 0.04f, 0.08f, 0.72f}, true);
    const float step = 100.f;
    const float top = 30.f + 50.f * static_cast<float>(pauseSetup.extras.size());
    widgets::Label(panel, "PausedText", pauseSetup.title, {0.f, top + 120.f}, {500.f, 80.f}, 60,
                   eng::TextAnchor::MiddleCenter, widgets::kAccent);
    const Vector2 size{300.f, 72.f};
    eng::ui::ActionButton(panel, "ResumeButton", pauseSetup.resumeLabel, centre, {0.f, top}, size, [self] {
        if (self) self->Resume();
    });
    float y = top;
    for (const PauseExtraButton& extra : pauseSetup.extras) {
        y -= step;
        auto onClick = extra.onClick;
        eng::ui::ActionButton(panel, extra.name, extra.label, centre, {0.f, y}, size, [self, onClick] {
            if (self) self->RunExtra(onClick);
        });
    }
    y -= step;
    eng::ui::ActionButton(
        panel, pauseSetup.backName, pauseSetup.backLabel, centre, {0.f, y}, size,
        [self] {
            if (self) self->Back();
        },
        widgets::kButtonDim);
    AddSettingsAndHelp(panel, pauseSetup.mode, {0.f, y - step});
    // Held upright: a narrower reference (a 540 px wide phone shows the panel 1.25 times larger,
    // its buttons 90 px tall) with Settings and How to play one under the other.
    auto& upright = canvas.Add<kits::UprightLayout>();
    upright.uprightReference = {432.f, 832.f};
    upright.canvases.emplace_back(canvas.GetComponent<eng::Canvas>());
    auto place = [&](eng::GameObject& parent, const char* name, const kits::UprightLayout::Place& p) {
        if (eng::Transform* t = parent.transform().Find(name))
            if (auto* r = t->gameObject().GetComponent<eng::RectTransform>()) upright.Add(*r, p);
    };
    const bool withCard = panel.transform().Find("HowToPlayButton") != nullptr;
    place(panel, "SettingsButton", {centre, {0.f, y - step}, size, centre});
    place(panel, "HowToPlayButton", {centre, {0.f, y - 2.f * step}, size, centre});
    // The title moves up by what the second row takes, when there is one.
    if (withCard)
        place(panel, "PausedText", {centre, {0.f, top + 120.f + step / 2.f}, {420.f, 80.f}, centre});
    if (!pauseSetup.backQuestion.empty()) {
        eng::GameObject& ask =
            eng::ui::MakePanel(panel, "BackQuestion", centre, {0.f, 0.f}, {560.f, 240.f}, widgets::kPanel);
        ask.GetComponent<eng::Image>()->color.a = 1.f; // the buttons under it do not show through
        widgets::Label(ask, "BackQuestionText", pauseSetup.backQuestion, {0.f, 55.f}, {520.f, 60.f}, 30,
                       eng::TextAnchor::MiddleCenter, widgets::kAccent);
        eng::ui::ActionButton(
            ask, "BackYesButton", pauseSetup.backLabel, centre, {-130.f, -50.f}, {230.f, 64.f},
            [self] {
                if (self) self->Leave();
            },
            widgets::kButtonDim);
        eng::ui::ActionButton(ask, "BackNoButton", "Stay", centre, {130.f, -50.f}, {230.f, 64.f}, [self] {
            if (self && self->backQuestion) self->backQuestion->SetActive(false);
        });
        ask.SetActive(false);
        menu.backQuestion = eng::Ref<eng::GameObject>(ask);
        place(panel, "BackQuestion", {centre, {0.f, 0.f}, {420.f, 280.f}, centre});
        place(ask, "BackQuestionText", {centre, {0.f, 60.f}, {390.f, 100.f}, centre});
        place(ask, "BackYesButton", {centre, {-105.f, -70.f}, {195.f, 72.f}, centre});
        place(ask, "BackNoButton", {centre, {105.f, -70.f}, {195.f, 72.f}, centre});
    }
    panel.SetActive(false);
    menu.panel = eng::Ref<eng::GameObject>(panel);
    return menu;
}

eng::Button& AddPauseButton(eng::GameObject& parent, PauseMenu& menu, eng::Vector2 anchor, eng::Vector2 pos,
                            eng::Vector2 size, const std::string& label) {
    const eng::Ref<PauseMenu> self(menu);
    eng::Button& button = eng::ui::ActionButton(parent, "PauseButton", label, anchor, pos, size,
                                                [self] {
                                                    if (self) self->Pause();
                                                },
                                                {0.2f, 0.25f, 0.35f, 0.85f});
    button.gameObject().Add<kits::TouchControl>();
    menu.pauseButton = eng::Ref<eng::GameObject>(button.gameObject());
    return button;
}

} // namespace shell
