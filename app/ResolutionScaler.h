#pragma once
// Picks the fraction of the window's size the 3D scene is drawn at, the way phone games keep
// their frame rate: once a second or so it looks at how long the frames' work took against the
// frame-rate cap, steps the scale down when most frames ran late and back up when they all ran
// well early. Between the two there is a band where it holds, so it never flickers.
namespace app {

class ResolutionScaler {
public:
    static constexpr float kMin = 0.5f, kMax = 1.f, kStep = 0.1f;
    static constexpr float kDecisionSeconds = 1.f;
    // A frame is late when its work took more than this share of the frame budget...
    static constexpr float kLateShare = 0.95f;
    // ...and early when less than this (room to draw at the next step up).
    static constexpr float kEarlyShare = 0.6f;

    // Notes one frame's work time against the frame budget (1 / cap; a cap of 0 counts as 60).
    // Returns true when the scale changed.
    bool Note(float workSeconds, int frameRateCap);
    float scale() const { return m_scale; }
    void Reset(float scale = kMax);

private:
    float m_scale = kMax;
    float m_elapsed = 0.f;
    int m_frames = 0, m_late = 0, m_early = 0;
};

} // namespace app
