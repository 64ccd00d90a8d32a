#pragma once
// Small building blocks for clips synthesised in code at start-up (the game ships no recorded
// sound): a repeatable noise source and an empty clip to fill.
#include <cstdint>
#include <memory>
#include <string>

#include "engine_interface/audio/Audio.h"

namespace eng {

inline constexpr int kSynthSampleRate = 22050; // samples per second of synthesised clips

// Linear congruential white noise, the same sequence for the same seed.
struct SynthNoise {
    std::uint32_t state;
    float Next() { // -1..1
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.f - 1.f;
    }
};

// A silent mono clip of the given length, ready to be filled.
inline std::shared_ptr<AudioClip> MakeSynthClip(const std::string& name, float seconds,
                                                int sampleRate = kSynthSampleRate) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = sampleRate;
    c->samples.assign(static_cast<size_t>(seconds * static_cast<float>(sampleRate)), 0.f);
    return c;
}

} // namespace eng
