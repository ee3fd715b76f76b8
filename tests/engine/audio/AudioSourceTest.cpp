/*
 * Checks playback rules of AudioSource against SilentAudio, a device whose voices can be inspected
 * for volume, position and looping. The fixture hands the device to an AudioSystem and wires that
 * system to the application's frame, so each Frames call moves the voices on by a known time.
 * Tests start sounds through a source, step some frames, then compare the device's voices with
 * what the source reports. Frame counts are chosen to fall clearly before or after a clip's end. A
 * second, bare fixture covers a world that has no AudioSystem.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/LogCapture.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/FrameWiring.h"
#include "support/EngineFixture.h"
#include "tests/engine/audio/WavBytes.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::SilentAudio;

// Throws instead of asserting because it returns a value and also runs in the fixture's member
// initialisers, where gtest's fatal assertions cannot be used.
std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    std::string error;
    auto clip = AudioClip::FromWav(Tests::SineWav(seconds), name, error);
    if (!clip) throw std::runtime_error(error);
    return clip;
}

// Frames are 1/60 s. The clips are 0.1 s ("coin", 6 frames) and 0.25 s ("tune", 15 frames).
class AudioSourceTest : public Tests::EngineFixture {
protected:
    AudioSourceTest() {
        auto device = std::make_unique<SilentAudio>();
        // The raw pointer is taken before the move below gives the device to the AudioSystem. It
        // is good only while that system lives.
        silent = device.get();
        audio = std::make_unique<Engine::AudioSystem>(app->world(), app->clock(), std::move(device));
        audioFrame = Engine::WireToFrame(*app, *audio);
    }

    AudioSource& Source(const std::string& name = "Speaker") { return Create(name).AddComponent<AudioSource>(); }
    // Finds the first voice with that clip name, or null once none is left. With several voices of
    // one clip, the one earliest in the device's list wins. The pointer leads into that list, so
    // look it up again after starting, stopping or stepping sounds.
    const SilentAudio::Voice* VoiceOf(const std::string& clipName) const {
        for (const auto& v : silent->voices()) {
            if (v.clip->name() == clipName) return &v;
        }
        return nullptr;
    }

    std::shared_ptr<AudioClip> coin = Clip("coin", 0.1);
    std::shared_ptr<AudioClip> tune = Clip("tune", 0.25);
    SilentAudio* silent = nullptr;
    std::unique_ptr<Engine::AudioSystem> audio;
    // Declared last so that it is destroyed first: the frame stops calling the system before the
    // system goes away.
    Engine::Subscription audioFrame;
};

TEST_F(AudioSourceTest, PlayLastsTheClipsLengthInRealTime) {
    AudioSource& source = Source();
    source.SetClip(coin);
    source.SetVolume(0.4f);
    Engine::Time::SetTimeScale(0.25f);  // slowed game time does not stretch sound

    source.Play();
    EXPECT_TRUE(source.isPlaying());
    ASSERT_NE(VoiceOf("coin"), nullptr);
    EXPECT_FLOAT_EQ(VoiceOf("coin")->volume, 0.4f);
    EXPECT_FALSE(VoiceOf("coin")->loop);

    Frames(5);  // 0.083 s
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(VoiceOf("coin")->position, 5.0 / 60.0, 1e-5);
    Frames(2);  // 0.117 s
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(silent->playingCount(), 0u);

    // Play again starts over; a second Play while playing restarts rather than doubling.
    source.Play();
    Frames(3);
    source.Play();
    EXPECT_EQ(silent->playingCount(), 1u);
    EXPECT_DOUBLE_EQ(VoiceOf("coin")->position, 0.0);
    // Three starts in all: the first Play, the replay after the end, and the restart at frame 3.
    EXPECT_EQ(silent->startedCount(), 3u);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
    AudioSource& source = Source();
    source.SetClip(tune);
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(coin);
    Frames(2);
    source.PlayOneShot(coin, 0.5f);
    source.PlayOneShot(coin, 4.0f);  // loudness never goes past full

    // The voices are listed in starting order: the tune, the plain coin, the coin at half scale,
    // the coin at four times.
    ASSERT_EQ(silent->playingCount(), 4u);
    EXPECT_FLOAT_EQ(silent->voices()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(silent->voices()[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(silent->voices()[2].volume, 0.25f);
    // The limit applies to the product: 0.5 * 4.0 = 2.0 is cut to 1.0. Limiting the scale first
    // would have given 0.5.
    EXPECT_FLOAT_EQ(silent->voices()[3].volume, 1.0f);

    // The first coin is now 7 frames old (0.117 s), the later two only 5 (0.083 s).
    Frames(5);  // the first coin is done, the later two are not
    EXPECT_EQ(silent->playingCount(), 3u);
    Frames(2);  // only the tune is left
    EXPECT_EQ(silent->playingCount(), 1u);
    EXPECT_EQ(silent->voices()[0].clip, tune);
    Frames(7);  // 16 frames: the tune is over too
    EXPECT_FALSE(source.isPlaying());

    // One-shots alone count as playing.
    source.PlayOneShot(coin);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlayingUntilStopped) {
    AudioSource& source = Source();
    source.SetClip(coin);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(tune);
    // 31 frames are 0.517 s: five passes of 0.1 s and one frame into the sixth. The extra frame
    // keeps the check off the exact loop boundary.
    Frames(31);  // a little over five loops of the coin

    ASSERT_TRUE(source.isPlaying());
    const SilentAudio::Voice* voice = VoiceOf("coin");
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->loop);
    EXPECT_EQ(voice->loopsCompleted, 5);
    EXPECT_NEAR(voice->position, 31.0 / 60.0 - 0.5, 1e-4);
    EXPECT_EQ(VoiceOf("tune"), nullptr);  // the one-shot did not loop

    source.PlayOneShot(tune);
    source.Stop();  // ends the loop and the one-shots alike
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(silent->playingCount(), 0u);
    // One more frame shows that the stopped loop does not come back.
    Frames(1);
    EXPECT_EQ(silent->playingCount(), 0u);
}

TEST_F(AudioSourceTest, MuteSilencesButKeepsTime) {
    AudioSource& source = Source();
    source.SetClip(coin);
    source.SetVolume(0.8f);
    source.Play();
    source.PlayOneShot(tune, 0.5f);
    Frames(2);

    source.SetMute(true);
    EXPECT_TRUE(source.mute());
    EXPECT_FLOAT_EQ(VoiceOf("coin")->volume, 0.0f);
    EXPECT_FLOAT_EQ(VoiceOf("tune")->volume, 0.0f);
    source.PlayOneShot(coin);  // started while muted: silent too
    EXPECT_FLOAT_EQ(silent->voices().back().volume, 0.0f);
    Frames(2);
    EXPECT_TRUE(source.isPlaying());
    // Two frames before the mute and two during it. This finds the main coin, which started ahead
    // of the muted one-shot of the same clip.
    EXPECT_NEAR(VoiceOf("coin")->position, 4.0 / 60.0, 1e-5);

    source.SetMute(false);
    EXPECT_FLOAT_EQ(VoiceOf("coin")->volume, 0.8f);
    // A one-shot keeps its own scale through the mute: 0.8 * 0.5 = 0.4, and 0.5 * 0.5 = 0.25 after
    // the volume change below.
    EXPECT_FLOAT_EQ(VoiceOf("tune")->volume, 0.4f);
    source.SetVolume(0.5f);  // volume changes reach what is already playing
    EXPECT_FLOAT_EQ(VoiceOf("tune")->volume, 0.25f);

    source.SetMute(true);
    // The tune has now run 4 + 12 = 16 frames, 0.267 s of its 0.25 s.
    Frames(12);  // muted voices still end when their clips do
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DestroyingOrDisablingAPlayingSourceStopsIt) {
    AudioSource& destroyed = Source("Destroyed");
    destroyed.SetClip(tune);
    destroyed.Play();
    destroyed.PlayOneShot(coin);
    AudioSource& disabled = Source("Disabled");
    disabled.SetClip(tune);
    disabled.Play();
    AudioSource& deactivated = Source("Deactivated");
    deactivated.SetClip(tune);
    deactivated.SetLoop(true);
    deactivated.Play();
    ASSERT_EQ(silent->playingCount(), 4u);

    Engine::Destroy(destroyed.gameObject());
    disabled.SetEnabled(false);
    deactivated.gameObject().SetActive(false);
    // Even the coin lasts 6 frames, so after a single frame silence can only come from the sources
    // being stopped.
    Frames(1);
    EXPECT_EQ(silent->playingCount(), 0u);
    EXPECT_FALSE(disabled.isPlaying());

    // Capturing starts here so that the warnings checked below come from the refused Play.
    Engine::LogCapture log;
    disabled.Play();
    EXPECT_EQ(silent->playingCount(), 0u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "\"Disabled\""));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "disabled"));
}

TEST_F(AudioSourceTest, PitchIsKeptAndPassedOnWithoutChangingDuration) {
    AudioSource& source = Source();
    source.SetClip(coin);
    source.SetPitch(1.5f);
    source.Play();
    EXPECT_FLOAT_EQ(source.pitch(), 1.5f);
    EXPECT_FLOAT_EQ(VoiceOf("coin")->pitch, 1.5f);
    // A new pitch reaches the voice already playing, as volume does.
    source.SetPitch(0.5f);
    EXPECT_FLOAT_EQ(VoiceOf("coin")->pitch, 0.5f);
    // If pitch stretched time, the coin at 0.5 would last about 0.2 s and still be playing after
    // these 7 frames.
    Frames(7);  // the clip's own 0.1 s, as the mixer device would play it
    EXPECT_FALSE(source.isPlaying());

    // Values that are not finite are refused with an exception, while finite volumes out of range
    // are clamped to 0..1.
    EXPECT_THROW(source.SetPitch(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(source.SetVolume(INFINITY), std::invalid_argument);
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
}

TEST_F(AudioSourceTest, PausingTheApplicationHoldsEverySoundInPlace) {
    AudioSource& source = Source();
    source.SetClip(coin);
    source.Play();
    Frames(3);
    app->SetPaused(true);
    // 20 frames are 0.33 s, over three times the coin's length, yet the position stays at frame 3.
    // The 4 frames after resuming bring it to 7, past the end.
    Frames(20);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(VoiceOf("coin")->position, 3.0 / 60.0, 1e-5);
    app->SetPaused(false);
    Frames(4);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayingNothingSaysWhy) {
    AudioSource& source = Source("Empty");
    Engine::LogCapture log;
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "AudioSource on \"Empty\": Play without a clip"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "PlayOneShot without a clip"));
}

TEST_F(AudioSourceTest, OnlyOneAudioSystemPerWorld) {
    EXPECT_EQ(app->world().services().Find<Engine::AudioSystem>(), audio.get());
    EXPECT_THROW(Engine::AudioSystem(app->world(), app->clock(), std::make_unique<SilentAudio>()), std::logic_error);
    // A null device is reported as such even though this world already has a system, so that check
    // comes first.
    EXPECT_THROW(Engine::AudioSystem(app->world(), app->clock(), nullptr), std::invalid_argument);
    // The subscription is ended before the system is destroyed, the same order the fixture's own
    // teardown follows. Destroying the system also removes it from the world's services.
    audioFrame.Dispose();
    audio.reset();
    EXPECT_EQ(app->world().services().Find<Engine::AudioSystem>(), nullptr);
}

// Uses the engine fixture as it is, so no AudioSystem is ever registered with the world.
class AudioSourceWithoutSystemTest : public Tests::EngineFixture {};

TEST_F(AudioSourceWithoutSystemTest, NothingPlaysAndOneWarningSaysSo) {
    AudioSource& source = Create("Lonely").AddComponent<AudioSource>();
    source.SetClip(Clip("coin", 0.1));
    Engine::LogCapture log;
    source.Play();
    source.Play();
    // The source does have a clip, so the missing system is the only reason for silence. Three
    // attempts give one warning, not three.
    source.PlayOneShot(source.clip());
    EXPECT_FALSE(source.isPlaying());
    ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("no AudioSystem"));
    EXPECT_TRUE(log.Contains("\"Lonely\""));
}

}  // namespace
