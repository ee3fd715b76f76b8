#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/WavBytes.h"

namespace {

using Engine::AudioClip;

std::vector<std::uint8_t> ShippedBytes(const std::string& path) {
    std::ifstream in(std::string(ODDJOBS_CONTENT_DIR) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioClipOggTest, DecodesVorbisToItsExactLength) {
    std::string error;
    // The button click is 0.09 s at 44.1 kHz: 3969 frames, no codec padding.
    auto clip = AudioClip::FromFileBytes(ShippedBytes("sounds/SfxBtn.ogg"), "SfxBtn", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleFrames(), 3969u);
    EXPECT_TRUE(error.empty());
    // The samples are decoded when first asked for, to the length known from the start.
    const auto samples = clip->samples();
    ASSERT_EQ(samples.size(), 3969u);
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](std::int16_t s) { return s > 1000 || s < -1000; }));
    EXPECT_EQ(clip->samples().data(), samples.data());  // decoded once
}

TEST(AudioClipOggTest, FileBytesPickTheDecoderByTheirFirstBytes) {
    std::string error;
    auto wav = AudioClip::FromFileBytes(Tests::SineWav(0.1), "beep", error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->frequency(), 8000);
}

// Damage past the headers only shows when the samples are decoded: the clip keeps the length its
// stream announced, so a playing voice ends when it was expected to.
TEST(AudioClipOggTest, AStreamDamagedPastItsHeadersKeepsItsLength) {
    // The printer's run spans many pages; its headers take the first few kilobytes.
    std::vector<std::uint8_t> bytes = ShippedBytes("sounds/SfxPrinterRun.ogg");
    ASSERT_GT(bytes.size(), 20000u);
    std::string error;
    auto intact = AudioClip::FromOgg(bytes, "printer", error);
    ASSERT_TRUE(intact) << error;
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2),
              bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2 + 600), std::uint8_t{0x5A});
    auto damaged = AudioClip::FromOgg(bytes, "printer", error);
    ASSERT_TRUE(damaged) << error;
    EXPECT_EQ(damaged->sampleFrames(), intact->sampleFrames());
    EXPECT_EQ(damaged->samples().size(), damaged->sampleFrames() * static_cast<std::size_t>(damaged->channels()));
}

TEST(AudioClipOggTest, BrokenStreamsFailWithTheClipsName) {
    std::vector<std::uint8_t> shipped = ShippedBytes("sounds/SfxHammer.ogg");
    ASSERT_GT(shipped.size(), 200u);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> garbage = {'O', 'g', 'g', 'S'};
    garbage.resize(400, 0x5A);
    std::vector<std::uint8_t> headerOnly(shipped.begin(), shipped.begin() + 60);
    const std::vector<Case> cases = {{"garbage after the capture pattern", garbage},
                                     {"a stream cut inside its headers", headerOnly},
                                     {"no capture pattern", {'R', 'I', 'F', 'X'}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(AudioClip::FromOgg(c.bytes, "hammer", error));
        EXPECT_NE(error.find("\"hammer\""), std::string::npos) << error;
        EXPECT_NE(error.find("Ogg Vorbis"), std::string::npos) << error;
    }
}

}  // namespace
