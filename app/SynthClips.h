#pragma once
// The game's sounds, synthesised in code (no recorded assets) and added to the AudioLibrary
// under these names at start-up; each clip's samples are made when it first plays (its length
// is known at once). Mono, 22050 Hz. Loops are seamless.
//   "whistle", "whistle_long", "whistle_final"   referee whistles (short, long, three blasts)
//   "kick"                                        ball kick thump
//   "crowd_murmur" (loop), "crowd_roar"           stadium crowd
//   "engine_hum" (loop, 50 Hz; pitch follows rpm) car engine
//   "shot"                                        gunshot
//   "radio_1", "radio_2", "radio_3" (loops)       radio tunes
//   "tone_440"                                    a 440 Hz test tone, 1 s
#include <string>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/audio/AudioSynth.h"

namespace app {

using eng::kSynthSampleRate;

eng::AudioClipRef SynthesiseClip(const std::string& name); // null for an unknown name
// Adds every clip above to the AudioLibrary (once; later calls do nothing).
void RegisterSynthesisedClips();

} // namespace app
