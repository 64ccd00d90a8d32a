/*
 * Makes clip samples on demand, holds the shared clip library and moves sources along in game
 * time. A clip given a recipe by SetRecipe knows its length at once, runs the recipe at the first
 * read and serves the stored vector from then on. Sources join the audio system's list in Awake
 * and leave it in OnDestroy; AdvanceFrame walks that list, moving the main clip and the one-shot
 * voices of active sources and dropping voices that have ended.
 */
#include "engine_interface/audio/Audio.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine_interface/core/NamedLibrary.h"

namespace eng {

ClipSamples& ClipSamples::operator=(const ClipSamples& other) {
    if (this == &other) return *this;
    // Read before this clip's lock is taken, because get() may lock the other clip to run its
    // recipe. The two locks are never held together, so two clips assigned to each other cannot
    // deadlock.
    std::vector<float> copy = other.get();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_data = std::move(copy);
    m_recipe = nullptr;
    m_made.store(true, std::memory_order_release);
    return *this;
}

void ClipSamples::SetRecipe(size_t frames, Recipe recipe) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_data.clear();
    m_frames = frames;
    m_recipe = std::move(recipe);
    m_made.store(!m_recipe, std::memory_order_release);
}

void ClipSamples::Make() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Checked again under the lock: when several threads saw made() false, one runs the recipe and
    // the others leave here.
    if (m_made.load(std::memory_order_relaxed)) return;
    m_data.clear();
    m_recipe(m_data);
    assert(m_data.size() == m_frames && "a recipe made another length than it told");
    m_data.resize(m_frames, 0.f); // the length told before is the length played
    m_recipe = nullptr;
    // Stored last, so a reader whose acquire load in made() sees true also sees the finished
    // samples.
    m_made.store(true, std::memory_order_release);
}

namespace {
NamedLibrary<AudioClip>& Clips() {
    static NamedLibrary<AudioClip> clips;
    return clips;
}
} // namespace

void AudioLibrary::Add(AudioClipRef clip) {
    Clips().Add(std::move(clip));
}

AudioClipRef AudioLibrary::Get(const std::string& name) {
    return Clips().Get(name);
}

std::vector<std::string> AudioLibrary::Names() {
    return Clips().Names();
}

void AudioSource::Awake() {
    Engine::Current().GetOrAddSystem<AudioSystem>().sources.push_back(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    if (!Engine::HasCurrent()) return;
    if (auto* sys = Engine::Current().GetSystem<AudioSystem>()) std::erase(sys->sources, this);
}

void AudioSource::Play() {
    if (!clip) return;
    m_playing = true;
    m_paused = false;
    m_time = 0.f;
}

void AudioSource::Stop() {
    m_playing = false;
    m_paused = false;
    m_time = 0.f;
    m_oneShots.clear();
}

void AudioSource::Pause() {
    if (m_playing) m_paused = true;
}

void AudioSource::UnPause() {
    m_paused = false;
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    if (oneShot) m_oneShots.push_back({std::move(oneShot), 0.f, volumeScale});
}

void AudioSource::Advance(float dt) {
    if (!isActiveAndEnabled()) return;
    float step = dt * pitch;
    if (m_playing && !m_paused && clip) {
        m_time += step;
        float len = clip->length();
        if (m_time >= len) {
            // A 2 s loop that reaches 2.5 s goes on from 0.5 s; a clip of zero length stops even
            // when looping.
            if (loop && len > 0.f)
                m_time = std::fmod(m_time, len);
            else
                Stop();
        }
    }
    for (auto& v : m_oneShots)
        v.time += step;
    std::erase_if(m_oneShots, [](const Voice& v) { return !v.clip || v.time >= v.clip->length(); });
}

void AudioSystem::AdvanceFrame(float dt) {
    for (size_t i = 0; i < sources.size(); ++i)
        sources[i]->Advance(dt);
}

} // namespace eng
