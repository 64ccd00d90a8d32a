// Sound: the mixer against the engine's audio sources, and the whole path through SDL's "disk"
// audio driver (the device writes what it plays to a file): a 440 Hz clip comes out at 440 Hz.
#include <gtest/gtest.h>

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
#include "tests/app/FrontEndSupport.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace eng;

std::shared_ptr<AudioClip> Constant(const std::string& name, float value, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 1000;
    c->samples.assign(static_cast<size_t>(seconds * 1000), value);
    return c;
}

float Mixed(app::AudioMixer& mixer, int frames = 100, int rate = 1000) {
    std::vector<float> out(static_cast<size_t>(frames));
    mixer.Render(out.data(), frames, rate);
    return out[static_cast<size_t>(frames / 2)];
}

// A source's pitch is its playback speed in game time: a 1 s clip at pitch 2 is done after
// 0.5 s, at pitch 0.5 after 2 s; one-shots on the source follow the same speed.
TEST(AudioSourcePitch, PlaysTheClipFasterOrSlower) {
    struct Case {
        float pitch;
        float clipTimeAfterHalfASecond; // seconds into the clip, or -1: finished
        float doneAfter;                // game seconds to the end of the clip
    } cases[] = {{1.f, 0.5f, 1.f}, {2.f, -1.f, 0.5f}, {0.5f, 0.25f, 2.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        testing_support::SceneFixture fx(0.01f);
        AudioSource* source = nullptr;
        fx.Build([&](Scene& s) { source = &s.Spawn("Speaker").Add<AudioSource>(); });
        source->clip = Constant("one_second", 0.5f, 1.f);
        source->pitch = c.pitch;
        source->Play();
        source->PlayOneShot(Constant("shot", 0.5f, 1.f));
        fx.StepSeconds(0.495f);
        if (c.clipTimeAfterHalfASecond < 0.f) {
            EXPECT_TRUE(source->isPlaying()); // 0.99 s of the clip
        } else {
            EXPECT_NEAR(source->time(), c.clipTimeAfterHalfASecond, 0.02f);
        }
        fx.StepSeconds(c.doneAfter - 0.495f - 0.02f);
        EXPECT_TRUE(source->isPlaying()) << "ended early";
        EXPECT_EQ(source->oneShots().size(), 1u);
        fx.StepSeconds(0.04f);
        EXPECT_FALSE(source->isPlaying()) << "still playing after the clip's length at this pitch";
        EXPECT_TRUE(source->oneShots().empty());
    }
}

TEST(AudioMixer, MixesPlayingSourcesAtTheirVolumesAndDropsStoppedOnes) {
    testing_support::SceneFixture fx;
    AudioSource *a = nullptr, *b = nullptr, *muted = nullptr;
    fx.Build([&](Scene& s) {
        auto& o = s.Spawn("Speakers");
        a = &o.Add<AudioSource>();
        b = &o.Add<AudioSource>();
        muted = &o.Add<AudioSource>();
    });
    a->clip = Constant("a", 0.5f, 2.f);
    a->volume = 0.5f;
    b->clip = Constant("b", 0.2f, 2.f);
    muted->clip = Constant("m", 0.9f, 2.f);
    muted->mute = true;
    a->Play();
    b->Play();
    muted->Play();
    b->PlayOneShot(Constant("shot", 0.1f, 1.f), 2.f);
    fx.Step();

    auto& audio = *fx.engine().GetSystem<AudioSystem>();
    app::AudioMixer mixer;
    std::vector<app::MixVoice> voices;
    app::AudioMixer::Collect(audio, 1.f, voices);
    EXPECT_EQ(voices.size(), 3u);
    mixer.Submit(voices);
    EXPECT_NEAR(Mixed(mixer), 0.5f * 0.5f + 0.2f + 0.1f * 2.f, 1e-4f);

    audio.masterVolume = 0.5f;
    b->Stop(); // also ends its one-shots
    app::AudioMixer::Collect(audio, 1.f, voices);
    mixer.Submit(voices);
    EXPECT_NEAR(Mixed(mixer), 0.25f * 0.5f, 1e-4f);
    // A paused game (time scale 0) is silent; loud sums are clipped.
    app::AudioMixer::Collect(audio, 0.f, voices);
    mixer.Submit(voices);
    EXPECT_EQ(Mixed(mixer), 0.f);
    a->clip = Constant("loud", 1.f, 2.f);
    a->volume = 1.f;
    audio.masterVolume = 1.f;
    b->clip = a->clip;
    a->Play();
    b->Play();
    app::AudioMixer::Collect(audio, 1.f, voices);
    mixer.Submit(voices);
    EXPECT_EQ(Mixed(mixer), 1.f);
}

TEST(AudioMixer, KeepsItsOwnPositionUnlessTheEngineJumps) {
    auto ramp = std::make_shared<AudioClip>();
    ramp->name = "ramp";
    ramp->sampleRate = 1000;
    for (int i = 0; i < 2000; ++i)
        ramp->samples.push_back(static_cast<float>(i) / 2000.f);
    app::AudioMixer mixer;
    std::vector<float> out(100);
    mixer.Submit({{1, ramp, 0.0, 1.f, 1.f, false}});
    mixer.Render(out.data(), 100, 1000); // 0.1 s played
    // The engine reports a slightly different position: the mixer stays smooth.
    mixer.Submit({{1, ramp, 0.09, 1.f, 1.f, false}});
    mixer.Render(out.data(), 1, 1000);
    EXPECT_NEAR(out[0], 0.1f / 2.f, 1e-3f);
    // A restart from the beginning is followed at once.
    mixer.Submit({{1, ramp, 0.0, 1.f, 1.f, false}});
    mixer.Render(out.data(), 1, 1000);
    EXPECT_NEAR(out[0], 0.f, 1e-3f);
    // Twice the pitch reads the clip twice as fast.
    mixer.Submit({{1, ramp, 1.0, 1.f, 2.f, false}});
    mixer.Render(out.data(), 11, 1000);
    EXPECT_NEAR(out[10], (1.0f + 0.02f) / 2.f, 1e-3f);
}

TEST(SynthesisedClips, AreAudibleInRangeAndLoopWithoutAClick) {
    app::RegisterSynthesisedClips();
    const char* loops[] = {"crowd_murmur", "engine_hum", "radio_1", "radio_2", "radio_3"};
    for (const char* name : {"whistle", "whistle_long", "whistle_final", "kick", "crowd_murmur", "crowd_roar",
                             "engine_hum", "shot", "radio_1", "radio_2", "radio_3", "tone_440"}) {
        AudioClipRef c = AudioLibrary::Get(name);
        ASSERT_TRUE(c) << name;
        ASSERT_GT(c->length(), 0.1f) << name;
        float peak = 0.f;
        for (float v : c->samples) {
            ASSERT_TRUE(std::isfinite(v)) << name;
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_LE(peak, 1.f) << name;
        EXPECT_GT(peak, 0.1f) << name;
        if (std::find(std::begin(loops), std::end(loops), std::string(name)) != std::end(loops)) {
            EXPECT_LT(std::fabs(c->samples.back() - c->samples.front()), 0.2f)
                << name << " jumps where it loops";
        }
    }
    EXPECT_EQ(app::SynthesiseClip("no such sound"), nullptr);
}

// Registering the game's clips makes no samples (headless runs never pay for them); the first
// playback does, on the main thread, and the length told before is the length made.
TEST(SynthesisedClips, AreMadeOnFirstPlaybackWithTheLengthToldBefore) {
    app::RegisterSynthesisedClips();
    AudioClipRef murmur = AudioLibrary::Get("crowd_murmur"), kick = AudioLibrary::Get("kick");
    ASSERT_TRUE(murmur && kick);
    for (const std::string& name : AudioLibrary::Names())
        EXPECT_FALSE(AudioLibrary::Get(name)->samples.made()) << name;
    const float told = murmur->length();
    EXPECT_NEAR(told, 6.f, 0.01f); // 6.5 s made, 0.5 s of it folded into the loop's start

    testing_support::SceneFixture fx;
    fx.Build([&](Scene& s) {
        auto& src = s.Spawn("Crowd").Add<AudioSource>();
        src.clip = murmur;
        src.loop = true;
        src.Play();
    });
    fx.Step();
    std::vector<app::MixVoice> voices;
    app::AudioMixer::Collect(*fx.engine().GetSystem<AudioSystem>(), 1.f, voices);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(murmur->samples.made());
    EXPECT_FALSE(kick->samples.made());
    EXPECT_EQ(murmur->length(), told);
    EXPECT_EQ(murmur->samples.get().size(), murmur->samples.size());
}

// Strongest frequency between lo and hi Hz (0.5 Hz steps) of a mono signal.
double PeakFrequency(const std::vector<float>& s, int rate, double lo, double hi) {
    double best = 0.0, bestPower = -1.0;
    for (double f = lo; f <= hi; f += 0.5) {
        double re = 0.0, im = 0.0, w = 2.0 * 3.14159265358979 * f / rate;
        for (size_t i = 0; i < s.size(); ++i) {
            re += s[i] * std::cos(w * static_cast<double>(i));
            im += s[i] * std::sin(w * static_cast<double>(i));
        }
        double p = re * re + im * im;
        if (p > bestPower) {
            bestPower = p;
            best = f;
        }
    }
    return best;
}

TEST(AudioDevice, TestToneComesOutOfTheDiskDriverAt440Hz) {
    const testing_support::TempDir tmp("app-test"); // not shared with another run
    const std::string file = tmp.File("game_disk_audio.raw");
    std::remove(file.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    app::RegisterSynthesisedClips();

    testing_support::SceneFixture fx;
    app::FrontEnd fe;
    std::string why;
    bool opened = app_test::OpenFrontEnd(fe, {"offscreen", false}, 160, 90, why, true);
    unsetenv("SDL_AUDIODRIVER");
    if (!opened) GTEST_SKIP() << why;
    ASSERT_TRUE(fe.audioOpen()) << "the disk audio driver did not open";
    const int rate = fe.audio().sampleRate();
    fe.Attach(fx.engine());
    fx.Build([](Scene& s) {
        auto& src = s.Spawn("Tone").Add<AudioSource>();
        src.clip = AudioLibrary::Get("tone_440");
        src.Play();
    });
    // Frames at the pace of the clock, as a window runs them.
    auto last = std::chrono::steady_clock::now();
    auto until = last + std::chrono::milliseconds(700);
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        auto now = std::chrono::steady_clock::now();
        app_test::Frame(fe, fx.engine(), 1, std::chrono::duration<float>(now - last).count());
        last = now;
    }
    fe.audio().Close();

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), static_cast<size_t>(rate) * 2 * 4 / 4) << "less than a quarter second was played";
    std::vector<float> left(bytes.size() / 8);
    for (size_t i = 0; i < left.size(); ++i)
        std::memcpy(&left[i], &bytes[i * 8], 4);
    // Look at the steady part after the start.
    size_t start = static_cast<size_t>(rate / 10), n = static_cast<size_t>(rate / 5);
    ASSERT_GT(left.size(), start + n);
    std::vector<float> window(left.begin() + static_cast<long>(start),
                              left.begin() + static_cast<long>(start + n));
    float peak = 0.f;
    for (float v : window)
        peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.5f, 0.05f);
    EXPECT_NEAR(PeakFrequency(window, rate, 400.0, 480.0), 440.0, 2.0);
    std::remove(file.c_str());
}

} // namespace
