/*
 * Checks the shipped sound content itself by decoding it and measuring the samples. The suite
 * loads the list once: database entries are joined by guid to the asset index, and each file found
 * is decoded into a clip. The tests then share that list read-only, looking at names, levels, loop
 * points and playback through the mixer. A separate walk over the prefab files gathers the sound
 * names they use and looks them up in the same list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/platform/SdlMixerAudio.h"

namespace {

// The sounds the game ships: the audio database's entries and the files they name, as the sound
// generator wrote them. These checks are what "levels matched, no clipping, seamless loops" mean in
// numbers.
struct Shipped {
    std::string name;
    // Relative to the content folder, as the asset index gives it.
    std::string path;
    float volume = 1.0f;
    // Never null in the loaded list, because entries that fail to decode are left out.
    std::shared_ptr<Engine::AudioClip> clip;
};

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    // Binary mode keeps the bytes untranslated. A file that cannot be opened yields an empty
    // vector, not an error, so the failure surfaces when the clip is decoded.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    // A missing or malformed file makes parse throw, so callers never get a half-read document.
    return nlohmann::json::parse(in);
}

// Entries that cannot be resolved or decoded are reported and skipped, so one bad entry does not
// hide the state of the others. The later tests can then use each clip without a null check.
std::vector<Shipped> LoadShipped() {
    const std::string content = ODDJOBS_CONTENT_DIR;
    std::map<std::string, std::string> paths;
    const nlohmann::json index = ReadJson(content + "/assets.json");
    for (const auto& asset : index["assets"]) {
        paths[asset["guid"].get<std::string>()] = asset["path"].get<std::string>();
    }
    std::vector<Shipped> shipped;
    const nlohmann::json database = ReadJson(content + "/configs/AudioDatabase.json");
    for (const auto& entry : database["audioClips"]) {
        Shipped s;
        s.name = entry["audioClipName"].get<std::string>();
        s.volume = entry["volume"].get<float>();
        const std::string guid = entry["audioClip"]["m_AssetGUID"].get<std::string>();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(paths.count(guid)) << s.name << ": its clip " << guid << " is not in content/assets.json";
        if (!paths.count(guid)) continue;
        s.path = paths[guid];
        std::string error;
        s.clip = Engine::AudioClip::FromFileBytes(ReadBytes(content + "/" + s.path), s.name, error);
        EXPECT_TRUE(s.clip) << error;
        if (s.clip) shipped.push_back(std::move(s));
    }
    return shipped;
}

// Full scale, 1.0, is 0 dB and 0.5 is about -6 dB. The floor of 1e-9 turns silence into -180 dB
// instead of minus infinity.
double Db(double linear) { return 20.0 * std::log10(std::max(linear, 1e-9)); }

// RMS over 2048-sample windows within 20 dB of the loudest, as the generator measures loudness.
double LoudRms(std::span<const std::int16_t> samples) {
    std::vector<double> levels;
    const std::size_t window = 2048;
    // Windows overlap by half. With 5000 samples they start at 0, 1024 and 2048, and the tail too
    // short for a full window is left out. A clip shorter than one window is still measured, as a
    // single short window starting at 0.
    for (std::size_t at = 0; at + window <= samples.size() || (at == 0 && !samples.empty()); at += window / 2) {
        const std::size_t end = std::min(samples.size(), at + window);
        double sum = 0.0;
        for (std::size_t i = at; i < end; ++i) sum += (samples[i] / 32768.0) * (samples[i] / 32768.0);
        levels.push_back(std::sqrt(sum / static_cast<double>(end - at)));
        if (end == samples.size()) break;
    }
    const double top = *std::max_element(levels.begin(), levels.end());
    double sum = 0.0;
    int count = 0;
    for (double level : levels) {
        // A tenth of the amplitude is 20 dB down. If the loudest window is 0.2, those below 0.02
        // are dropped, so a long quiet tail does not pull an effect's level down. The loudest
        // window passes its own test, so count is at least 1.
        if (level >= top * 0.1) {
            sum += level * level;
            ++count;
        }
    }
    return std::sqrt(sum / count);
}

class ShippedSoundsTest : public testing::Test {
protected:
    // Decoding every file is slow, so it happens once, before the first test, and not per test.
    static void SetUpTestSuite() { shipped = new std::vector<Shipped>(LoadShipped()); }
    static void TearDownTestSuite() {
        delete shipped;
        shipped = nullptr;
    }
    // Returns the first entry of that name, or null if there is none. The pointer stays good until
    // the suite is torn down.
    const Shipped* Find(const std::string& name) const {
        for (const Shipped& s : *shipped) {
            if (s.name == name) return &s;
        }
        return nullptr;
    }
    static std::vector<Shipped>* shipped;
};
std::vector<Shipped>* ShippedSoundsTest::shipped = nullptr;

TEST_F(ShippedSoundsTest, EveryActionHasItsSoundAndTheStandardEntriesExist) {
    for (const char* name : {"MusicIngame", "SfxBtn", "SfxScrubBrush", "SfxScrubSponge", "SfxScrubMop", "SfxSpray",
                             "SfxStainClean", "SfxHammer", "SfxNailDone", "SfxWrong", "SfxCoins", "SfxWin",
                             "SfxLevelComplete", "SfxFail"}) {
        EXPECT_NE(Find(name), nullptr) << name;
    }
    for (const Shipped& s : *shipped) {
        EXPECT_TRUE(s.path.ends_with(".ogg")) << s.name << " ships compressed";
        EXPECT_GT(s.volume, 0.0f);
        EXPECT_LE(s.volume, 1.0f);
    }
}

TEST_F(ShippedSoundsTest, NothingClipsAndEffectsShareOneLoudness) {
    for (const Shipped& s : *shipped) {
        SCOPED_TRACE(s.name);
        const auto samples = s.clip->samples();
        ASSERT_FALSE(samples.empty());
        int peak = 0;
        std::size_t railed = 0;
        for (std::int16_t v : samples) {
            // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            if (v == 32767 || v == -32768) ++railed;
        }
        EXPECT_EQ(railed, 0u) << "samples at full scale";
        // -0.5 dB is a factor of about 0.944, so the largest sample allowed is near 30900 of
        // 32768.
        EXPECT_LT(Db(peak / 32768.0), -0.5) << "peak above -0.5 dBFS";
        // Measured on the decoded samples alone; the entry's volume is not applied. The 6 dB
        // between the two targets means music has about half the amplitude of an effect.
        const double loudness = Db(LoudRms(samples));
        // The name's prefix picks the target, so an effect named without "Sfx" would be held to
        // the music level.
        if (s.name.starts_with("Sfx")) {
            EXPECT_NEAR(loudness, -18.0, 1.5) << "effects are levelled to -18 dBFS RMS";
        } else {
            EXPECT_NEAR(loudness, -24.0, 1.5) << "music sits under the effects";
        }
    }
}

TEST_F(ShippedSoundsTest, TheMusicLoopsForAMinuteWithoutASeam) {
    const Shipped* music = Find("MusicIngame");
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->clip->length(), 60.0f);
    EXPECT_EQ(music->clip->channels(), 1) << "mono: a phone speaker is one, and it decodes in half the time";
    // A click is a jump between two neighbouring samples far larger than the piece ever makes. Compare
    // the jump from the last frame to the first with the biggest step anywhere inside the piece.
    const auto samples = music->clip->samples();
    // Samples are interleaved, so frame f of channel c lies at f * channels + c, and neighbours in
    // time are channels apart.
    const int channels = music->clip->channels();
    const std::size_t frames = music->clip->sampleFrames();
    for (int c = 0; c < channels; ++c) {
        int largest = 0;
        for (std::size_t f = 1; f < frames; ++f) {
            largest = std::max(largest, std::abs(samples[f * channels + c] - samples[(f - 1) * channels + c]));
        }
        const int seam = std::abs(samples[c] - samples[(frames - 1) * channels + c]);
        // Stricter than the piece's own steps: if the largest inside is 4000, the jump at the loop
        // point may be 2000 at most.
        EXPECT_LE(seam, largest / 2) << "channel " << c << ": the loop point jumps " << seam
                                     << " where the piece itself steps at most " << largest;
    }
}

TEST_F(ShippedSoundsTest, ToolLoopsJoinTheirEnds) {
    for (const char* name : {"SfxScrubBrush", "SfxScrubSponge", "SfxScrubMop", "SfxSpray", "SfxShaveBuzz"}) {
        SCOPED_TRACE(name);
        const Shipped* loop = Find(name);
        ASSERT_NE(loop, nullptr);
        const auto samples = loop->clip->samples();
        int largest = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
        // Here the jump may be as large as the largest step inside the clip, twice what the music
        // is allowed.
        EXPECT_LE(std::abs(samples.front() - samples.back()), largest);
    }
}

// Content plays sounds by name; a name the database lacks plays nothing and says nothing, so every name a
// shipped prefab gives its sound components must be an entry.
void CollectSoundNames(const nlohmann::json& node, const std::string& file, std::vector<std::pair<std::string, std::string>>& out) {
    if (node.is_object()) {
        // A soundName that is not a string is passed over. The walk goes on into the children
        // either way, so names nested deeper are found too.
        if (node.contains("soundName") && node["soundName"].is_string()) out.emplace_back(file, node["soundName"].get<std::string>());
        for (const auto& [key, value] : node.items()) CollectSoundNames(value, file, out);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectSoundNames(value, file, out);
    }
}

TEST_F(ShippedSoundsTest, EverySoundThePrefabsNameIsInTheDatabase) {
    std::vector<std::pair<std::string, std::string>> named;  // (prefab, sound name)
    const std::filesystem::path prefabs = std::filesystem::path(ODDJOBS_CONTENT_DIR) / "prefabs";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefabs)) {
        if (entry.path().extension() != ".json") continue;
        CollectSoundNames(ReadJson(entry.path().string()), entry.path().lexically_relative(prefabs).string(), named);
    }
    // The chores wire their own sounds; without them this check would have nothing to look at.
    EXPECT_GT(named.size(), 20u);
    for (const auto& [prefab, name] : named) EXPECT_NE(Find(name), nullptr) << prefab << ": no sound \"" << name << "\"";
}

TEST_F(ShippedSoundsTest, TheMixerPlaysTheDecodedSounds) {
    Engine::SdlMixerAudio::Options options;
    options.dummyOnly = true;
    std::string error;
    auto mixer = Engine::SdlMixerAudio::Create(options, error);
    ASSERT_TRUE(mixer) << error;
    for (const char* name : {"SfxHammer", "MusicIngame"}) {
        const Shipped* s = Find(name);
        ASSERT_NE(s, nullptr);
        for (float pitch : {1.0f, 1.3f}) {
            const Engine::AudioVoiceId voice = mixer->Play(s->clip, Engine::AudioPlayParams{0.5f, pitch, false});
            // Checked straight after Play, before a short effect has time to end. The voices are
            // left running, so later ones start on top of earlier ones until StopAll.
            EXPECT_TRUE(voice.IsValid()) << name << " at pitch " << pitch;
            EXPECT_TRUE(mixer->IsPlaying(voice));
        }
    }
    mixer->StopAll();
}

}  // namespace
