#pragma once
// The race itself. The cars wait on the grid while the start lights come on one by one and go
// when they go out; they race `lapTarget` laps and the order of the field is kept live ("2nd / 6",
// a wrong-way sign for the player). When the player's car crosses the line for the last time the
// results panel shows places, race times and best laps (Again, Back), the best race time of its lap count is
// stored and a podium earns coins and experience. The computer cars race on to their own finish.
#include <functional>
#include <string>
#include <vector>

#include "driving/Summary.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace driving {

class carController;
class InputManager;
class RaceStats;
class TrackBuilder;

class RaceDirector : public SummaryWriter {
public:
    struct Car {
        std::string name;
        eng::Ref<carController> car;
        eng::Ref<RaceStats> stats;
        eng::Ref<InputManager> input;
        std::vector<eng::Ref<eng::Component>> drivers; // switched off while the cars wait on the grid
    };
    std::vector<Car> cars; // the player's first
    eng::Ref<TrackBuilder> track;
    int lapTarget = 3;
    float readySeconds = 2.f;    // on the grid before the first light
    float lightSeconds = 1.f;    // from one light to the next, and from the last to the start
    float wrongWayMetres = 12.f; // driven the wrong way round, nose first, before WRONG WAY shows
    // Coins and experience for first, second and third.
    int podiumCoins[3] = {150, 100, 50};
    int podiumExperience[3] = {30, 20, 10};

    // The grid waits for the player's GO (the GO button, W, Up or the GAS pedal) before the
    // lights; with nobody at the controls for `idleStartSeconds` they start by themselves, but
    // not once LAPS or CARS has been pressed (a player who is choosing is not hurried).
    bool waitForGo = false;
    float idleStartSeconds = 6.f;
    eng::Ref<eng::PointerEvents> gasPedal;
    eng::Ref<eng::GameObject> goButton;

    std::vector<eng::Ref<eng::Image>> lights;
    eng::Ref<eng::GameObject> lightsPanel, setupPanel, resultsPanel;
    eng::Ref<eng::Text> positionText, wrongWayText, messageText;
    // One row of the results table per car, a cell per column, so the columns line up.
    struct ResultRow {
        eng::Ref<eng::Text> place, name, time, best;
    };
    std::vector<ResultRow> resultRows;
    eng::Ref<eng::Text> rewardText;

    enum class Phase { Grid, Racing, Over };
    Phase phase() const { return m_phase; }
    int lightsOn() const;
    // Car indices from first to last: finished cars by their race time, then by progress.
    std::vector<size_t> Order() const;
    int PositionOf(size_t car) const; // 1-based
    float playerRaceTime() const;     // 0 before the player finishes
    int coinsWon() const { return m_coins; }

    void SetLapTarget(int laps);
    void WaitLonger(); // a set-up change on the grid: the lights wait again
    void PressGo();    // the lights start now
    bool waitingForGo() const { return m_phase == Phase::Grid && waitForGo && !m_go; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void FillSummary(std::map<std::string, std::string>& r) override;

    static std::string Ordinal(int place); // "1st", "2nd", ...

private:
    void Hold(bool hold);
    void Go();
    void PlayerFinished();
    void ShowResults();
    void UpdateWrongWay();
    void KeepBestLap();

    Phase m_phase = Phase::Grid;
    float m_gridTime = 0.f;       // seconds waited on the grid
    float m_idleFor = 0.f;        // seconds waited for GO with nobody at the set-up
    bool m_setUpTouched = false;  // LAPS or CARS pressed: no start by itself any more
    bool m_go = false;            // GO pressed (or the wait ran out): the lights run
    float m_wrongWayMetres = 0.f; // metres the player has come the wrong way round, nose first
    float m_messageFor = 0.f;     // seconds the "GO!" message stays
    int m_shownPosition = -1;
    int m_coins = 0;
    bool m_newBest = false;
};

} // namespace driving
