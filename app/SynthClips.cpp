/*
 * Builds sounds from arithmetic instead of audio files. RegisterSynthesisedClips walks a list of
 * names and adds the ones the audio library lacks; SynthesiseClip turns a name into a clip by
 * pairing a length with a function that fills the samples. Those functions run later, when a clip
 * is first read, so they hold their settings by value. Looping crowd noise also gets its tail
 * blended into its head, and the length lost this way must be announced when the clip is made.
 */
#include "app/SynthClips.h"
#include "engine_interface/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

namespace app {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRate = static_cast<float>(kSynthSampleRate);

using Noise = eng::SynthNoise;

using Samples = std::vector<float>;

// A clip made from `fill` when first read (see MakeSynthClip).
std::shared_ptr<eng::AudioClip> Make(const std::string& name, float seconds,
                                     std::function<void(Samples&)> fill, size_t trimmed = 0) {
    return eng::MakeSynthClip(name, seconds, kSynthSampleRate, std::move(fill), trimmed);
}

// Both ramps are linear. With len 0.5, attack 0.01 and release 0.06, t = 0.005 gives 0.5, the
// middle stays at 1, and t = 0.47 gives 0.5 again. Past len the result is held at 0.
float Envelope(float t, float len, float attack, float release) {
    if (t < attack) return t / attack;
    if (t > len - release) return std::max(0.f, (len - t) / release);
    return 1.f;
}

// A pea whistle: a high tone warbling with the pea.
void Whistle(std::vector<float>& out, size_t start, float seconds) {
    Noise n{7};
    float phase = 0.f;
    for (size_t i = 0; i < static_cast<size_t>(seconds * kRate) && start + i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float trill = std::sin(2.f * kPi * 32.f * t);
        // The pitch swings between 2810 and 2990 Hz, so the phase is summed step by step;
        // multiplying t by a changing frequency would make the phase jump about.
        phase = eng::WrapPhase(phase + 2.f * kPi * (2900.f + 90.f * trill) / kRate);
        float v = std::sin(phase) * (0.8f + 0.2f * trill) + 0.08f * n.Next();
        // Added rather than assigned, so several blasts can share one buffer.
        out[start + i] += 0.45f * v * Envelope(t, seconds, 0.01f, 0.06f);
    }
}

// How much a loop's crossfade takes off a clip of `seconds`.
size_t LoopTrim(float seconds, float fadeSeconds) {
    size_t fade = static_cast<size_t>(fadeSeconds * kRate);
    // Must use the same limit as MakeLoop, or the announced trim won't match the samples really
    // removed.
    return static_cast<size_t>(seconds * kRate) < 2 * fade ? 0 : fade;
}

// Crossfades the clip's tail into its head so it loops without a click.
void MakeLoop(Samples& samples, float fadeSeconds) {
    size_t fade = static_cast<size_t>(fadeSeconds * kRate);
    if (samples.size() < 2 * fade) return;
    size_t keep = samples.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        float a = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the head is wholly samples[keep], the natural successor of the new last sample,
        // samples[keep - 1]; by the end of the fade the original head has taken over.
        samples[i] = samples[i] * a + samples[keep + i] * (1.f - a);
    }
    samples.resize(keep);
}

std::shared_ptr<eng::AudioClip> Crowd(const std::string& name, float seconds, float level, float brightness,
                                      bool loop) {
    // A loop is made half a second longer because MakeLoop takes that off again: 6 s becomes 6.5
    // and ends at 6.
    const float total = seconds + (loop ? 0.5f : 0.f);
    // Depends on the name's length alone, so names of equal length share a seed.
    const auto seed = static_cast<std::uint32_t>(name.size() * 977u + 3u);
    return Make(
        name, total,
        [=](Samples& samples) {
            Noise n{seed};
            float low = 0.f, band = 0.f;
            for (size_t i = 0; i < samples.size(); ++i) {
                float t = static_cast<float>(i) / kRate;
                float white = n.Next();
                // A low-pass filter whose step grows with brightness: 0.03 for the murmur's 0.6,
                // 0.08 for the roar's 1.6, which lets more high noise through.
                low += (white - low) * 0.05f * brightness;
                band += (low - band) * 0.3f;
                // Many voices swelling and fading.
                float swell = 0.7f + 0.2f * std::sin(2.f * kPi * 0.23f * t) +
                              0.1f * std::sin(2.f * kPi * 0.61f * t + 1.f);
                // A loop gets no fades, as they would be heard as a dip at each repeat.
                float env = loop ? 1.f : Envelope(t, seconds, 0.3f, 1.2f);
                samples[i] = std::clamp((low - band * 0.5f) * 3.f * swell * level * env, -1.f, 1.f);
            }
            if (loop) MakeLoop(samples, 0.5f);
        },
        loop ? LoopTrim(total, 0.5f) : 0);
}

// Simple tunes: a pentatonic lead, a bass on the bar's root and a drum pattern.
std::shared_ptr<eng::AudioClip> Radio(const std::string& name, float bpm, int rootNote, std::uint32_t seed) {
    // At 120 bpm a beat is 0.5 s, so eight bars of four beats last 16 s.
    const float beat = 60.f / bpm;
    const int bars = 8;
    const float seconds = bars * 4 * beat;
    return Make(name, seconds, [=](Samples& samples) {
        Noise n{seed};
        const int scale[5] = {0, 2, 4, 7, 9};
        // Semitone offsets for the bass, one per bar: root 57 gives MIDI notes 45, 50, 48 and 49,
        // played twice over the eight bars.
        const int progression[4] = {0, 5, 3, 4};
        float noteHz[128];
        for (int m = 0; m < 128; ++m)
            noteHz[m] = 440.f * std::pow(2.f, static_cast<float>(m - 69) / 12.f);
        auto freq = [&noteHz](int midi) { return noteHz[std::clamp(midi, 0, 127)]; };
        std::vector<int> melody;
        int step = 2;
        for (int i = 0; i < bars * 8; ++i) {
            // A noise value of 0.5 gives 2.25, cut to 2, so the tune goes one step up. The clamp
            // keeps it within two octaves of the five-note scale.
            step = std::clamp(step + static_cast<int>((n.Next() + 1.f) * 1.5f) - 1, 0, 9);
            // -1 marks a rest. Step 7 is scale[2] an octave up, 4 + 12, so root 57 gives note 85.
            melody.push_back(n.Next() > 0.75f ? -1 : rootNote + 12 + scale[step % 5] + 12 * (step / 5));
        }
        Noise hat{seed * 3u + 1u};
        for (size_t i = 0; i < samples.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            int eighth = static_cast<int>(t / (beat * 0.5f));
            float te = t - static_cast<float>(eighth) * beat * 0.5f;
            float v = 0.f;
            int note = melody[static_cast<size_t>(eighth) % melody.size()];
            if (note >= 0) {
                float f = freq(note), ph = 2.f * kPi * f * t;
                // The te * 200 factor ramps each note in over 5 ms, so its start doesn't click.
                v += 0.16f * (std::sin(ph) + 0.33f * std::sin(3.f * ph) + 0.2f * std::sin(5.f * ph)) *
                     std::exp(-te * 5.f) * std::min(1.f, te * 200.f);
            }
            int bar = static_cast<int>(t / (beat * 4.f));
            float fb = freq(rootNote - 12 + progression[bar % 4]);
            float cycle = fb * t - std::floor(fb * t);
            // A triangle wave: cycle 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
            float tri = 4.f * std::fabs(cycle - 0.5f) - 1.f;
            v += 0.22f * tri;
            float tb = std::fmod(t, beat);
            v +=
                0.5f * std::sin(2.f * kPi * (50.f + 90.f * std::exp(-tb * 30.f)) * tb) * std::exp(-tb * 18.f);
            if (eighth % 2 == 1) v += 0.06f * hat.Next() * std::exp(-te * 40.f);
            samples[i] = std::clamp(v * 0.8f, -1.f, 1.f);
        }
        // A few milliseconds of fade at both ends: the loop point meets at silence, without a click.
        const size_t fade = static_cast<size_t>(0.004f * kRate);
        for (size_t i = 0; i < fade && 2 * fade < samples.size(); ++i) {
            float g = static_cast<float>(i) / static_cast<float>(fade);
            samples[i] *= g;
            samples[samples.size() - 1 - i] *= g;
        }
    });
}

} // namespace

eng::AudioClipRef SynthesiseClip(const std::string& name) {
    if (name == "tone_440")
        return Make(name, 1.f, [](Samples& s) {
            for (size_t i = 0; i < s.size(); ++i) {
                float t = static_cast<float>(i) / kRate;
                s[i] = 0.5f * std::sin(2.f * kPi * 440.f * t) * Envelope(t, 1.f, 0.005f, 0.005f);
            }
        });
    if (name == "whistle") return Make(name, 0.5f, [](Samples& s) { Whistle(s, 0, 0.5f); });
    if (name == "whistle_long") return Make(name, 1.2f, [](Samples& s) { Whistle(s, 0, 1.2f); });
    if (name == "whistle_final")
        return Make(name, 2.f, [](Samples& s) {
            // The two short blasts each end 0.15 s before the next begins, and the long one
            // finishes with the 2 s clip.
            Whistle(s, 0, 0.35f);
            Whistle(s, static_cast<size_t>(0.5f * kRate), 0.35f);
            Whistle(s, static_cast<size_t>(1.0f * kRate), 1.0f);
        });
    if (name == "kick")
        return Make(name, 0.25f, [](Samples& s) {
            Noise n{11};
            float phase = 0.f;
            for (size_t i = 0; i < s.size(); ++i) {
                float t = static_cast<float>(i) / kRate;
                phase = eng::WrapPhase(phase + 2.f * kPi * (45.f + 115.f * std::exp(-t * 25.f)) / kRate);
                float click = t < 0.008f ? n.Next() * (1.f - t / 0.008f) : 0.f;
                s[i] = std::clamp(0.75f * std::sin(phase) * std::exp(-t / 0.06f) + 0.25f * click, -1.f, 1.f);
            }
        });
    if (name == "crowd_murmur") return Crowd(name, 6.f, 0.35f, 0.6f, true);
    if (name == "crowd_roar") return Crowd(name, 3.f, 0.9f, 1.6f, false);
    if (name == "engine_hum")
        return Make(name, 1.f, [](Samples& s) { // 50 whole periods: loops exactly
            for (size_t i = 0; i < s.size(); ++i) {
                float t = static_cast<float>(i) / kRate, v = 0.f;
                for (int h = 1; h <= 8; ++h)
                    v += std::sin(2.f * kPi * 50.f * static_cast<float>(h) * t) / static_cast<float>(h);
                // 25 whole cycles fit in the second as well, so the loop still joins.
                v += 0.3f * std::sin(2.f * kPi * 25.f * t); // a lower firing rumble
                s[i] = 0.35f * v;
            }
        });
    if (name == "shot")
        return Make(name, 0.35f, [](Samples& s) {
            Noise n{29};
            float low = 0.f;
            for (size_t i = 0; i < s.size(); ++i) {
                float t = static_cast<float>(i) / kRate;
                float w = n.Next();
                low += (w - low) * 0.4f;
                // The noise dies away with a time constant of 0.04 s and the 80 Hz thump with
                // 0.08, leaving the thump as the tail.
                s[i] = std::clamp(0.9f * low * std::exp(-t / 0.04f) +
                                      0.6f * std::sin(2.f * kPi * 80.f * t) * std::exp(-t / 0.08f),
                                  -1.f, 1.f);
            }
        });
    if (name == "radio_1") return Radio(name, 120.f, 57, 101u);
    if (name == "radio_2") return Radio(name, 104.f, 52, 202u);
    if (name == "radio_3") return Radio(name, 92.f, 60, 303u);
    return nullptr;
}

void RegisterSynthesisedClips() {
    // Each name here needs a branch in SynthesiseClip, which returns null for others, and that
    // null would go to Add.
    static const char* kNames[] = {"whistle",      "whistle_long", "whistle_final", "kick",
                                   "crowd_murmur", "crowd_roar",   "engine_hum",    "shot",
                                   "radio_1",      "radio_2",      "radio_3",       "tone_440"};
    for (const char* n : kNames)
        if (!eng::AudioLibrary::Get(n)) eng::AudioLibrary::Add(SynthesiseClip(n));
}

} // namespace app
