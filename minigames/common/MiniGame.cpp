#include "minigames/common/MiniGame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "engine_interface/render/Camera.h"
#include "engine_interface/render/Texture.h"
#include "minigames/Catalogue.h"
#include "minigames/common/Widgets.h"
#include "shell/HowToPlay.h"
#include "shell/PauseMenu.h"
#include "shell/SettingsScreen.h"

namespace minigames {

using namespace eng;

void MiniGame::Awake() {
    if (bestKey.name[0] != '\0')
        m_best = shell::prefs::GetInRange(bestKey, 0, std::numeric_limits<int>::max(), 0);
    if (strengthButton) {
        m_strength = StoredStrength(mode);
        strengthButton->AddListener([this] { CycleStrength(); });
    }
    if (endPanel) endPanel->SetActive(false);
    if (backButton) backButton->AddListener([this] { AskOrLeave(); });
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
    // Last frame's state counts too: the frame in which a card closes is still held, so the Escape
    // that closed it does not also leave the game.
    return m_heldLastFrame || (helpCard && helpCard->isOpen()) ||
           (settingsScreen && settingsScreen->isOpen());
}

// For code without a reference to the frame; a scene without a MiniGame is never held.
bool MiniGame::Held() {
    const MiniGame* game = CurrentScene().FindObjectOfType<MiniGame>();
    return game && game->held();
}

void MiniGame::Update() {
    FitCanvases();
    // The card or the settings opened outside the pause panel (the first start's card) hold the
    // round through the engine pause too; inside it the pause panel holds it.
    const bool overlay = (helpCard && helpCard->isOpen()) || (settingsScreen && settingsScreen->isOpen());
    if (pauseMenu && pauseMenu->paused()) {
        m_timeStopped = false;
    } else if (overlay != m_timeStopped) {
        Time::SetPaused(overlay);
        m_timeStopped = overlay;
    }
    // Over the end panel the back key leaves (the pause panel is for a round in play).
    if (m_finished && !overlay && !m_heldLastFrame && Input::GetKeyDown(KeyCode::Escape)) Back();
}

void MiniGame::OnDestroy() {
    if (m_timeStopped && Engine::HasCurrent()) Time::SetPaused(false);
    m_timeStopped = false;
}

void MiniGame::AskOrLeave() {
    if (!m_finished && pauseMenu) {
        pauseMenu->Pause(); // the question: resume, start again or leave
        return;
    }
    Back();
}

void MiniGame::FitCanvases() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0.f || h <= 0.f) return;
    const bool upright = uprightWidth > 0.f && h > w * 1.05f;
    for (auto& c : canvases)
        if (c)
            c->referenceResolution = upright ? Vector2{uprightWidth, uprightWidth * h / w}
                                             : Vector2{1280.f, std::max(720.f, 1280.f * h / w)};
    if (upright == m_upright) return;
    m_upright = upright;
    for (Placement& p : m_placements) {
        if (!p.rect) continue;
        p.rect->Anchor(upright ? p.tallAnchor : p.wideAnchor);
        p.rect->Pivot(upright ? Vector2{0.5f, 0.5f} : p.widePivot);
        p.rect->anchoredPosition = upright ? p.tallPos : p.widePos;
        if (p.tallSize.x > 0.f) p.rect->sizeDelta = upright ? p.tallSize : p.wideSize;
    }
}

void MiniGame::PlaceUpright(RectTransform& rect, Vector2 anchor, Vector2 pos, Vector2 size) {
    m_placements.push_back({Ref<RectTransform>(rect), rect.anchorMin, rect.pivot, rect.anchoredPosition,
                            rect.sizeDelta, anchor, pos, size});
    if (m_upright) {
        rect.Anchor(anchor);
        rect.Pivot({0.5f, 0.5f});
        rect.anchoredPosition = pos;
        if (size.x > 0.f) rect.sizeDelta = size;
    }
}

void MiniGame::LateUpdate() {
    // Stands before the dirty test because it has to be recorded every frame, for held() to use in
    // the next one.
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
    if (strengthButton) {
        report["strength"] = std::string("\"") + StrengthName(m_strength) + "\"";
        if (strengthLabel) {
            std::string name = StrengthName(m_strength);
            name[0] = static_cast<char>(name[0] - 'a' + 'A');
            strengthLabel->text = "Computer: " + name;
        }
    }
}

void MiniGame::CycleStrength() {
    if (!strengthButton || !strengthButton->gameObject().activeSelf()) return;
    m_strength = static_cast<Strength>((static_cast<int>(m_strength) + 1) % kStrengthCount);
    StoreStrength(mode, m_strength);
    m_dirty = true;
}

void MiniGame::LockStrength() {
    if (strengthButton) strengthButton->gameObject().SetActive(false);
}

void MiniGame::SetScore(int score) {
    m_score = score;
    m_dirty = true;
}

void MiniGame::Finish(bool won, const std::string& title, const std::string& detail) {
    m_finished = true;
    m_won = won;
    if (won && reportsWon) {
        namespace prefs = shell::prefs;
        prefs::Set(prefs::kExperience, SaturatingAdd(prefs::Get(prefs::kExperience), kWinExperience));
        prefs::Set(prefs::kMoney, SaturatingAdd(prefs::Get(prefs::kMoney), kWinCoins));
        prefs::Set(prefs::kMiniGameWins, SaturatingAdd(prefs::Get(prefs::kMiniGameWins), 1));
        PlayerPrefs::Save(); // rewards reach the disk at once
    }
    StoreBest();
    if (endTitle) endTitle->text = title;
    if (endDetail) endDetail->text = detail;
    if (endPanel) endPanel->SetActive(true);
    m_dirty = true;
}

void MiniGame::StoreBest() {
    // An equal score changes nothing, which also makes repeated calls cheap: Finish followed by
    // Back writes once.
    if (m_score <= m_best) return;
    m_best = m_score;
    m_dirty = true;
    // Without a key the new best is still shown, but lasts only as long as this object.
    if (bestKey.name[0] == '\0') return;
    shell::prefs::Set(bestKey, m_best);
    PlayerPrefs::Save();
}

// Undoes the finish for another round in the same scene. The score is left alone, so a game that
// restarts this way has to reset it itself.
void MiniGame::Reopen() {
    m_finished = false;
    m_won = false;
    if (endPanel) endPanel->SetActive(false);
    m_dirty = true;
}

void MiniGame::SetStatus(const std::string& text) {
    if (statusText) statusText->text = text;
}

// Shares one map with Refresh, which replaces values stored under its own keys, such as "score" or
// "finished", the next time it runs.
void MiniGame::Report(const std::string& key, const std::string& jsonValue) {
    Engine::Current().report()[key] = jsonValue;
}

namespace {
// Where the open game goes back to, kept by the engine across the game's own reloads (Again).
struct ReturnScene : EngineSystem {
    std::string scene;
};
} // namespace

void MiniGame::SetReturnScene(const std::string& scene) {
    Engine::Current().GetOrAddSystem<ReturnScene>().scene = scene;
}

std::string MiniGame::BackScene() {
    Engine& engine = Engine::Current();
    if (const ReturnScene* r = engine.GetSystem<ReturnScene>(); r && engine.HasScene(r->scene))
        return r->scene;
    return engine.HasScene("FreePlay") ? "FreePlay" : "Menu";
}

void MiniGame::Back() {
    Engine& engine = Engine::Current();
    if (engine.HasPendingLoad()) return;
    if (onLeave) onLeave();
    StoreBest(); // leaving mid-round keeps what the round scored so far
    if (m_timeStopped) Time::SetPaused(false);
    m_timeStopped = false;
    const std::string to = BackScene();
    if (ReturnScene* r = engine.GetSystem<ReturnScene>()) r->scene.clear();
    engine.LoadScene(to);
}

bool AutoplayRequested() {
    return Engine::Current().settings().autoplay;
}

GameObject& GameCanvas(Scene& scene) {
    // Finds an inactive canvas as well, so a board and the frame share one canvas whichever is
    // built first.
    if (GameObject* c = scene.FindIncludingInactive("MiniGameCanvas")) return *c;
    GameObject& o = scene.Spawn("MiniGameCanvas");
    o.Add<RectTransform>();
    o.Add<eng::Canvas>();
    return o;
}

void RegisterDisc() {
    // The library keeps the texture under its name, so it is drawn only once.
    if (TextureLibrary::Has("Disc")) return;
    // A hard-edged white disc with a thin soft rim, tinted by the image colour (pieces, balls, dots).
    const int n = 64;
    auto t = std::make_shared<Texture2D>("Disc", n, n, Color::Clear());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - n * 0.5f, dy = y + 0.5f - n * 0.5f;
            float d = std::sqrt(dx * dx + dy * dy) / (n * 0.5f);
            // (1 - d) * 32 is the distance to the edge in pixels, so alpha falls from 1 to 0 over
            // the outermost pixel and the disc stays opaque inside that.
            float a = std::clamp((1.f - d) * n * 0.5f, 0.f, 1.f);
            // Beyond 0.8 of the radius, about 25.6 of 32 pixels, the colour darkens to 0.82 to
            // form the rim.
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
    auto& title = widgets::Label(canvas, "Title", entry ? std::string(entry->title) : def.mode, top, top,
                                 {0.f, -8.f}, {440.f, 44.f}, 34);
    auto& goal = widgets::Label(canvas, "Goal", def.goal, top, top, {0.f, -52.f}, {900.f, 30.f}, 20,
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

    Button* strength = nullptr;
    if (def.withStrength)
        strength = &widgets::MakeButton(canvas, "StrengthButton", "", topRight, topRight, {-20.f, -56.f},
                                        {260.f, 44.f}, widgets::kButtonDim);
    auto& game = scene.Spawn("MiniGame").Add<MiniGame>();
    game.mode = def.mode;
    game.uprightWidth = def.uprightWidth;
    if (def.uprightWidth > 0.f) {
        // Upright: the title keeps between the back button and the corner, the score and the best go
        // under them, the goal line under those, and the status line may take two lines.
        const float uw = def.uprightWidth;
        game.PlaceUpright(*title.GetComponent<RectTransform>(), top, {0.f, -36.f}, {uw - 300.f, 44.f});
        game.PlaceUpright(*score.GetComponent<RectTransform>(), topLeft, {100.f, -84.f}, {170.f, 36.f});
        game.PlaceUpright(*best.GetComponent<RectTransform>(), topRight, {-100.f, -84.f}, {170.f, 36.f});
        game.PlaceUpright(*goal.GetComponent<RectTransform>(), top, {0.f, -122.f}, {uw - 20.f, 30.f});
        game.PlaceUpright(*status.GetComponent<RectTransform>(), {0.5f, 0.f}, {0.f, 40.f}, {uw - 20.f, 64.f});
    }
    if (strength) {
        game.strengthButton = strength;
        game.strengthLabel = strength->gameObject().GetComponentInChildren<Text>();
    }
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

    // The shared pause (Escape, or Back while a round is on): resume, start again, settings, how to
    // play, or leave the game. Its card shows by itself on the game's first start.
    shell::PauseMenuSetup pauseSetup;
    pauseSetup.mode = def.mode;
    pauseSetup.backName = "LeaveButton";
    pauseSetup.backLabel = "Leave game";
    pauseSetup.extras = {
        {"RestartButton", "Start again", [mode = def.mode] { SceneManager::LoadScene(mode); }}};
    shell::PauseMenu& pause = shell::BuildPauseMenu(scene, pauseSetup);
    pause.blockers = {Ref<GameObject>(panel)}; // the end panel offers its own ways on
    pause.onBack = [g = Ref<MiniGame>(game)] {
        if (g) g->Back();
    };
    game.pauseMenu = Ref<shell::PauseMenu>(pause);
    if (auto* settings = scene.FindObjectOfType<shell::SettingsScreen>(true))
        game.settingsScreen = Ref<shell::SettingsScreen>(*settings);
    if (auto* card = scene.FindObjectOfType<shell::HowToPlayCard>(true)) {
        card->showOnFirstStart = !AutoplayRequested();
        game.helpCard = Ref<shell::HowToPlayCard>(*card);
    }
    return game;
}

} // namespace minigames
