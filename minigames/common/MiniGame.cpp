#include "minigames/common/MiniGame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Texture.h"
#include "minigames/Catalogue.h"
#include "minigames/common/Widgets.h"
#include "shell/HowToPlay.h"
#include "shell/SettingsScreen.h"

namespace minigames {

using namespace eng;

void MiniGame::Awake() {
    if (bestKey.name[0] != '\0')
        m_best = shell::prefs::GetInRange(bestKey, 0, std::numeric_limits<int>::max(), 0);
    if (endPanel) endPanel->SetActive(false);
    if (backButton) backButton->AddListener([this] { Back(); });
    if (againButton)
        againButton->AddListener([this] {
            if (onAgain)
                onAgain();
            else
                Engine::Current().LoadScene(Engine::Current().ActiveSceneName());
        });
    FitCanvases();
    Refresh();
}

bool MiniGame::held() const {
    return m_heldLastFrame || (helpCard && helpCard->isOpen()) ||
           (settingsScreen && settingsScreen->isOpen());
}

bool MiniGame::Held() {
    const MiniGame* game = CurrentScene().FindObjectOfType<MiniGame>();
    return game && game->held();
}

void MiniGame::Update() {
    FitCanvases();
    const bool hold = held();
    if (hold != m_timeStopped) {
        Time::SetTimeScale(hold ? 0.f : 1.f);
        m_timeStopped = hold;
    }
    // While the card or the settings are open, Escape is theirs: it closes them.
    if (!hold && Input::GetKeyDown(KeyCode::Escape)) Back();
}

void MiniGame::OnDestroy() {
    if (m_timeStopped) Time::SetTimeScale(1.f);
    m_timeStopped = false;
}

void MiniGame::FitCanvases() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0.f || h <= 0.f) return;
    for (auto& c : canvases)
        if (c) c->referenceResolution = {1280.f, std::max(720.f, 1280.f * h / w)};
}

void MiniGame::LateUpdate() {
    m_heldLastFrame = (helpCard && helpCard->isOpen()) || (settingsScreen && settingsScreen->isOpen());
    if (!m_dirty) return;
    m_dirty = false;
    Refresh();
}

void MiniGame::Refresh() {
    if (scoreText) scoreText->text = "Score " + std::to_string(m_score);
    if (bestText) bestText->text = "Best " + std::to_string(m_best);
    auto& report = Engine::Current().report();
    report["score"] = std::to_string(m_score);
    report["best"] = std::to_string(m_best);
    report["finished"] = m_finished ? "true" : "false";
    if (reportsWon) report["won"] = m_won ? "true" : "false";
    report["nonfinite_frames"] = std::to_string(m_nonfinite);
}

void MiniGame::SetScore(int score) {
    m_score = score;
    m_dirty = true;
}

void MiniGame::Finish(bool won, const std::string& title, const std::string& detail) {
    m_finished = true;
    m_won = won;
    StoreBest();
    if (endTitle) endTitle->text = title;
    if (endDetail) endDetail->text = detail;
    if (endPanel) endPanel->SetActive(true);
    m_dirty = true;
}

void MiniGame::StoreBest() {
    if (m_score <= m_best) return;
    m_best = m_score;
    m_dirty = true;
    if (bestKey.name[0] == '\0') return;
    shell::prefs::Set(bestKey, m_best);
    PlayerPrefs::Save();
}

void MiniGame::Reopen() {
    m_finished = false;
    m_won = false;
    if (endPanel) endPanel->SetActive(false);
    m_dirty = true;
}

void MiniGame::SetStatus(const std::string& text) {
    if (statusText) statusText->text = text;
}

void MiniGame::Report(const std::string& key, const std::string& jsonValue) {
    Engine::Current().report()[key] = jsonValue;
}

std::string MiniGame::BackScene() {
    return Engine::Current().HasScene("FreePlay") ? "FreePlay" : "Menu";
}

void MiniGame::Back() {
    Engine& engine = Engine::Current();
    if (engine.HasPendingLoad()) return;
    if (onLeave) onLeave();
    StoreBest(); // leaving mid-round keeps what the round scored so far
    if (m_timeStopped) Time::SetTimeScale(1.f);
    m_timeStopped = false;
    engine.LoadScene(BackScene());
}

bool AutoplayRequested() {
    return Engine::Current().settings().autoplay;
}

GameObject& GameCanvas(Scene& scene) {
    if (GameObject* c = scene.FindIncludingInactive("MiniGameCanvas")) return *c;
    GameObject& o = scene.Spawn("MiniGameCanvas");
    o.Add<RectTransform>();
    o.Add<eng::Canvas>();
    return o;
}

void RegisterDisc() {
    if (TextureLibrary::Has("Disc")) return;
    // A hard-edged white disc with a thin soft rim, tinted by the image colour (pieces, balls, dots).
    const int n = 64;
    auto t = std::make_shared<Texture2D>("Disc", n, n, Color::Clear());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - n * 0.5f, dy = y + 0.5f - n * 0.5f;
            float d = std::sqrt(dx * dx + dy * dy) / (n * 0.5f);
            float a = std::clamp((1.f - d) * n * 0.5f, 0.f, 1.f);
            float shade = d > 0.8f ? 0.82f : 1.f;
            t->SetPixel(x, y, Color(shade, shade, shade, a));
        }
    TextureLibrary::Add(t);
}

MiniGame& BuildFrame(Scene& scene, const FrameDef& def) {
    RegisterDisc();
    const MiniGameEntry* entry = FindMiniGame(def.mode);
    auto& camera = scene.Spawn("Main Camera").Tag("MainCamera").At({0.f, 0.f, -10.f});
    camera.Add<Camera>().backgroundColor = def.background;

    GameObject& canvas = GameCanvas(scene);
    const Vector2 top{0.5f, 1.f}, topLeft{0.f, 1.f}, topRight{1.f, 1.f};
    widgets::Label(canvas, "Title", entry ? std::string(entry->title) : def.mode, top, top, {0.f, -8.f},
                   {700.f, 44.f}, 34);
    widgets::Label(canvas, "Goal", def.goal, top, top, {0.f, -52.f}, {900.f, 30.f}, 20,
                   Color(0.75f, 0.8f, 0.9f, 1.f));
    auto& score = widgets::Label(canvas, "ScoreText", "", topLeft, topLeft, {150.f, -14.f}, {260.f, 36.f}, 28,
                                 Color::White(), TextAnchor::MiddleLeft);
    auto& best = widgets::Label(canvas, "BestText", "", topRight, topRight, {-20.f, -14.f}, {260.f, 36.f}, 26,
                                Color(1.f, 0.82f, 0.25f, 1.f), TextAnchor::MiddleRight);
    auto& status =
        widgets::Label(canvas, "StatusText", "", {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 10.f}, {1000.f, 34.f}, 24);
    Button& back = widgets::MakeButton(canvas, "BackButton", "Back", topLeft, {0.f, 1.f}, {14.f, -12.f},
                                       {120.f, 48.f}, widgets::kButtonDim);

    // The end panel has a canvas of its own, drawn over the boards.
    GameObject& endCanvas = scene.Spawn("EndCanvas");
    endCanvas.Add<RectTransform>();
    endCanvas.Add<eng::Canvas>().sortingOrder = 10;
    GameObject& panel = endCanvas.Child("EndPanel");
    widgets::Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {560.f, 300.f});
    panel.Add<Image>().color = Color(0.02f, 0.03f, 0.06f, 0.92f);
    auto& endTitle = widgets::Label(panel, "EndTitle", "", top, top, {0.f, -24.f}, {520.f, 50.f}, 38,
                                    Color(1.f, 0.82f, 0.25f, 1.f));
    auto& endDetail = widgets::Label(panel, "EndDetail", "", top, top, {0.f, -90.f}, {520.f, 80.f}, 24);
    Button& again = widgets::MakeButton(panel, "AgainButton", "Again", {0.5f, 0.f}, {0.5f, 0.f},
                                        {-120.f, 30.f}, {200.f, 60.f});
    Button& endBack = widgets::MakeButton(panel, "EndBackButton", "Back", {0.5f, 0.f}, {0.5f, 0.f},
                                          {120.f, 30.f}, {200.f, 60.f}, widgets::kButtonDim);

    auto& game = scene.Spawn("MiniGame").Add<MiniGame>();
    if (entry) game.bestKey = entry->bestKey;
    game.reportsWon = def.reportsWon;
    game.scoreText = &score;
    game.bestText = &best;
    game.statusText = &status;
    game.endPanel = &panel;
    game.endTitle = &endTitle;
    game.endDetail = &endDetail;
    game.backButton = &back;
    game.againButton = &again;
    game.canvases = {canvas.GetComponent<eng::Canvas>(), endCanvas.GetComponent<eng::Canvas>()};
    game.againLabel = again.gameObject().GetComponentInChildren<Text>();
    endBack.AddListener([g = Ref<MiniGame>(game)] {
        if (g) g->Back();
    });

    // Settings and the how-to-play card, in the bottom corners clear of every board.
    shell::SettingsScreen& settings = shell::BuildSettingsScreen(scene);
    game.settingsScreen = Ref<shell::SettingsScreen>(settings);
    widgets::MakeButton(canvas, "SettingsButton", "Settings", {0.f, 0.f}, {0.f, 0.f}, {14.f, 12.f},
                        {150.f, 44.f}, widgets::kButtonDim)
        .AddListener([s = Ref<shell::SettingsScreen>(settings)] {
            if (s) s->Open();
        });
    if (shell::HowToPlayCard* card = entry ? shell::BuildHowToPlayCard(scene, entry->card) : nullptr) {
        card->showOnFirstStart = !AutoplayRequested();
        game.helpCard = Ref<shell::HowToPlayCard>(*card);
        widgets::MakeButton(canvas, "HowToPlayButton", "How to play", {1.f, 0.f}, {1.f, 0.f}, {-14.f, 12.f},
                            {170.f, 44.f}, widgets::kButtonDim)
            .AddListener([c = Ref<shell::HowToPlayCard>(*card)] {
                if (c) c->Open();
            });
    }
    return game;
}

} // namespace minigames
