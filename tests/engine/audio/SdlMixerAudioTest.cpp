#include "engine/platform/SdlMixerAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/LogCapture.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/runtime/FrameWiring.h"
#include "support/EngineFixture.h"
#include "tests/engine/audio/WavBytes.h"

namespace {

using namespace std::chrono_literals;
using Engine::SdlMixerAudio;

class SdlMixerAudioTest : public Tests::EngineFixture {};

// The dummy driver mixes in real time and throws the sound away, so voices end on the wall clock.
TEST_F(SdlMixerAudioTest, TheDummyDriverPlaysAClipToItsEnd) {
    Engine::LogCapture log;
    SdlMixerAudio::Options options;
    options.dummyOnly = true;
    options.bufferFrames = 512;
    std::string error;
    auto mixer = SdlMixerAudio::Create(options, error);
    ASSERT_NE(mixer, nullptr) << error;
    EXPECT_EQ(mixer->driverName(), "dummy");
    EXPECT_TRUE(mixer->usingDummyDriver());
    EXPECT_TRUE(log.Contains("\"dummy\" driver"));

    std::string second;
    EXPECT_EQ(SdlMixerAudio::Create(options, second), nullptr);  // one mixer per process
    EXPECT_NE(second.find("already open"), std::string::npos) << second;

    // An 8 kHz mono clip, so the device has to convert it to its own format.
    std::string clipError;
    std::shared_ptr<Engine::AudioClip> blip = Engine::AudioClip::FromWav(Tests::SineWav(0.03), "blip", clipError);
    ASSERT_NE(blip, nullptr) << clipError;
    std::shared_ptr<Engine::AudioClip> hum = Engine::AudioClip::FromWav(Tests::SineWav(0.02), "hum", clipError);
    ASSERT_NE(hum, nullptr) << clipError;

    Engine::AudioSystem audio(app->world(), app->clock(), std::move(mixer));
    const Engine::Subscription audioFrame = Engine::WireToFrame(*app, audio);
    Engine::AudioSource& source = Create("Speaker").AddComponent<Engine::AudioSource>();
    source.SetClip(hum);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(blip, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(audio.device().playingCount(), 2u);

    // Frames as the game would run them, until the one-shot is reported done.
    const auto start = std::chrono::steady_clock::now();
    while (audio.device().playingCount() > 1 && std::chrono::steady_clock::now() - start < 2s) {
        Frames(1);
        std::this_thread::sleep_for(2ms);
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(audio.device().playingCount(), 1u) << "the one-shot never finished";
    // The driver may take its first buffer at once, so the 30 ms can be gone a buffer (11.6 ms) early.
    EXPECT_GE(took, 15ms);
    EXPECT_TRUE(source.isPlaying());  // the looping hum is still going, past its own length

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.device().playingCount(), 0u);
}

}  // namespace

namespace {

// Whatever this machine has: a real device, or the dummy driver in its place. Either way the log names it.
TEST_F(SdlMixerAudioTest, TheDefaultDeviceSaysWhichDriverItGot) {
    Engine::LogCapture log;
    Engine::EngineSystems systems(*app);
    const std::string driver(systems.audio().device().driverName());
    ASSERT_FALSE(driver.empty());
    EXPECT_TRUE(log.Contains("\"" + driver + "\" driver")) << driver;
}

}  // namespace
