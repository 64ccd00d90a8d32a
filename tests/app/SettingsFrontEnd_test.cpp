// The front end following the player's settings: the mixer's level follows the master, music and
// effects volumes and mute (in the mixer, and out of SDL's "disk" audio driver), and a window on
// a display opens at its remembered size and full-screen state and remembers a new size.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "app/AudioMixer.h"
#include "app/SynthClips.h"
#include "shell/GameSettings.h"
#include "shell/PrefsKeys.h"
#include "tests/app/FrontEndSupport.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace eng;

// Puts volumes and window sizes into the settings and measures what comes out of the mixer, the
// audio device and the window. Constant() makes a two second clip, 2000 samples at 1000 Hz,
// holding one value throughout, so a single output sample shows the level of a mix. One test
// collects voices and mixes them by hand, while DiskPeak() runs a whole front end and measures the
// file it played into. Where stored values matter, they are written before the settings system is
// installed and the front end opened.
std::shared_ptr<AudioClip> Constant(const std::string& name, float value) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 1000;
    c->samples.assign(2000, value);
    return c;
}

TEST(SettingsAudio, TheMixFollowsMasterMusicAndEffectsVolumesAndMute) {
    testing_support::SceneFixture fx;
    auto& settings = shell::SettingsSystem::Install(fx.engine());
    settings.live = true;
    AudioSource *music = nullptr, *effect = nullptr;
    fx.Build([&](Scene& s) {
        auto& o = s.Spawn("Speakers");
        music = &o.Add<AudioSource>();
        music->group = AudioGroup::Music;
        // This source keeps its default group, and the table below expects the effects volume to
        // act on it.
        effect = &o.Add<AudioSource>();
    });
    music->clip = Constant("m", 0.4f);
    effect->clip = Constant("e", 0.2f);
    music->Play();
    effect->Play();
    fx.Step();
    // Makes a new mixer for each call, so nothing carries over between cases. The output rate
    // equals the clips' own 1000 Hz, and the sample returned comes from the middle of the buffer.
    auto mix = [&] {
        std::vector<app::MixVoice> voices;
        app::AudioMixer::Collect(*fx.engine().GetSystem<AudioSystem>(), 1.f, voices);
        app::AudioMixer mixer;
        mixer.Submit(voices);
        std::vector<float> out(50);
        mixer.Render(out.data(), 50, 1000);
        return out[25];
    };
    struct Case {
        const char* name;
        int master, music, effects;
        bool muted;
        float level;
    };
    // The level is master x (0.4 x music + 0.2 x effects), with the volumes as shares of 100. For
    // "effects quarter" that is 0.4 + 0.05 = 0.45, and for "both scaled" 0.5 x (0.2 + 0.1) = 0.15.
    for (const Case& c :
         {Case{"full", 100, 100, 100, false, 0.6f}, Case{"master half", 50, 100, 100, false, 0.3f},
          Case{"music off", 100, 0, 100, false, 0.2f}, Case{"effects quarter", 100, 100, 25, false, 0.45f},
          Case{"both scaled", 50, 50, 50, false, 0.15f}, Case{"muted", 100, 100, 100, true, 0.f}}) {
        SCOPED_TRACE(c.name);
        settings.current.masterVolume = c.master;
        settings.current.musicVolume = c.music;
        settings.current.effectsVolume = c.effects;
        settings.current.muted = c.muted;
        // Called once all four fields are set, so no case is mixed with values left from the one
        // before.
        settings.Apply();
        EXPECT_NEAR(mix(), c.level, 1e-4f);
    }
}

// The steady peak of what the disk driver played of a 440 Hz tone (its clip's peak is 0.5).
float DiskPeak(int masterVolume, bool& skipped, std::string& why) {
    const testing_support::TempDir tmp("app-test"); // not shared with another run
    const std::string file = tmp.File("game_settings_audio.raw");
    std::remove(file.c_str());
    // SDL picks its audio driver when audio starts, so both variables have to be set before the
    // front end opens.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // The tone must be registered before AudioLibrary::Get() asks for it below.
    app::RegisterSynthesisedClips();
    testing_support::SceneFixture fx;
    shell::prefs::Set(shell::prefs::kMasterVolume.key, masterVolume);
    shell::prefs::Set(shell::prefs::kEffectsVolume.key, 100);
    shell::SettingsSystem::Install(fx.engine());
    app::FrontEnd fe;
    const bool opened = app_test::OpenFrontEnd(fe, {"offscreen", false}, 160, 90, why, true);
    // Cleared ahead of the early return, so that later tests in this process do not play into a
    // file.
    unsetenv("SDL_AUDIODRIVER");
    // Without a window or an audio device the 0 returned is no measurement, so a caller has to
    // look at skipped first.
    skipped = !opened || !fe.audioOpen();
    if (skipped) return 0.f;
    fe.Attach(fx.engine()); // the mixer takes the stored volumes from here on
    fx.Build([](Scene& s) {
        auto& src = s.Spawn("Tone").Add<AudioSource>();
        src.clip = AudioLibrary::Get("tone_440");
        src.Play();
    });
    // The device plays in real time, so the loop runs by the wall clock for 600 ms instead of
    // counting frames.
    auto last = std::chrono::steady_clock::now();
    const auto until = last + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto now = std::chrono::steady_clock::now();
        // Each frame gets the time really passed, which keeps game time in pace when a sleep takes
        // longer than its 10 ms.
        app_test::Frame(fe, fx.engine(), 1, std::chrono::duration<float>(now - last).count());
        last = now;
    }
    const int rate = fe.audio().sampleRate();
    // Closed before the file is read, so that the driver has finished writing it.
    fe.audio().Close();
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::remove(file.c_str());
    // One stereo frame is two 4-byte floats, 8 bytes, with the left channel first. The division
    // drops an incomplete frame at the end.
    std::vector<float> left(bytes.size() / 8);
    for (size_t i = 0; i < left.size(); ++i)
        std::memcpy(&left[i], &bytes[i * 8], 4);
    // Leaves out the first 100 ms, where the sound starts, and measures the next 200 ms, which
    // hold 88 periods of the tone. At 48000 Hz that is 9600 frames from frame 4800 on.
    const size_t start = static_cast<size_t>(rate / 10), n = static_cast<size_t>(rate / 5);
    if (left.size() < start + n) {
        // The failure is recorded here and the test goes on; the 0 returned is then outside the
        // caller's limits as well.
        ADD_FAILURE() << "too little was played";
        return 0.f;
    }
    float peak = 0.f;
    for (size_t i = start; i < start + n; ++i)
        peak = std::max(peak, std::fabs(left[i]));
    return peak;
}

TEST(SettingsAudio, TheStoredMasterVolumeSetsTheLevelOutOfTheDevice) {
    bool skipped = false;
    std::string why;
    const float full = DiskPeak(100, skipped, why);
    if (skipped) GTEST_SKIP() << "no disk audio: " << why;
    const float quieter = DiskPeak(40, skipped, why);
    // The clip's peak of 0.5 passes unchanged at volume 100 and becomes 0.5 x 0.4 = 0.2 at volume
    // 40.
    EXPECT_NEAR(full, 0.5f, 0.05f);
    EXPECT_NEAR(quieter, 0.2f, 0.03f);
}

TEST(SettingsWindow, AWindowOnADisplayOpensAtItsRememberedSizeAndRemembersANewOne) {
    testing_support::SceneFixture fx;
    shell::prefs::Set(shell::prefs::kWindowWidth.key, 900);
    shell::prefs::Set(shell::prefs::kWindowHeight.key, 540);
    shell::SettingsSystem::Install(fx.engine());
    app::FrontEnd fe;
    std::string why;
    if (!app_test::OpenFrontEnd(fe, {"x11", false}, 1280, 720, why)) GTEST_SKIP() << why;
    fe.Attach(fx.engine());
    // A few frames let the display's size events arrive before the window is asked.
    app_test::Frame(fe, fx.engine(), 3);
    int w = 0, h = 0;
    fe.window().WindowSize(w, h);
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 540);

    // Resizes through SDL, past the settings, so the stored size can only change if the front end
    // notices the window's new size.
    SDL_SetWindowSize(fe.window().sdl(), 1000, 600);
    app_test::Frame(fe, fx.engine(), 3);
    EXPECT_EQ(shell::prefs::Get(shell::prefs::kWindowWidth.key), 1000);
    EXPECT_EQ(shell::prefs::Get(shell::prefs::kWindowHeight.key), 600);

    // Full screen from the settings: the window follows and the store remembers it.
    shell::SettingsSystem::Of(fx.engine())->current.fullScreen = true;
    // Only the field was changed, with no call to Apply(): running frames is enough for the front
    // end to follow it.
    app_test::Frame(fe, fx.engine(), 3);
    // This flag contains SDL's plain full-screen bit, so either kind of full screen passes.
    EXPECT_NE(SDL_GetWindowFlags(fe.window().sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(shell::prefs::Get(shell::prefs::kFullScreen.key), 1);
    fe.Detach();
}

TEST(SettingsWindow, AnOffscreenOrAskedForSizeIsKept) {
    testing_support::SceneFixture fx;
    shell::prefs::Set(shell::prefs::kWindowWidth.key, 900);
    shell::prefs::Set(shell::prefs::kWindowHeight.key, 540);
    shell::SettingsSystem::Install(fx.engine());
    app::FrontEnd fe;
    std::string why;
    // A failure, not a skip: the offscreen driver needs no display, so it has to open everywhere.
    ASSERT_TRUE(app_test::OpenFrontEnd(fe, {"offscreen", false}, 1280, 720, why)) << why;
    fe.Attach(fx.engine());
    app_test::Frame(fe, fx.engine(), 2);
    int w = 0, h = 0;
    fe.window().WindowSize(w, h);
    // The same 900 by 540 is stored as in the test above, yet the size asked for wins here.
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(shell::prefs::Get(shell::prefs::kWindowWidth.key), 900); // a scripted run remembers nothing
    fe.Detach();
}

} // namespace
