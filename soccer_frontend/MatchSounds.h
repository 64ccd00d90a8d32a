#pragma once
// The match's own sounds, synthesised on first use (no recorded assets) and kept in the audio
// library under these names. Mono, 22050 Hz.
//   "crowd_chant_1" .. "crowd_chant_3"   the crowd singing with clapping (8 to 10 s each)
//   "crowd_goal_chant"                   the crowd's roar and song after a goal (6 s)
//   "commentator_babble" (loop)          a voice-like murmur under the crowd
//   "match_music" (loop)                 a short stadium organ tune
// The referee's whistles and the goal roar are the game's shared clips ("whistle_long",
// "whistle_final", "crowd_roar"); MatchClip makes a simple stand-in when one is missing
// (a run without the app's clips, such as a test).
#include <string>
#include <vector>

#include "engine_interface/audio/Audio.h"

namespace soccer_frontend {

inline constexpr int kCrowdChantCount = 3;

// The named clip from the library, synthesised and added first when it is one of the match's
// sounds or a stand-in for a shared one. Null for any other missing name.
eng::AudioClipRef MatchClip(const std::string& name);
// "crowd_chant_1" .. "crowd_chant_<kCrowdChantCount>".
std::vector<eng::AudioClipRef> CrowdChantClips();

} // namespace soccer_frontend
