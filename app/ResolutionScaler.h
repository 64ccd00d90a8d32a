#pragma once
// Picks the fraction of the window's size the 3D scene is drawn at, the way phone games keep
// their frame rate: once a second or so it looks at how long the frames' work took against the
// frame-rate cap, steps the scale down when most frames ran late and back up when they all ran
// well early. Between the two there is a band where it holds, so it never flickers. A step down
// that did not make the frames quicker (a renderer whose cost is not in the pixels, or whose
// stretch costs more than it saves) is taken back, and no step down is tried for a while.
namespace app {

class ResolutionScaler {
public:
    static constexpr float kMin = 0.5f, kMax = 1.f, kStep = 0.1f;
    static constexpr float kDecisionSeconds = 1.f;
    // A frame is late when its work took more than this share of the frame budget...
    static constexpr float kLateShare = 0.95f;
    // ...and early when less than this (room to draw at the next step up).
    static constexpr float kEarlyShare = 0.6f;
    // Decisions without a step down after one that did not help.
    static constexpr int kHoldDecisions = 30;

    // Notes one frame's work time against the frame budget (1 / cap; a cap of 0 counts as 60).
    // Returns true when the scale changed.
    bool Note(float workSeconds, int frameRateCap);
    float scale() const { return m_scale; }
    void Reset(float scale = kMax);

private:
    float m_scale = kMax;
    float m_elapsed = 0.f;
    int m_frames = 0, m_late = 0, m_early = 0;
    float m_work = 0.f;         // summed over the window
    float m_workBeforeDown = 0; // mean work of the window that led to the last step down; 0: none
    int m_hold = 0;
};

} // namespace app
