#pragma once
// The SDL sound device: a stereo float stream fed by the mixer from the device's thread.
// With no device (CI, a machine without sound) the game runs silent; that is logged once.
#include <string>
#include <vector>

#include <SDL.h>

#include "app/AudioMixer.h"

namespace app {

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output (the driver SDL_AUDIODRIVER names, if set). False when none.
    bool Open(int sampleRate = 44100);
    void Close();
    bool isOpen() const { return m_device != 0; }
    int sampleRate() const { return m_spec.freq; }
    AudioMixer& mixer() { return m_mixer; }

private:
    static void Callback(void* self, Uint8* stream, int len);

    SDL_AudioDeviceID m_device = 0;
    SDL_AudioSpec m_spec{};
    AudioMixer m_mixer;
    std::vector<float> m_mono;
    bool m_subsystem = false;
};

} // namespace app
