#pragma once
// Mixes the playing audio sources for the sound device. The main thread hands over a snapshot
// of the voices after every frame (clip, position, volume, rate); the device's thread renders
// from it, keeping its own play positions so the sound runs smoothly between snapshots. A
// voice's position follows the engine's when they drift apart (a restart, a seek), and a voice
// stops when its source stops. Game time scale and pitch set the rate, so a paused game is silent.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine_interface/audio/Audio.h"

namespace app {

struct MixVoice {
    std::uint64_t source = 0; // identity of the source (and whether it is its main or a one-shot voice)
    eng::AudioClipRef clip;
    double time = 0.0;  // seconds into the clip
    float volume = 1.f; // 0..1, master volume included
    float rate = 1.f;   // clip seconds per real second
    bool loop = false;
};

class AudioMixer {
public:
    // Voices of the playing, unmuted sources of `audio` (main thread).
    static void Collect(const eng::AudioSystem& audio, float timeScale, std::vector<MixVoice>& out);

    // Main thread, after each frame.
    void Submit(std::vector<MixVoice> voices);
    // Device thread: `frames` mono samples at `sampleRate`, -1..1.
    void Render(float* out, int frames, int sampleRate);

    // Positions further apart than this (seconds) make a voice jump to the engine's.
    static constexpr double kResyncSeconds = 0.12;

private:
    struct Playing {
        MixVoice voice;
        double cursor;     // seconds into the clip
        double engineTime; // the engine's position at the last snapshot
        bool finished;
    };
    std::mutex m_mutex;
    std::vector<Playing> m_playing;
};

} // namespace app
