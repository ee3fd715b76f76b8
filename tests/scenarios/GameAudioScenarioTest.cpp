/*
 * Plays the shipped game on a silent audio device and judges its sound by the voices that device
 * holds. Listen maps clip GUIDs to the database's names and then, at the end of each frame,
 * records what is sounding and counts frames with music and with a master volume above zero. The
 * tests drive the game by bot, by a direct event or by taps, and compare those records. Services
 * must be started before Listen, which resolves the database from their container, and only frames
 * after Listen are counted.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoplay/AutoplayBot.h"
#include "autoplay/AutoplayReport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "level_play/SettingsPanel.h"
#include "level_play/TaskGroupLevel.h"
#include "services/audio/AudioDatabase.h"
#include "services/audio/IAudioManager.h"
#include "services/audio/ISoundSettings.h"
#include "support/ShippedGameFixture.h"

namespace Tests::GameAudioScenario {
namespace {

using Zarvo::Meta::Audio::AudioDatabase;
using Zarvo::Meta::Audio::IAudioDatabase;
using Zarvo::Meta::Audio::ISoundSettings;

// The shipped game with its sounds on the silent device, which keeps every voice as a real device
// would. Each frame the test notes which of the database's sounds are sounding.
class GameAudioScenarioTest : public ShippedGameFixture {
protected:
    // The bot refers to the app and the container, and the subscription's callback reaches the
    // device through this fixture, so both go before the base class tears the game down.
    void TearDown() override {
        bot.reset();
        listen.Dispose();
        ShippedGameFixture::TearDown();
    }

    // The cast is to a reference, so a device of another type throws instead of yielding null.
    Engine::SilentAudio& Device() { return dynamic_cast<Engine::SilentAudio&>(systems->audio().device()); }

    // A failed ASSERT leaves only this method, so callers that depend on it check HasFatalFailure
    // afterwards.
    void Listen() {
        auto database = std::dynamic_pointer_cast<AudioDatabase>(services->project().container().Resolve<IAudioDatabase>());
        ASSERT_NE(database, nullptr);
        // Voices carry a clip but no database name, so the GUID links the two. If entries share a
        // clip, the last one names it.
        for (const auto& entry : database->audioClips) names[entry.audioClip.guid()] = entry.audioClipName;
        listen = app->hooks().frameFinished.Subscribe([this] {
            // Counted before the voices are read, so the first frame is number 1 and 0 stays free
            // to mean that no music has been heard.
            ++frames;
            bool music = false;
            for (const auto& voice : Device().voices()) {
                auto it = names.find(voice.clip->guid());
                if (it == names.end()) continue;
                // Noted at any volume, even zero, whereas music counts only while its voice has
                // volume.
                heard.insert(it->second);
                if (it->second == "MusicIngame" && voice.volume > 0.0f) music = true;
            }
            if (music) {
                // Frames count inclusively: music that enters at frame 40 of 1000 and never stops
                // gives 1000 - 40 + 1 = 961.
                ++musicFrames;
                if (firstMusicFrame == 0) firstMusicFrame = frames;
            }
            if (Device().masterVolume() > 0.0f) ++audibleFrames;
        });
    }

    std::shared_ptr<ISoundSettings> Settings() { return services->project().container().Resolve<ISoundSettings>(); }

    // The limit is in frames. A bot that has not finished by then stops the test with the log,
    // while a finished run that did not pass is recorded and lets the later sound checks go on.
    void PlayLevels(int levels, int frameLimit) {
        Game::AutoplayBot::Options options;
        options.levels = levels;
        bot = std::make_unique<Game::AutoplayBot>(*app, services->project().container(), options);
        bot->Play(static_cast<std::uint64_t>(frameLimit));
        ASSERT_TRUE(bot->finished()) << bot->report().Summary() << "\n" << LogText();
        EXPECT_TRUE(bot->report().Passed()) << bot->report().Summary();
    }

    std::unique_ptr<Game::AutoplayBot> bot;
    Engine::Subscription listen;
    std::map<std::string, std::string> names;  // clip GUID -> database name
    std::set<std::string> heard;
    int frames = 0;
    int musicFrames = 0;
    int firstMusicFrame = 0;
    int audibleFrames = 0;
};

// Levels 1 to 5 by touch: the cleaning tools, the workshop's hammer and the washer's buttons.
TEST_F(GameAudioScenarioTest, MusicPlaysThroughoutAndEveryActionSounds) {
    // Starts the services without waiting for the game scene, so that Listen is in place from the
    // first frame and the music's start is measured from there.
    StartServices({});
    if (HasFatalFailure()) return;
    Listen();
    if (HasFatalFailure()) return;
    // 18000 frames, five minutes of play at 60 a second.
    PlayLevels(5, 60 * 300);
    if (HasFatalFailure()) return;

    ASSERT_GT(firstMusicFrame, 0) << "the music never started";
    EXPECT_LT(firstMusicFrame, 60 * 10) << "the music starts as the game does";
    // Once it is in, the music never drops out (a change would fade it, and there is none).
    EXPECT_EQ(musicFrames, frames - firstMusicFrame + 1);
    for (const char* sound : {"SfxScrubMop", "SfxScrubSponge", "SfxScrubBrush", "SfxSpray", "SfxStainClean",
                              "SfxHammer", "SfxNailDone", "SfxWin", "SfxLevelComplete", "SfxBtn"}) {
        EXPECT_TRUE(heard.count(sound)) << sound << " was never heard";
    }
    EXPECT_EQ(audibleFrames, frames);
}

TEST_F(GameAudioScenarioTest, AWrongButtonBuzzes) {
    StartGameAt(4);
    if (HasFatalFailure()) return;
    Listen();
    auto* washer = RunToSubLevel<Game::TaskGroupLevel>(4, 0);
    ASSERT_NE(washer, nullptr);
    washer->HandleEvent(-1);  // what a decoy button reports
    // The callback notes sounds only at the end of a frame, so the event needs frames to run
    // before it can be heard.
    Frames(2);
    EXPECT_TRUE(heard.count("SfxWrong"));
}

// The HUD's settings: the button opens the card, a switch flips Sound off at once and it stays off
// after a restart: silence from the first frame.
TEST_F(GameAudioScenarioTest, TheSettingsCardSwitchesSoundOffForGood) {
    StartGame();
    if (HasFatalFailure()) return;
    Listen();
    ASSERT_TRUE(FramesUntil([this] { return firstMusicFrame > 0; }, 60 * 20)) << LogText();
    Engine::GameObject* button = nullptr;
    // The predicate also stores the button it finds, for use once the wait is over.
    ASSERT_TRUE(FramesUntil([&] { return (button = app->world().Find("SettingsButton")) != nullptr; }, 60 * 20))
        << "the HUD shows no settings button";
    Frames(30);  // the HUD has finished appearing
    // The card is a sibling of the button, so it is looked up under their common parent.
    Engine::Transform* cardTransform = button->transform().parent()->Find("Settings");
    ASSERT_NE(cardTransform, nullptr);
    Engine::GameObject* card = &cardTransform->gameObject();
    ASSERT_NE(card->GetComponent<Game::SettingsPanel>(), nullptr);
    EXPECT_FALSE(card->activeInHierarchy()) << "the card starts closed";
    Tap(*button);
    ASSERT_TRUE(FramesUntil([&] { return card->activeInHierarchy(); }, 30)) << "the card did not open";
    Engine::Transform* switchTransform = card->transform().Find("Card/Sound");
    ASSERT_NE(switchTransform, nullptr);
    Engine::GameObject* soundSwitch = &switchTransform->gameObject();
    Tap(*soundSwitch);
    Frames(2);
    EXPECT_FALSE(Settings()->SoundEnabled());
    EXPECT_FLOAT_EQ(Device().masterVolume(), 0.0f);
    auto* label = soundSwitch->transform().Find("Label")->gameObject().GetComponent<Engine::Text>();
    EXPECT_EQ(label->text(), "Sound: Off");
    // The two switches are separate: turning Sound off leaves the music setting on, even though
    // the master volume is zero.
    EXPECT_TRUE(Settings()->MusicEnabled());

    // Ends the subscription before the engine it hooks into is replaced. It is not renewed, so the
    // checks below read the settings and the device directly.
    listen.Dispose();
    RestartEngine();
    StartGame();
    if (HasFatalFailure()) return;
    // Resolved again from the new container, so the value must have come through the restart and
    // not from the old object.
    EXPECT_FALSE(Settings()->SoundEnabled());
    EXPECT_FLOAT_EQ(Device().masterVolume(), 0.0f) << "silent at the next launch";
}

}  // namespace
}  // namespace Tests::GameAudioScenario
