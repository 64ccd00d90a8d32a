/*
 * Builds the match's sounds from sine waves and filtered noise, and hands them out by name.
 * MatchClip asks the audio library first; for a name it lacks, Synthesise picks a generator, and
 * the new clip joins the library so later calls find it. Generators only describe a clip: its
 * samples are computed by a fill function when first read, after the generator has returned. The
 * crowd clips layer CrowdBed and Chant in one buffer and shape the sum with Fade.
 */
#include "soccer_frontend/MatchSounds.h"
#include "engine_interface/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

namespace soccer_frontend {
namespace {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265f;

using Noise = eng::SynthNoise;

using Samples = std::vector<float>;

// A clip made from `fill` when first read (see MakeSynthClip).
std::shared_ptr<eng::AudioClip> Make(const std::string& name, float seconds,
                                     std::function<void(Samples&)> fill) {
    // The fill functions count on a buffer of zeros: CrowdBed and Chant add to what is there, and
    // Whistle leaves its gaps unwritten.
    return eng::MakeSynthClip(name, seconds, kRate, std::move(fill));
}

// The length of a clip its samples tell (what AudioClip::length() says once they are made).
float LengthOf(const Samples& s) {
    return static_cast<float>(s.size()) / kRate;
}

// Rises from 0 to 1 over the first `in` seconds, holds, and falls back over the last `out`
// seconds. For a 10 s clip with 0.4 in and 0.6 out, t = 0.2 and t = 9.7 both give 0.5. Both times
// must be above zero because they are divisors.
float Fade(float t, float length, float in, float out) {
    return std::clamp(std::min(t / in, (length - t) / out), 0.f, 1.f);
}

// A crowd bed: low-passed noise with a slow swell.
void CrowdBed(std::vector<float>& s, std::uint32_t seed, float level) {
    Noise n{seed};
    float lp = 0.f, lp2 = 0.f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Two one-pole low-pass filters in series, each moving a fixed fraction towards its input
        // per sample. At this rate the fractions put the cutoffs near 450 and 1250 Hz, so changing
        // kRate would change the sound of the crowd.
        lp += 0.12f * (n.Next() - lp);
        lp2 += 0.3f * (lp - lp2);
        // The swell moves between 0.6 and 1.0 of the level, once every 3.3 seconds.
        s[i] += level * lp2 * (0.8f + 0.2f * std::sin(2.f * kPi * 0.3f * t));
    }
}

// Thousands of voices on one tune: a melody of scale steps with a vowel-like second partial and
// a little detune, `beats` long at `bpm`, with hand claps on every other beat.
void Chant(std::vector<float>& s, const std::vector<int>& melody, float bpm, float rootHz,
           std::uint32_t seed) {
    Noise n{seed};
    const float beat = 60.f / bpm;
    float phaseA = 0.f, phaseB = 0.f, phaseC = 0.f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // One melody step per beat, starting over at the end of the tune. The melody must not be
        // empty, since its size is the divisor.
        const size_t note = static_cast<size_t>(t / beat) % melody.size();
        const float inNote = std::fmod(t, beat) / beat;
        // Steps are semitones above the root, twelve to the octave: 7 above 196 Hz is about 294
        // Hz.
        const float hz = rootHz * std::pow(2.f, static_cast<float>(melody[note]) / 12.f);
        // Phases are accumulated instead of computed from t, so the wave stays continuous when the
        // note changes. A phase taken from t would jump at each new pitch and click.
        phaseA = eng::WrapPhase(phaseA + 2.f * kPi * hz / kRate);
        // The second voice is 0.6 percent sharp, about a tenth of a semitone. The slow beating
        // between the two gives the impression of many singers.
        phaseB = eng::WrapPhase(phaseB + 2.f * kPi * hz * 1.006f / kRate);
        phaseC = eng::WrapPhase(phaseC + 2.f * kPi * hz * 2.f / kRate);
        const float voice = std::sin(phaseA) + 0.8f * std::sin(phaseB) + 0.35f * std::sin(phaseC);
        // Each note swells in during the first eighth of its beat, then sinks to 0.6 of its
        // strength by the end, which keeps repeated notes apart.
        const float shape = std::min(1.f, inNote * 8.f) * (1.f - 0.4f * inNote);
        s[i] += 0.09f * voice * shape;
        // Claps: a short burst of noise on beats 1 and 3 of each bar.
        const float sinceBeat = std::fmod(t, beat);
        // Beats are counted from 0, so the even ones are the first and third of a bar. A clap
        // fades out over 50 ms.
        if ((static_cast<int>(t / beat) % 2) == 0 && sinceBeat < 0.05f)
            s[i] += 0.35f * n.Next() * (1.f - sinceBeat / 0.05f);
    }
}

std::shared_ptr<eng::AudioClip> CrowdChant(const std::string& name, int which) {
    static const std::vector<int> tunes[kCrowdChantCount] = {
        {0, 0, 4, 7, 7, 4, 0, 0, 5, 5, 4, 2, 0, 0, 0, 0},
        {7, 7, 7, 4, 5, 5, 5, 2, 4, 4, 5, 7, 0, 0, 0, 0},
        {0, 2, 4, 5, 7, 7, 7, 7, 9, 7, 5, 4, 2, 2, 0, 0},
    };
    const float bpm[kCrowdChantCount] = {112.f, 120.f, 104.f};
    // Each tune has 16 steps of one beat, so the clip holds it exactly once: 8.6 s at 112 bpm, 8 s
    // at 120 and 9.2 s at 104.
    const float seconds = 16.f * 60.f / bpm[which];
    // The tempo is captured by value because the fill runs after this function has returned and
    // bpm is gone. The tunes are static and can still be read then.
    return Make(name, seconds, [which, tempo = bpm[which]](Samples& s) {
        CrowdBed(s, 31u + static_cast<std::uint32_t>(which), 0.5f);
        Chant(s, tunes[which], tempo, 196.f + 20.f * static_cast<float>(which),
              77u + static_cast<std::uint32_t>(which));
        const float len = LengthOf(s);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] *= Fade(static_cast<float>(i) / kRate, len, 0.4f, 0.6f);
    });
}

std::shared_ptr<eng::AudioClip> GoalChant(const std::string& name) {
    return Make(name, 6.f, [](Samples& s) {
        CrowdBed(s, 5u, 1.2f); // the roar
        // Eight beats at 140 bpm last 3.4 s, so the tune starts again within the 6 s clip and is
        // fading during its second round.
        Chant(s, {0, 4, 7, 12, 12, 7, 12, 12}, 140.f, 220.f, 9u);
        const float len = LengthOf(s);
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // The exponential lifts the opening: a gain of about 1.6 at the start, 1.22 after one
            // second, close to 1 by the end.
            s[i] *= Fade(t, len, 0.05f, 1.5f) * (1.f + 0.6f * std::exp(-t));
        }
    });
}

// A voice-like murmur: syllables of a buzzing source through two drifting vowel resonances.
std::shared_ptr<eng::AudioClip> Babble(const std::string& name) {
    return Make(name, 8.f, [](Samples& s) {
        Noise n{101};
        float phase = 0.f, f1 = 0.f, f2 = 0.f, v1 = 0.f, v2 = 0.f;
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float pitch =
                120.f + 25.f * std::sin(2.f * kPi * 0.4f * t) + 10.f * std::sin(2.f * kPi * 2.3f * t);
            // This phase counts cycles from 0 to 1, not radians, so that the next step can turn it
            // directly into a sawtooth from -1 to 1.
            phase += pitch / kRate;
            phase -= std::floor(phase);
            const float buzz = 2.f * phase - 1.f + 0.05f * n.Next();
            // Two resonances (state-variable style) moving between vowels.
            const float r1 = 2.f * std::sin(kPi * (500.f + 250.f * std::sin(2.f * kPi * 3.1f * t)) / kRate);
            // The tuning factor follows the drifting centre frequency, so it is recomputed per
            // sample. At the top of its range, 2000 Hz, it is about 0.56.
            const float r2 =
                2.f * std::sin(kPi * (1500.f + 500.f * std::sin(2.f * kPi * 2.2f * t + 1.f)) / kRate);
            // f is updated first, and v then uses the new f. With damping this low, updating both
            // from their old values would make the upper resonance grow without limit.
            f1 += r1 * v1;
            v1 += r1 * (buzz - f1 - 0.2f * v1);
            f2 += r2 * v2;
            v2 += r2 * (buzz - f2 - 0.2f * v2);
            // Four syllables a second, in phrases of 1.6 s followed by a 0.4 s lull. Both patterns
            // fit the 8 s clip a whole number of times, so they carry on evenly when it loops.
            const float syllable = 0.5f + 0.5f * std::sin(2.f * kPi * 4.f * t);
            const float phrase = std::fmod(t, 2.f) < 1.6f ? 1.f : 0.15f;
            s[i] = 0.12f * (v1 + 0.6f * v2) * syllable * phrase;
        }
    });
}

// A stadium organ: a bar of chords with a bass line, four times.
std::shared_ptr<eng::AudioClip> Organ(const std::string& name) {
    // Sixteen beats make four bars with one chord each, 7.6 s in all, so a loop restarts on the
    // first chord.
    const float bpm = 126.f, beat = 60.f / bpm;
    return Make(name, 16.f * beat, [beat](Samples& s) {
        const int chords[4][3] = {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {5, 9, 12}};
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // The remainder keeps the chord index in 0..3 even if rounding at the last sample
            // gives a fifth bar.
            const int bar = static_cast<int>(t / (4.f * beat)) % 4;
            const float inBeat = std::fmod(t, beat) / beat;
            float v = 0.f;
            for (int k = 0; k < 3; ++k) {
                const float hz = 261.6f * std::pow(2.f, static_cast<float>(chords[bar][k]) / 12.f);
                v += std::sin(2.f * kPi * hz * t) + 0.3f * std::sin(4.f * kPi * hz * t);
            }
            const float bassHz = 65.4f * std::pow(2.f, static_cast<float>(chords[bar][0]) / 12.f);
            // Within each beat the chord sinks to 0.7 and the bass to 0.4 of its strength, and
            // this gives the held notes their pulse.
            v = 0.05f * v * (0.7f + 0.3f * (1.f - inBeat)) +
                0.15f * std::sin(2.f * kPi * bassHz * t) * (1.f - 0.6f * inBeat);
            s[i] = v;
        }
    });
}

// Stand-ins for the shared clips: a plain whistle of `blasts` and a noise roar.
std::shared_ptr<eng::AudioClip> Whistle(const std::string& name, int blasts, float blast) {
    // A gap of 0.15 s follows each blast and is part of the length: three blasts of 0.5 s make
    // 1.95 s.
    return Make(name, blasts * (blast + 0.15f), [blast](Samples& s) {
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float inBlast = std::fmod(t, blast + 0.15f);
            if (inBlast > blast) continue;
            s[i] = 0.4f * std::sin(2.f * kPi * (2900.f + 80.f * std::sin(2.f * kPi * 30.f * t)) * t) *
                   Fade(inBlast, blast, 0.01f, 0.05f);
        }
    });
}

// The names here are the ones callers ask for, so they must match on both sides. An unknown name
// gives null, and MatchClip then adds nothing to the library.
std::shared_ptr<eng::AudioClip> Synthesise(const std::string& name) {
    for (int i = 0; i < kCrowdChantCount; ++i)
        if (name == "crowd_chant_" + std::to_string(i + 1)) return CrowdChant(name, i);
    if (name == "crowd_goal_chant") return GoalChant(name);
    if (name == "commentator_babble") return Babble(name);
    if (name == "match_music") return Organ(name);
    if (name == "whistle_long") return Whistle(name, 1, 1.2f);
    if (name == "whistle_final") return Whistle(name, 3, 0.5f);
    if (name == "crowd_roar")
        return Make(name, 3.f, [](Samples& s) {
            CrowdBed(s, 17u, 1.4f);
            for (size_t i = 0; i < s.size(); ++i)
                s[i] *= Fade(static_cast<float>(i) / kRate, 3.f, 0.05f, 1.f);
        });
    return nullptr;
}

} // namespace

eng::AudioClipRef MatchClip(const std::string& name) {
    if (eng::AudioClipRef known = eng::AudioLibrary::Get(name)) return known;
    std::shared_ptr<eng::AudioClip> made = Synthesise(name);
    if (!made) return nullptr;
    eng::AudioLibrary::Add(made);
    return made;
}

std::vector<eng::AudioClipRef> CrowdChantClips() {
    std::vector<eng::AudioClipRef> out;
    for (int i = 0; i < kCrowdChantCount; ++i)
        out.push_back(MatchClip("crowd_chant_" + std::to_string(i + 1)));
    return out;
}

} // namespace soccer_frontend
