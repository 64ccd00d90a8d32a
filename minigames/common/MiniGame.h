#pragma once
// The eight small games behind the free-play spots, one folder each. Every game keeps its pure
// rules (solver, move generator, pay table, grid maths) in plain classes that the tests use
// without a scene, and one board component that wires them to the scene: it reads the pointer,
// draws with interface widgets and reports to the MiniGame beside it.
//
// MiniGame (this file) is what every game has: the shared pause panel (Escape, or the back
// button during a round: resume, start again, settings, how to play, leave the game), the way back
// to the free-play world (or the picker that opened it, or the menu), the score and best texts,
// the end panel with its "again" button, the best score in the preferences store (committed at
// once), a won round's reward into the profile, the computer's strength where there is one, and
// the headless summary fields "score", "best", "finished", "won", "nonfinite_frames", "strength".
#include <functional>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "engine_interface/ui/Ui.h"
#include "minigames/common/Strength.h"
#include "shell/PrefsKeys.h"

namespace eng {
class Scene;
}
namespace shell {
class HowToPlayCard;
class PauseMenu;
class SettingsScreen;
} // namespace shell

namespace minigames {

class MiniGame : public eng::Component {
public:
    MiniGame() { SetProcessMode(eng::ProcessMode::Always); } // watches the overlays while paused

    std::string mode;                    // scene: the game's scene name
    shell::prefs::IntKey bestKey{"", 0}; // scene: where the best score is kept
    bool reportsWon = true;              // false for games without a win (the tower, the slots)

    eng::Ref<eng::Text> scoreText, bestText, statusText;
    eng::Ref<eng::GameObject> endPanel;
    eng::Ref<eng::Text> endTitle, endDetail;
    eng::Ref<eng::Button> backButton, againButton;
    eng::Ref<eng::Text> againLabel;
    // Games with a computer opponent: the set-up button that cycles its strength before the first
    // move (stored at once), then hides.
    eng::Ref<eng::Button> strengthButton;
    eng::Ref<eng::Text> strengthLabel;
    // Scaled to fit the whole 1280x720 layout on a wide screen; on an upright one (a phone held
    // upright) to `uprightWidth` reference pixels across when the game has an upright layout, so
    // its board is sized by the short side, with the pieces registered by PlaceUpright moved.
    std::vector<eng::Ref<eng::Canvas>> canvases;
    float uprightWidth = 0.f; // 0: the wide layout, scaled down, on every screen
    // Called on the way out (Back) before the best score is stored: a game settles what is in play.
    std::function<void()> onLeave;
    // What the end panel's main button does; reloading the scene when empty.
    std::function<void()> onAgain;
    // The game's pause panel (the engine pause), its how-to-play card and the settings screen.
    // While the card or the settings are open the round holds still (the engine pause) and the
    // boards see neither the pointer nor their keys.
    eng::Ref<shell::PauseMenu> pauseMenu;
    eng::Ref<shell::HowToPlayCard> helpCard;
    eng::Ref<shell::SettingsScreen> settingsScreen;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Whether the card or the settings screen is open, or was at the end of the last frame (so the
    // press or key that closed it does not also play).
    bool held() const;
    // The same for the current scene's game; false where there is none.
    static bool Held();

    bool hasStrength() const { return static_cast<bool>(strengthButton); }
    Strength strength() const { return m_strength; }
    void CycleStrength();
    // The game has begun: the strength stays as it is for this game.
    void LockStrength();

    int score() const { return m_score; }
    int best() const { return m_best; }
    bool finished() const { return m_finished; }
    bool won() const { return m_won; }
    std::int64_t nonfiniteFrames() const { return m_nonfinite; }

    void SetScore(int score);
    void AddScore(int points) { SetScore(eng::SaturatingAdd(m_score, points)); }
    // What a won round pays into the shared profile (experience, "money") and counts as an
    // achievement ("miniGameWins"); games without a win pay nothing here.
    static constexpr int kWinExperience = 20, kWinCoins = 50;
    // Ends the round: the end panel opens, the best score is stored (and committed) when beaten,
    // and a win pays into the profile.
    void Finish(bool won, const std::string& title, const std::string& detail);
    // Closes the end panel for another round in the same scene (a puzzle's next level).
    void Reopen();
    void SetStatus(const std::string& text);
    // A board calls this once per frame with whether its state stayed finite.
    void NoteFrame(bool finite) {
        if (!finite) ++m_nonfinite;
    }
    // Where `rect` goes on an upright screen (anchored at `anchor`, `pos` from it); where it was
    // built is where it stays on a wide one.
    // `size` (when not zero) is its size there.
    void PlaceUpright(eng::RectTransform& rect, eng::Vector2 anchor, eng::Vector2 pos,
                      eng::Vector2 size = {});
    bool upright() const { return m_upright; }
    // Another summary field (value as JSON text).
    void Report(const std::string& key, const std::string& jsonValue);

    // The scene the back button returns to: the one set by whoever opened the game (the hub's
    // picker), else "FreePlay" when the game has it, else "Menu". Going back forgets the setting.
    static std::string BackScene();
    static void SetReturnScene(const std::string& scene);
    void Back();
    // The back button: during a round, the pause panel asks first; otherwise it leaves.
    void AskOrLeave();

private:
    void Refresh();
    void FitCanvases();
    void StoreBest();
    int m_score = 0;
    int m_best = 0;
    bool m_finished = false;
    bool m_won = false;
    std::int64_t m_nonfinite = 0;
    bool m_dirty = true;
    bool m_heldLastFrame = false;
    bool m_timeStopped = false;
    Strength m_strength = Strength::Normal;
    struct Placement {
        eng::Ref<eng::RectTransform> rect;
        eng::Vector2 wideAnchor, widePivot, widePos, wideSize, tallAnchor, tallPos, tallSize;
    };
    std::vector<Placement> m_placements;
    bool m_upright = false;
};

// What a game asks of the shared interface.
// The title, the best-score key and the how-to-play card come from the game's catalogue entry.
struct FrameDef {
    std::string mode; // the scene name: the game's catalogue entry
    std::string goal; // one line under the title: what to do
    bool reportsWon = true;
    bool withStrength = false; // a computer opponent with a strength to choose
    float uprightWidth = 0.f;  // reference width of the upright layout (0: none)
    eng::Color background{0.07f, 0.09f, 0.14f, 1.f};
};

// Spawns the camera, the canvas (named "MiniGameCanvas"), the title, score, best and status
// texts, the back button ("BackButton"), the shared pause panel ("PausePanel" with
// "ResumeButton", "RestartButton", "LeaveButton", "SettingsButton" and "HowToPlayButton"; the
// game's card is shown by itself on the first start unless the autoplayer plays), the hidden end
// panel ("EndPanel" with "AgainButton" and "EndBackButton"), the set-up "StrengthButton" where
// asked, and the MiniGame that drives them. Boards go under the canvas.
MiniGame& BuildFrame(eng::Scene& scene, const FrameDef& def);
eng::GameObject& GameCanvas(eng::Scene& scene);

// Registers the "Disc" texture the boards draw round things with (once per process).
void RegisterDisc();

// Whether the run asked for the scene's autoplayer (the game's --autoplay).
bool AutoplayRequested();

} // namespace minigames
