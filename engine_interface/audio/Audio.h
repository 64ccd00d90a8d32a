#pragma once
// Audio clips (synthesised in code; no recorded assets) and sources. A source's playing
// state follows the clip length in game time, headless or not; the app's mixer reads the
// playing sources and their positions. A synthesised clip knows its length at once and makes
// its samples the first time they are read (the mixer reads them when a source first plays
// it), so a headless run never pays for sound it does not play.
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Engine.h"

namespace eng {

// A clip's samples: a plain vector, or a recipe that makes them on first read. Reading is safe
// from any thread (the first reader makes them); writing is for whoever builds the clip.
class ClipSamples {
public:
    using Recipe = std::function<void(std::vector<float>&)>;
    ClipSamples() = default;
    ClipSamples(const ClipSamples& other) : m_data(other.get()) {}
    ClipSamples& operator=(const ClipSamples& other);

    // `frames` samples, made by `recipe` (given an empty vector) when first read.
    void SetRecipe(size_t frames, Recipe recipe);
    bool made() const { return m_made.load(std::memory_order_acquire); }
    // Counting does not make them.
    size_t size() const { return made() ? m_data.size() : m_frames; }
    bool empty() const { return size() == 0; }

    const std::vector<float>& get() const {
        if (!made()) Make();
        return m_data;
    }
    operator const std::vector<float>&() const { return get(); }
    float operator[](size_t i) const { return get()[i]; }
    std::vector<float>::const_iterator begin() const { return get().begin(); }
    std::vector<float>::const_iterator end() const { return get().end(); }
    float front() const { return get().front(); }
    float back() const { return get().back(); }
    const float* data() const { return get().data(); }

    // Building a clip by hand (made first if a recipe was waiting).
    std::vector<float>& edit() {
        get();
        return m_data;
    }
    float& operator[](size_t i) { return edit()[i]; }
    void assign(size_t n, float v) { edit().assign(n, v); }
    void push_back(float v) { edit().push_back(v); }
    void resize(size_t n) { edit().resize(n); }

private:
    void Make() const;
    mutable std::mutex m_mutex;
    mutable std::vector<float> m_data;
    mutable Recipe m_recipe;
    size_t m_frames = 0;
    mutable std::atomic<bool> m_made{true};
};

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    ClipSamples samples; // mono, -1..1
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f; }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// Named clips made at start-up, shared by every scene.
class AudioLibrary {
public:
    static void Add(AudioClipRef clip);
    static AudioClipRef Get(const std::string& name); // null when absent
    static std::vector<std::string> Names();
};

// Which of the player's volumes a source follows.
enum class AudioGroup { Effects, Music };

class AudioSource : public Component {
public:
    AudioClipRef clip;
    AudioGroup group = AudioGroup::Effects;
    float volume = 1.f; // 0..1
    float pitch = 1.f;  // playback speed
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1.f);
    bool isPlaying() const { return m_playing && !m_paused; }
    float time() const { return m_time; } // seconds into the clip

    struct Voice {
        AudioClipRef clip;
        float time;
        float volume;
    };
    const std::vector<Voice>& oneShots() const { return m_oneShots; }

    void Awake() override;
    void OnDestroy() override;
    void Advance(float dt);

private:
    bool m_playing = false;
    bool m_paused = false;
    float m_time = 0.f;
    std::vector<Voice> m_oneShots;
};

class AudioSystem : public EngineSystem {
public:
    void AdvanceFrame(float dt) override;
    std::vector<AudioSource*> sources; // non-owning; sources add and remove themselves
    float masterVolume = 1.f;          // 0..1, every source
    float musicVolume = 1.f;           // 0..1, sources of the music group
    float effectsVolume = 1.f;         // 0..1, sources of the effects group
    bool muted = false;                // nothing is heard; the volumes are kept
    float VolumeOf(AudioGroup g) const {
        if (muted) return 0.f;
        const float group = g == AudioGroup::Music ? musicVolume : effectsVolume;
        return std::max(0.f, masterVolume) * std::max(0.f, group);
    }
};

} // namespace eng
