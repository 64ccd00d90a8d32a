/*
 * Turns the engine's audio sources into one mono stream. Collect builds a list of voices, Submit
 * matches it against what is already playing, and Render advances and sums those voices on the
 * device's thread. Submit and Render share the playing list under one mutex, so each can wait for
 * the other.
 */
#include "app/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/GameObject.h"

namespace app {

void AudioMixer::Collect(const eng::AudioSystem& audio, float timeScale, std::vector<MixVoice>& out) {
    out.clear();
    for (const eng::AudioSource* s : audio.sources) {
        if (!s || !s->isActiveAndEnabled() || s->mute) continue;
        // The lowest bit is left free: 0 marks the source's main voice, 1 its one-shots, so Submit
        // never matches one with the other.
        const std::uint64_t id = (static_cast<std::uint64_t>(s->HandleIndex()) << 32 | s->HandleGeneration())
                                 << 1;
        // A negative pitch becomes rate 0, which Render skips; pitch 1.5 at time scale 0.5 gives
        // 0.75.
        const float rate = std::max(0.f, s->pitch * timeScale);
        const float volume = eng::Clamp01(s->volume) * audio.VolumeOf(s->group);
        // A synthesised clip is made here, on the main thread, the first time it plays: the
        // device's thread then only ever reads samples that exist.
        if (s->isPlaying() && s->clip) {
            s->clip->samples.get();
            out.push_back({id, s->clip, s->time(), volume, rate, s->loop});
        }
        for (const auto& v : s->oneShots())
            if (v.clip) {
                v.clip->samples.get();
                out.push_back({id | 1u, v.clip, v.time, volume * std::max(0.f, v.volume), rate, false});
            }
    }
}

void AudioMixer::Submit(std::vector<MixVoice> voices) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Playing> next;
    next.reserve(voices.size());
    // Each playing entry can be claimed once, so two one-shots of the same clip from one source
    // keep separate cursors.
    std::vector<bool> taken(m_playing.size(), false);
    for (MixVoice& v : voices) {
        const double len = v.clip->length();
        // The same sound still playing keeps its own position unless the engine's moved away.
        size_t best = m_playing.size();
        double bestGap = kResyncSeconds;
        for (size_t i = 0; i < m_playing.size(); ++i) {
            const Playing& p = m_playing[i];
            if (taken[i] || p.voice.source != v.source || p.voice.clip != v.clip) continue;
            if (!v.loop && v.time + 1e-6 < p.engineTime) continue; // went back: played again
            double gap = std::fabs(p.cursor - v.time);
            // Distance is measured around the loop: in a 2 s clip, cursor 1.95 and engine time
            // 0.03 are 0.08 apart, not 1.92, so passing the loop point causes no jump.
            if (v.loop && len > 0.0) gap = std::min(gap, len - gap);
            if (gap <= bestGap) {
                bestGap = gap;
                best = i;
            }
        }
        if (best < m_playing.size()) {
            taken[best] = true;
            // The copy keeps cursor and finished, so a sound that has ended here does not restart
            // while the engine still lists it.
            Playing p = m_playing[best];
            p.voice.volume = v.volume;
            p.voice.rate = v.rate;
            p.voice.loop = v.loop;
            p.engineTime = v.time;
            next.push_back(p);
        } else {
            double t = v.time;
            next.push_back({std::move(v), t, t, false});
        }
    }
    // Entries that no new voice claimed are dropped here, which is how a stopped source falls
    // silent.
    m_playing = std::move(next);
}

void AudioMixer::Render(float* out, int frames, int sampleRate) {
    std::fill(out, out + frames, 0.f);
    if (sampleRate <= 0) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Playing& p : m_playing) {
        const eng::AudioClip& clip = *p.voice.clip;
        const size_t n = clip.samples.size();
        if (p.finished || n == 0 || clip.sampleRate <= 0 || p.voice.rate <= 0.f || p.voice.volume <= 0.f)
            continue;
        const double len = clip.length();
        const double step = p.voice.rate / static_cast<double>(sampleRate);
        for (int i = 0; i < frames; ++i) {
            // A loop keeps its overshoot: cursor 2.01 in a 2 s clip becomes 0.01.
            if (p.cursor >= len) {
                if (p.voice.loop && len > 0.0) {
                    p.cursor = std::fmod(p.cursor, len);
                } else {
                    p.finished = true;
                    break;
                }
            }
            // Linear interpolation between the clip's samples.
            double pos = p.cursor * clip.sampleRate;
            size_t i0 = std::min(static_cast<size_t>(pos), n - 1);
            // After the last sample a loop blends towards sample 0, while a one-shot holds its
            // last value.
            size_t i1 = i0 + 1 < n ? i0 + 1 : (p.voice.loop ? 0 : i0);
            float frac = static_cast<float>(pos - static_cast<double>(i0));
            out[i] += (clip.samples[i0] + (clip.samples[i1] - clip.samples[i0]) * frac) * p.voice.volume;
            p.cursor += step;
        }
    }
    // Clamping waits until all voices are summed: 0.8 + 0.7 becomes 1.
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.f, 1.f);
}

} // namespace app
