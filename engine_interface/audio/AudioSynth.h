#pragma once
// Small building blocks for clips synthesised in code (the game ships no recorded sound): a
// repeatable noise source, an empty clip to fill, and a clip made from a recipe on first read.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// A clip `seconds` long whose samples `fill` makes the first time they are read: it gets them
// zeroed, `seconds` long, and may shorten them by `trimmed` (a loop's crossfade).
inline std::shared_ptr<AudioClip> MakeSynthClip(const std::string& name, float seconds, int sampleRate,
                                                std::function<void(std::vector<float>&)> fill,
                                                size_t trimmed = 0) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = sampleRate;
    const size_t frames = static_cast<size_t>(seconds * static_cast<float>(sampleRate));
    c->samples.SetRecipe(frames - std::min(trimmed, frames),
                         [frames, fill = std::move(fill)](std::vector<float>& s) {
                             s.assign(frames, 0.f);
                             fill(s);
                         });
    return c;
}

// Keeps an oscillator's phase (radians) within one turn, so sin() works on small arguments.
inline float WrapPhase(float phase) {
    constexpr float kTurn = 6.28318531f;
    return phase >= kTurn ? phase - kTurn * std::floor(phase / kTurn) : phase;
}

} // namespace eng
