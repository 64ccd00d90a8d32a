#pragma once
// The eight small games behind the free-play spots, one folder each. Every game keeps its pure
// rules (solver, move generator, pay table, grid maths) in plain classes that the tests use
// without a scene, and one board component that wires them to the scene: it reads the pointer,
// draws with interface widgets and reports to the MiniGame beside it.
//
// MiniGame (this file) is what every game has: the back button and back key (Escape) that
// return to the free-play world (or the menu when there is none), the score and best texts,
// the end panel with its "again" button, the best score in the preferences store (committed at
// once), and the headless summary fields "score", "best", "finished", "won", "nonfinite_frames".
#include <functional>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/prefs/SaturatingAdd.h"
#include "engine_interface/ui/Ui.h"
#include "shell/PrefsKeys.h"

namespace eng {
class Scene;
}
namespace shell {
class HowToPlayCard;
class SettingsScreen;
} // namespace shell

namespace minigames {

class MiniGame : public eng::Component {
public:
    shell::prefs::IntKey bestKey{"", 0}; // scene: where the best score is kept
    bool reportsWon = true;              // false for games without a win (the tower, the slots)

    eng::Ref<eng::Text> scoreText, bestText, statusText;
    eng::Ref<eng::GameObject> endPanel;
    eng::Ref<eng::Text> endTitle, endDetail;
    eng::Ref<eng::Button> backButton, againButton;
    eng::Ref<eng::Text> againLabel;
    // Scaled to fit the whole 1280x720 layout on any screen shape (a phone held upright too).
    std::vector<eng::Ref<eng::Canvas>> canvases;
    // Called on the way out (Back) before the best score is stored: a game settles what is in play.
    std::function<void()> onLeave;
    // What the end panel's main button does; reloading the scene when empty.
    std::function<void()> onAgain;
    // The game's how-to-play card and the settings screen. While either is open the round holds
    // still: game time stops and the boards see neither the pointer nor their keys.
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

    int score() const { return m_score; }
    int best() const { return m_best; }
    bool finished() const { return m_finished; }
    bool won() const { return m_won; }
    std::int64_t nonfiniteFrames() const { return m_nonfinite; }

    void SetScore(int score);
    void AddScore(int points) { SetScore(eng::SaturatingAdd(m_score, points)); }
    // Ends the round: the end panel opens, the best score is stored (and committed) when beaten.
    void Finish(bool won, const std::string& title, const std::string& detail);
    // Closes the end panel for another round in the same scene (a puzzle's next level).
    void Reopen();
    void SetStatus(const std::string& text);
    // A board calls this once per frame with whether its state stayed finite.
    void NoteFrame(bool finite) {
        if (!finite) ++m_nonfinite;
    }
    // Another summary field (value as JSON text).
    void Report(const std::string& key, const std::string& jsonValue);

    // The scene the back button returns to: "FreePlay" when the game has it, else "Menu".
    static std::string BackScene();
    void Back();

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
};

// What a game asks of the shared interface.
// The title, the best-score key and the how-to-play card come from the game's catalogue entry.
struct FrameDef {
    std::string mode; // the scene name: the game's catalogue entry
    std::string goal; // one line under the title: what to do
    bool reportsWon = true;
    eng::Color background{0.07f, 0.09f, 0.14f, 1.f};
};

// Spawns the camera, the canvas (named "MiniGameCanvas"), the title, score, best and status
// texts, the back button ("BackButton"), the "SettingsButton" and "HowToPlayButton" with the
// settings screen and the game's how-to-play card (named by `mode`, the scene name; shown by itself
// on the game's first start unless the autoplayer plays), the hidden end panel ("EndPanel" with
// "AgainButton" and "EndBackButton"), and the MiniGame that drives them. Boards go under the canvas.
MiniGame& BuildFrame(eng::Scene& scene, const FrameDef& def);
eng::GameObject& GameCanvas(eng::Scene& scene);

// Registers the "Disc" texture the boards draw round things with (once per process).
void RegisterDisc();

// Whether the run asked for the scene's autoplayer (the game's --autoplay).
bool AutoplayRequested();

} // namespace minigames
