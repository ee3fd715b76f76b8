/*
 * Tests the audio manager end to end on a silent device, so results are read as lists of voices
 * and source volumes instead of heard. The fixture writes a small content folder, opens it as
 * assets, builds the audio system, fills a container with the database, settings, signal bus and
 * command factories, and finally injects the manager with its two sources. A test then asks for a
 * sound through the manager, a signal, a button, a loop or a razor, steps frames by hand, and
 * inspects what the device holds. Stepping matters: loads, fades and cooldowns move on only as
 * frames pass, so a check made too early sees nothing.
 */
#include "services/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Button.h"
#include "engine/runtime/FrameWiring.h"
#include "services/audio/AudioDatabase.h"
#include "services/audio/ButtonClickSound.h"
#include "services/audio/ChangeMusicCommand.h"
#include "services/audio/PlaySoundCommand.h"
#include "services/audio/PlaySoundSignal.h"
#include "services/audio/PrefsSoundSettings.h"
#include "services/audio/SoundLoop.h"
#include "minigames/tools/Razor.h"
#include "support/CurrentAssets.h"
#include "support/EngineFixture.h"
#include "tests/engine/assets/TempContent.h"
#include "tests/engine/audio/WavBytes.h"

namespace {

using namespace Zarvo::Meta::Audio;
using Engine::SilentAudio;

// Voices are told apart by these ids and not by entry names. "Tune" and "Quiet" share kTune, so
// Played(kTune) cannot say which of the two entries is sounding; the tests read the volume for
// that.
constexpr const char* kBeep = "cccccccccccccccccccccccccccccc01";
constexpr const char* kBoop = "cccccccccccccccccccccccccccccc02";
constexpr const char* kTune = "cccccccccccccccccccccccccccccc03";
constexpr const char* kHum = "cccccccccccccccccccccccccccccc04";

// Builds one database row. The name is what callers ask for, and the guid is what the clip is
// loaded by, so several rows may point at one clip with different volumes.
AudioConfig Entry(const std::string& name, const char* guid, float volume) {
    AudioConfig config;
    config.audioClipName = name;
    config.audioClip = AssetReferenceAudioClip(guid);
    config.volume = volume;
    return config;
}

// The audio manager as the installer builds it, over a small content folder of sine clips: "Beep" and
// "Boop" (0.5 s), the music "Tune" (1 s, volume 1) and "Quiet" (the same clip at volume 0.5), "Hum" (a
// 0.25 s loop). Frames are 1/60 s.
class AudioManagerTest : public Tests::EngineFixture {
protected:
    // The order counts: the files must be on disk before the assets are opened, and the bindings
    // must be in the container before the manager is injected at the end.
    AudioManagerTest() {
        content.Write("assets.json", Tests::Index({
                                         Tests::AssetLine(kBeep, "sounds/Beep.wav", "sound", "Beep"),
                                         Tests::AssetLine(kBoop, "sounds/Boop.wav", "sound", "Boop"),
                                         Tests::AssetLine(kTune, "sounds/Tune.wav", "sound", "Tune"),
                                         Tests::AssetLine(kHum, "sounds/Hum.wav", "sound", "Hum"),
                                     }));
        content.WriteBytes("sounds/Beep.wav", Tests::SineWav(0.5));
        content.WriteBytes("sounds/Boop.wav", Tests::SineWav(0.5));
        content.WriteBytes("sounds/Tune.wav", Tests::SineWav(1.0));
        content.WriteBytes("sounds/Hum.wav", Tests::SineWav(0.25));
        assets = Tests::OpenAssets(content);
        // A constructor cannot use the ASSERT macros, so a folder that fails to open is skipped
        // here and shows up as sounds that never play.
        if (assets) Serve(*assets);

        auto device = std::make_unique<SilentAudio>();
        // The raw pointer is taken before the move, because afterwards the audio system owns the
        // device and the unique_ptr here is null.
        silent = device.get();
        audio = std::make_unique<Engine::AudioSystem>(app->world(), app->clock(), std::move(device));
        audioFrame = Engine::WireToFrame(*app, *audio);

        database = std::make_shared<AudioDatabase>();
        database->audioClips = {Entry("Beep", kBeep, 0.8f), Entry("Boop", kBoop, 1.0f), Entry("Tune", kTune, 1.0f),
                                Entry("Quiet", kTune, 0.5f), Entry("Hum", kHum, 0.6f)};
        settings = std::make_shared<PrefsSoundSettings>(prefs);

        Engine::SignalBus::Install(container);
        // The cast changes only the pointer's type. The container and the fixture share one
        // object, so a test that changes settings through its own pointer changes what the manager
        // was given.
        container.Bind<IAudioDatabase>().FromInstance(std::static_pointer_cast<IAudioDatabase>(database));
        container.Resolve<Engine::SignalBus>()->DeclareSignal<PlaySoundSignal>();
        container.BindFactory<PlaySoundCommand, PlaySoundCommand::Factory>();
        container.BindFactory<ChangeMusicCommand, ChangeMusicCommand::Factory>();
        container.Bind<ISoundSettings>().FromInstance(std::static_pointer_cast<ISoundSettings>(settings));

        Engine::GameObject& root = Create("AudioManager");
        sounds = &Create("Sounds", &root).AddComponent<Engine::AudioSource>();
        music = &Create("Music", &root).AddComponent<Engine::AudioSource>();
        // Music starts from silence, which lets the first PlayMusic be seen as a rise from 0.
        music->SetVolume(0.0f);
        manager = &root.AddComponent<AudioManager>();
        // Both sources are in place before Inject, so anything that runs during injection already
        // finds them.
        manager->soundsSource = sounds;
        manager->musicSource = music;
        container.Inject(*manager);
    }
    

    // Voices playing the clip of `guid`, oldest first.
    std::vector<const SilentAudio::Voice*> VoicesOf(const char* guid) const {
        // Use the pointers at once and ask again after stepping frames, since voices end and new
        // ones start in the device's list.
        std::vector<const SilentAudio::Voice*> found;
        for (const auto& v : silent->voices()) {
            if (v.clip->guid() == guid) found.push_back(&v);
        }
        return found;
    }
    // Means "is sounding now", not "has ever sounded": once a voice ends, this turns false again.
    bool Played(const char* guid) const { return !VoicesOf(guid).empty(); }

    Tests::TempContent content;
    std::unique_ptr<Engine::AssetDatabase> assets;
    // Not owned; valid as long as audio lives.
    SilentAudio* silent = nullptr;
    std::unique_ptr<Engine::AudioSystem> audio;
    // Declared after audio, so it is destroyed first and the frame hook is gone before the system
    // it drives.
    Engine::Subscription audioFrame;
    std::shared_ptr<AudioDatabase> database;
    // Declared before settings, which work on it, so it outlives them.
    Engine::MemoryPrefs prefs;
    std::shared_ptr<PrefsSoundSettings> settings;
    Engine::DiContainer container{"audio"};
    Engine::AudioSource* sounds = nullptr;
    Engine::AudioSource* music = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, DatabaseFindsTheFirstEntryOfTheExactName) {
    // The second "Beep" goes in behind the first with another clip, so getting kBeep back proves
    // that the earlier row wins. The lower-case lookup proves that case counts.
    database->audioClips.push_back(Entry("Beep", kBoop, 0.1f));
    ASSERT_NE(database->GetSoundByName("Beep"), nullptr);
    EXPECT_EQ(database->GetSoundByName("Beep")->audioClip.guid(), kBeep);
    EXPECT_EQ(database->GetSoundByName("beep"), nullptr);
    EXPECT_EQ(database->GetSoundByName(""), nullptr);
}

TEST_F(AudioManagerTest, ACooldownRefusesEverySoundUntilItHasRunDown) {
    manager->PlaySound("Beep", 1.0f, 0.5f);
    manager->PlaySound("Boop");
    Frames(2);  // the first load completes a frame later
    EXPECT_TRUE(Played(kBeep));
    EXPECT_FALSE(Played(kBoop)) << "refused, not queued";
    EXPECT_TRUE(manager->IsCooldown());

    // With the two frames above, 38 frames or about 0.63 s have passed, more than the 0.5 s
    // cooldown (30 frames).
    Frames(36);  // 0.6 s
    EXPECT_FALSE(manager->IsCooldown());
    manager->PlaySound("Boop");
    Frames(2);
    EXPECT_TRUE(Played(kBoop));
}

TEST_F(AudioManagerTest, SoundsWithoutCooldownNeverBlockEachOther) {
    manager->PlaySound("Beep");
    manager->PlaySound("Beep");
    manager->PlaySound("Boop");
    Frames(2);
    EXPECT_EQ(VoicesOf(kBeep).size(), 2u) << "one-shots overlap on the effects source";
    EXPECT_EQ(VoicesOf(kBoop).size(), 1u);
    EXPECT_FLOAT_EQ(VoicesOf(kBeep)[0]->volume, 0.8f) << "the entry's volume";
}

TEST_F(AudioManagerTest, EachOneShotKeepsItsOwnPitch) {
    manager->PlaySound("Beep", 1.5f);
    Frames(2);
    manager->PlaySound("Boop", 0.75f);
    Frames(1);  // resident now: a second play starts in the same frame
    ASSERT_EQ(VoicesOf(kBeep).size(), 1u);
    ASSERT_EQ(VoicesOf(kBoop).size(), 1u);
    EXPECT_FLOAT_EQ(VoicesOf(kBeep)[0]->pitch, 1.5f) << "a later sound on the same source must not re-pitch it";
    EXPECT_FLOAT_EQ(VoicesOf(kBoop)[0]->pitch, 0.75f);
    // Changing the source itself must not reach back to voices already started.
    sounds->SetPitch(2.0f);
    EXPECT_FLOAT_EQ(VoicesOf(kBeep)[0]->pitch, 1.5f);
    // At pitch 1.5 the 0.5 s clip lasts a third of a second.
    Frames(20);
    // Beep lasts 0.5 / 1.5 = 0.33 s, or 20 frames, and has had at least 21. Boop lasts 0.5 / 0.75
    // = 0.67 s, or 40 frames, so it is still sounding.
    EXPECT_FALSE(Played(kBeep));
    EXPECT_TRUE(Played(kBoop));
}

TEST_F(AudioManagerTest, UnknownAndEmptyNamesAndCanPlayFalseAreIgnored) {
    manager->PlaySound("");
    manager->PlaySound("Nope");
    manager->PlayMusic("");
    manager->PlayMusic("Nope");
    Frames(3);
    EXPECT_EQ(silent->startedCount(), 0u);
    // A bad name must be turned down before a change begins, or the manager would stay in a fade
    // with no piece to bring in.
    EXPECT_FALSE(manager->IsChangingMusic());

    manager->PlaySound("Beep");
    Frames(2);
    manager->SetCanPlay(false);
    manager->PlaySound("Boop");
    manager->PlayMusic("Tune");
    Frames(3);
    // Five frames after the request Beep is well inside its 30-frame length, so only being cut off
    // could have removed it.
    EXPECT_TRUE(Played(kBeep)) << "what plays goes on";
    EXPECT_FALSE(Played(kBoop));
    EXPECT_FALSE(Played(kTune));
}

TEST_F(AudioManagerTest, MutingTouchesOnlyTheChosenSource) {
    manager->PlayMusic("Tune");
    // One second of fade is 60 frames; the other four leave room for the load. Other tests use the
    // same figure to reach full music volume.
    Frames(64);
    manager->PlaySound("Beep");
    Frames(2);
    manager->MuteMusic();
    // A muted voice stays in the list at volume 0, so it can still be looked up.
    ASSERT_TRUE(Played(kTune));
    ASSERT_TRUE(Played(kBeep));
    EXPECT_FLOAT_EQ(VoicesOf(kTune)[0]->volume, 0.0f);
    EXPECT_GT(VoicesOf(kBeep)[0]->volume, 0.0f);
    manager->UnMuteMusic();
    manager->MuteSounds();
    EXPECT_FLOAT_EQ(VoicesOf(kBeep)[0]->volume, 0.0f);
    EXPECT_GT(VoicesOf(kTune)[0]->volume, 0.0f);
}

TEST_F(AudioManagerTest, MusicFadesInLoopsAndChangesThroughAFade) {
    manager->PlayMusic("Tune");
    EXPECT_TRUE(manager->IsChangingMusic());
    Frames(2);
    ASSERT_TRUE(Played(kTune));
    EXPECT_TRUE(VoicesOf(kTune)[0]->loop);
    EXPECT_LT(music->volume(), 0.2f) << "fading in";
    Frames(62);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    EXPECT_FALSE(manager->IsChangingMusic());

    // The same piece again fades out and in: about two seconds from full volume to full volume.
    manager->PlayMusic("Quiet");
    // The fade down runs at about 1.0 per second: 30 frames take the volume from 1.0 to 0.5, and
    // it reaches silence near frame 60. Frame 70 falls early in the rise of the new entry, and by
    // frame 110 it must have settled at 0.5.
    Frames(30);
    EXPECT_NEAR(music->volume(), 0.5f, 0.05f) << "half way down";
    Frames(40);
    EXPECT_LT(music->volume(), 0.5f);
    Frames(40);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f) << "the new entry's volume";
    EXPECT_FALSE(manager->IsChangingMusic());
}

TEST_F(AudioManagerTest, ANewMusicRequestTakesOverTheFadeWhereItIs) {
    manager->PlayMusic("Tune");
    Frames(64);
    manager->PlayMusic("Quiet");
    Frames(20);
    // After 20 frames of fading down from 1.0 this is about 0.67. A restart from full volume, or
    // an immediate turn upwards, would make the next frame louder than this instead of quieter.
    const float reached = music->volume();
    manager->PlayMusic("Tune");
    Frames(1);
    EXPECT_LT(music->volume(), reached) << "the new change fades on down from the volume reached";
    // About 40 frames remain of the way down and 60 follow for the way up, so 120 are enough.
    Frames(120);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    EXPECT_FALSE(manager->IsChangingMusic());
}

TEST_F(AudioManagerTest, SignalsAndButtonClicksPlayThroughTheManager) {
    container.Resolve<Engine::SignalBus>()->Fire(PlaySoundSignal{"Boop", 1.25f, 0.0f});
    Frames(2);
    ASSERT_TRUE(Played(kBoop));
    EXPECT_FLOAT_EQ(VoicesOf(kBoop)[0]->pitch, 1.25f);

    Engine::GameObject& object = Create("Play");
    auto& button = object.AddComponent<Engine::Button>();
    auto& click = object.AddComponent<ButtonClickSound>();
    click.soundName = "Beep";
    container.Inject(click);
    // The click travels from the button through the component to the signal bus and on to the
    // manager; the test never calls the manager itself.
    button.onClick().Invoke();
    Frames(2);
    EXPECT_TRUE(Played(kBeep));

    // Without the signal declared a click is harmless.
    Engine::DiContainer bare{"bare"};
    Engine::SignalBus::Install(bare);
    // Injects the component again, last from a container whose bus does not know PlaySoundSignal.
    // Neither the repeated injection nor the undeclared signal may make the click throw.
    container.Inject(click);
    bare.Inject(click);
    EXPECT_NO_THROW(button.onClick().Invoke());
}

TEST_F(AudioManagerTest, SwitchesApplyAtOnceAndAreStored) {
    manager->PlayMusic("Tune");
    Frames(64);
    settings->SetSoundEnabled(false);
    EXPECT_FLOAT_EQ(silent->masterVolume(), 0.0f) << "Sound off silences everything";
    settings->SetSoundEnabled(true);
    EXPECT_FLOAT_EQ(silent->masterVolume(), 1.0f);

    // Sound is switched by the device's master volume, music by muting its source. The voice
    // therefore runs on, and the piece does not start over when music returns.
    settings->SetMusicEnabled(false);
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(Played(kTune)) << "muted music keeps its place";
    EXPECT_FALSE(sounds->mute());

    settings->SetVibrationEnabled(false);
    // A second settings object shares only prefs with the first, so what it reports must have been
    // stored there.
    PrefsSoundSettings again(prefs);
    EXPECT_TRUE(again.SoundEnabled());
    EXPECT_FALSE(again.MusicEnabled());
    EXPECT_FALSE(again.VibrationEnabled());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs.GetInt(PrefsSoundSettings::MusicKey, -1), 0);
}

TEST_F(AudioManagerTest, ASoundLoopRunsWhileKeptAndFadesOutAfter) {
    Engine::GameObject& tool = Create("Sponge");
    auto& loop = tool.AddComponent<SoundLoop>();
    loop.soundName = "Hum";
    container.Inject(loop);
    for (int i = 0; i < 30; ++i) {
        // Keep has to be repeated while the tool works; the loop ends by itself once the calls
        // stop. Thirty frames are twice the 0.25 s clip, so a voice still present at the end must
        // be looping.
        loop.Keep();
        Frames(1);
    }
    ASSERT_TRUE(Played(kHum));
    EXPECT_TRUE(VoicesOf(kHum)[0]->loop);
    EXPECT_NEAR(VoicesOf(kHum)[0]->volume, 0.6f, 1e-4f) << "faded in to the entry's volume";
    // Five frames are about 0.08 s, inside the hold. The 30 after them, 35 in all or 0.58 s, must
    // cover the rest of the hold and the fade out.
    Frames(5);
    EXPECT_TRUE(loop.IsPlaying()) << "held a moment after the last Keep";
    Frames(30);
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_FALSE(Played(kHum));
}

TEST_F(AudioManagerTest, TheRazorBuzzesWhileItCutsHairAndFallsQuietOnBareSkin) {
    constexpr int kHairLayer = 13;
    Engine::GameObject& object = Create("Razor");
    auto& loop = object.AddComponent<SoundLoop>();
    loop.soundName = "Hum";
    container.Inject(loop);
    // The razor is never handed the loop; sitting on the same object is all that links them here.
    auto& razor = object.AddComponent<Game::Razor>();
    razor.m_interactiveLayer = Engine::LayerMask::Of(kHairLayer);

    Engine::GameObject& skin = Create("Skin");
    // Skin keeps its default layer, outside the razor's mask, so these contacts must not keep the
    // loop alive.
    for (int i = 0; i < 10; ++i) {
        razor.OnEnter(skin);
        Frames(1);
    }
    EXPECT_FALSE(Played(kHum)) << "touching skin is not shaving";

    for (int i = 0; i < 30; ++i) {
        Engine::GameObject& hair = Create("Hair" + std::to_string(i));
        hair.SetLayer(kHairLayer);
        razor.OnEnter(hair);
        Frames(1);
    }
    ASSERT_TRUE(Played(kHum));
    EXPECT_TRUE(loop.IsPlaying()) << "one buzz through the sweep, the razor's rest frame included";
    Frames(40);
    EXPECT_FALSE(loop.IsPlaying()) << "no more hair, no more buzz";
}

}  // namespace
