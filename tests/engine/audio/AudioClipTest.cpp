/*
 * Builds WAV files in memory, decodes them with AudioClip::FromWav and checks the resulting 16-bit
 * samples, or the error when decoding is refused. The good inputs run the same signal through
 * different sample encodings, so one set of expected values serves them all. The bad inputs start
 * from one valid file and are mostly made by changing or cutting bytes at known offsets. FromWav
 * returns null on failure and explains itself through the error string.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/audio/WavBytes.h"

namespace {

using Engine::AudioClip;
using Tests::MakeWav;
using Tests::WavLayout;

TEST(AudioClipTest, DecodesEverySupportedSampleLayoutToTheSameValues) {
    // Two frames per channel: silence, then +0.5 / -0.5 (and -1 / +1 for a second channel).
    struct Case {
        const char* label;
        WavLayout layout;
    };
    // Each layout lists format, sub-format, channels, frequency and bits. The sub-format matters
    // only where the format is 0xFFFE.
    const std::vector<Case> cases = {
        {"8-bit", {1, 1, 1, 8000, 8}},
        {"16-bit", {1, 1, 1, 8000, 16}},
        {"24-bit", {1, 1, 1, 22050, 24}},
        {"32-bit", {1, 1, 1, 8000, 32}},
        {"float", {3, 1, 1, 44100, 32}},
        {"extensible 16-bit stereo", {0xFFFE, 1, 2, 48000, 16}},
        {"extensible float stereo", {0xFFFE, 3, 2, 8000, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const int channels = c.layout.channels;
        std::vector<double> samples;
        for (int frame = 0; frame < 2; ++frame) {
            for (int ch = 0; ch < channels; ++ch) samples.push_back(frame == 0 ? 0.0 : (ch == 0 ? 0.5 : -1.0));
        }
        // These 998 frames bring the clip to 1000, so its length is 1000 / frequency: 0.125 s at
        // 8000 Hz.
        for (int frame = 0; frame < 998; ++frame) {
            for (int ch = 0; ch < channels; ++ch) samples.push_back(-0.5);
        }
        // Starts non-empty to show that a successful decode clears an old message.
        std::string error = "stale";
        const auto clip = AudioClip::FromWav(MakeWav(c.layout, samples), "beep", error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(clip->name(), "beep");
        EXPECT_EQ(clip->channels(), channels);
        EXPECT_EQ(clip->frequency(), c.layout.frequency);
        EXPECT_EQ(clip->sampleFrames(), 1000u);
        EXPECT_FLOAT_EQ(clip->length(), 1000.0f / static_cast<float>(c.layout.frequency));
        const auto pcm = clip->samples();
        ASSERT_EQ(pcm.size(), 1000u * static_cast<std::size_t>(channels));
        // 8-bit keeps only 8 bits, so allow its rounding step.
        const int slack = c.layout.bits == 8 ? 256 : 2;
        // Full scale is 32768, so 0.5 becomes 16384. Samples are interleaved, so frame n of the
        // first channel sits at n * channels. One 8-bit step is 32768 / 128 = 256, hence the wider
        // tolerance there.
        EXPECT_NEAR(pcm[0], 0, slack);
        EXPECT_NEAR(pcm[static_cast<std::size_t>(channels)], 16384, slack);
        EXPECT_NEAR(pcm[2u * static_cast<std::size_t>(channels)], -16384, slack);
        // Index 3 is frame 1 of the second channel, written as -1. The tolerance accepts both
        // -32768 and -32767.
        if (channels == 2) {
            EXPECT_NEAR(pcm[3], -32767, slack);
        }
    }
}

TEST(AudioClipTest, SkipsUnknownChunksIncludingTheirPadding) {
    // An odd-sized chunk is followed by one pad byte that is not part of its size.
    std::vector<std::uint8_t> list;
    Tests::PutTag(list, "LIST");
    Tests::PutU32(list, 3);
    // The declared size is 3 but four bytes follow. A reader that advanced by 3 would take the pad
    // byte as the start of the next chunk's tag and lose "data".
    list.insert(list.end(), {'a', 'b', 'c', 0});
    std::string error;
    const auto clip = AudioClip::FromWav(MakeWav(WavLayout{}, std::vector<double>(80, 0.25), list), "padded", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->sampleFrames(), 80u);
    // The last sample, 0.25 * 32768 = 8192, shows that decoding stayed aligned to the end.
    EXPECT_NEAR(clip->samples()[79], 8192, 2);
}

TEST(AudioClipTest, BrokenFilesAreRefusedWithTheClipNameAndTheReason) {
    // 100 mono 16-bit samples are 200 data bytes; with 44 bytes of headers the file has 244.
    const std::vector<std::uint8_t> good = MakeWav(WavLayout{}, std::vector<double>(100, 0.1));
    const std::size_t fmtAt = 12;   // "fmt " chunk header
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format body put this chunk at 36.
    const std::size_t dataAt = 36;  // "data" chunk header of a plain 16-byte fmt chunk
    // Edits a fresh copy each time, so damage from one case does not carry into another.
    auto edited = [&](auto edit) {
        std::vector<std::uint8_t> bytes = good;
        edit(bytes);
        return bytes;
    };
    // WAV numbers are little-endian, so the lowest byte goes first.
    auto put32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    // From fmtAt, the format code is at +8, channels at +10, sample rate at +12, block alignment
    // at +20 and bits at +22. Cutting 50 bytes leaves 150 of the 200 declared. Keeping 30 bytes
    // leaves 10 of the 16 format bytes. "half frame" drops one byte and also declares 199, so the
    // size check passes and only the test for whole 2-byte frames can fail. Block alignment 4
    // contradicts mono 16-bit, which needs 2.
    const std::vector<Case> cases = {
        {"empty", {}, "it is empty"},
        {"too short", {'R', 'I', 'F', 'F', 0}, "too short"},
        {"wrong magic", edited([](auto& b) { std::memcpy(b.data(), "OggS", 4); }), "starts with \"OggS\""},
        {"not WAVE", edited([](auto& b) { std::memcpy(b.data() + 8, "AVI ", 4); }), "\"AVI \""},
        {"truncated data", edited([](auto& b) { b.resize(b.size() - 50); }), "declares 200 bytes but only 150 follow"},
        {"truncated header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), "\"fmt \" chunk declares 16"},
        {"no fmt", edited([&](auto& b) { std::memcpy(b.data() + fmtAt, "junk", 4); }), "before the \"fmt \" chunk"},
        {"no data", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(dataAt)),
         "no \"data\" chunk"},
        {"ADPCM", edited([&](auto& b) { b[fmtAt + 8] = 2; }), "sample format 2"},
        {"no channels", edited([&](auto& b) { b[fmtAt + 10] = 0; }), "0 channels"},
        {"12-bit", edited([&](auto& b) { b[fmtAt + 22] = 12; }), "12-bit integer samples"},
        {"no sample rate", edited([&](auto& b) { put32(b, fmtAt + 12, 0); }), "sample rate 0 Hz"},
        {"block align", edited([&](auto& b) { b[fmtAt + 20] = 4; }), "block alignment 4"},
        {"half frame", edited([&](auto& b) { put32(b, dataAt + 4, 199); b.pop_back(); }), "whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        const auto clip = AudioClip::FromWav(c.bytes, "door_slam", error);
        EXPECT_EQ(clip, nullptr);
        // The clip name and the reason are checked separately, so the wording between them may
        // change freely.
        EXPECT_NE(error.find("\"door_slam\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
