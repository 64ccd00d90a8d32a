#pragma once
// The 11-a-side pitch, in metres, named once for the match rules and the scene that lays the pitch
// out. The human side defends the goal at -z and attacks +z.
//
// The playable volume is wider than the marked pitch: the stands stop a ball before it leaves, and
// the match flow's sanity check brings back a ball found outside (x -48..55, z -81..77, height
// 0..70). The goal-kick tests of a ball found beyond the ends without a goal-line volume use their
// own lines (z -76 and 86).
namespace soccer::pitch {

inline constexpr float kGround = 1.45f;       // height of the grass (keepers and set-piece takers stand here)
inline constexpr float kHalfWidth = 40.f;     // touch lines at x = +-40
inline constexpr float kHalfLength = 70.f;    // goal lines at z = +-70
inline constexpr float kGoalHalfWidth = 4.6f; // the goal mouth is |x| < 4.6
inline constexpr float kGoalHeight = 3.f;
inline constexpr float kGoalDepth = 2.5f;

// The penalty areas: 46 m wide, reaching 22 m out from each goal line; the spot 11 m out.
inline constexpr float kPenaltyAreaHalfWidth = 23.f;
inline constexpr float kPenaltyAreaDepth = 22.f;
inline constexpr float kPenaltySpotDistance = 11.f;

// The playable volume.
inline constexpr float kMinX = -48.f, kMaxX = 55.f;
inline constexpr float kMinZ = -81.f, kMaxZ = 77.f;
inline constexpr float kMinHeight = 0.f, kMaxHeight = 70.f;

// A ball found beyond these lines with no goal-line volume reporting it is over a goal line.
inline constexpr float kGoalKickLineHuman = -76.f;  // the human side's end
inline constexpr float kGoalKickLineOponent = 86.f; // the computer side's end

} // namespace soccer::pitch
