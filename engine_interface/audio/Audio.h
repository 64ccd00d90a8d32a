#pragma once
// Audio clips (synthesised at start-up; no recorded assets) and sources. A source's playing
// state follows the clip length in game time, headless or not; the app's mixer reads the
// playing sources and their positions.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Engine.h"

namespace eng {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples; // mono, -1..1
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
