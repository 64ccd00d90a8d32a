/*
 * Opens SDL's default output and lets its thread pull sound from the mixer. Open starts the
 * callback only once the obtained format is known and the scratch buffer exists. Each callback
 * then renders mono frames and copies them to the output channels.
 */
#include "app/AudioDevice.h"

#include "engine_interface/core/Log.h"

namespace app {

bool AudioDevice::Open(int sampleRate) {
    if (m_device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::Log(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
        return false;
    }
    m_subsystem = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    // Only rate and channel count may differ from the request, so SDL converts the format if
    // needed and the callback can write floats.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &m_spec,
                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!m_device) {
        eng::Log(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystem = false;
        return false;
    }
    m_mono.resize(static_cast<size_t>(m_spec.samples) * 2);
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void AudioDevice::Close() {
    // Closing waits for a running callback, so the mixer and buffer can be destroyed afterwards.
    if (m_device) {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystem = false;
    }
}

void AudioDevice::Callback(void* self, Uint8* stream, int len) {
    auto* d = static_cast<AudioDevice*>(self);
    const int channels = d->m_spec.channels > 0 ? d->m_spec.channels : 1;
    // len is in bytes: 4096 bytes of stereo floats are 4096 / 4 / 2 = 512 frames.
    const int frames = len / static_cast<int>(sizeof(float)) / channels;
    if (static_cast<int>(d->m_mono.size()) < frames) d->m_mono.resize(static_cast<size_t>(frames));
    d->m_mixer.Render(d->m_mono.data(), frames, d->m_spec.freq);
    auto* out = reinterpret_cast<float*>(stream);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = d->m_mono[static_cast<size_t>(i)];
}

} // namespace app
