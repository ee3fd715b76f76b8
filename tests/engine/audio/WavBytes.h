/*
 * Encodes samples given as doubles into a complete WAV file held in a byte vector. MakeWav encodes
 * the samples with PutSample, gets the format description from FmtChunkBody and then joins the
 * chunks, because the sizes in the headers must be known first. Both use the same WavLayout, which
 * keeps the header and the data in agreement. The small Put helpers append to the vector in
 * little-endian order, so the order of calls is the layout of the file.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace Tests {

// Writes WAV files in memory, for feeding the decoder good and damaged input.
struct WavLayout {
    std::uint16_t format = 1;  // 1 integer PCM, 3 float, 0xFFFE extensible (then `subFormat` applies)
    // Uses the same codes as the plain format, 1 for integer and 3 for float.
    std::uint16_t subFormat = 1;
    int channels = 1;
    int frequency = 8000;
    int bits = 16;
};

// Takes a wider type for the callers' convenience and writes only the low 16 bits: 0x1234 becomes
// 34 12.
inline void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
// The low half goes first, which keeps all four bytes little-endian.
inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
// Copies exactly four characters and no terminator, so shorter names need their padding, as in
// "fmt ".
inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// One sample in -1..1, encoded the way the layout stores it.
inline void PutSample(std::vector<std::uint8_t>& out, const WavLayout& layout, double value) {
    // Floats are always written as 32 bits, so a float layout must also say 32 bits or its header
    // would not match the data.
    const bool isFloat = layout.format == 3 || (layout.format == 0xFFFE && layout.subFormat == 3);
    if (isFloat) {
        const float f = static_cast<float>(value);
        std::uint32_t bits;
        // Copying the bytes reads the float's bit pattern without breaking the aliasing rules, as
        // a pointer cast would.
        std::memcpy(&bits, &f, sizeof bits);
        PutU32(out, bits);
        return;
    }
    const double full = std::ldexp(1.0, layout.bits - 1);  // 2^(bits-1)
    // Signed samples reach one step less upwards than downwards. At 16 bits, 1.0 would become
    // 32768 and wrap, so it is held at 32767, while -1.0 fits as -32768. Values below -1 are not
    // limited and must not be passed in.
    const auto scaled = static_cast<std::int64_t>(std::llround(std::min(value * full, full - 1)));
    if (layout.bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128: 0.5 gives 64 + 128 = 192 and -1
        // gives 0.
        out.push_back(static_cast<std::uint8_t>(scaled + 128));
        return;
    }
    // Lowest byte first. The unsigned cast keeps the two's complement bits of negative values:
    // -0.5 at 24 bits is 0xC00000, written as 00 00 C0.
    for (int byte = 0; byte < layout.bits / 8; ++byte) {
        out.push_back(static_cast<std::uint8_t>((static_cast<std::uint64_t>(scaled) >> (8 * byte)) & 0xFF));
    }
}

inline std::vector<std::uint8_t> FmtChunkBody(const WavLayout& layout) {
    std::vector<std::uint8_t> fmt;
    // Bytes in one frame across all channels: 16-bit stereo gives 2 * 16 / 8 = 4.
    const int blockAlign = layout.channels * layout.bits / 8;
    PutU16(fmt, layout.format);
    PutU16(fmt, static_cast<std::uint32_t>(layout.channels));
    PutU32(fmt, static_cast<std::uint32_t>(layout.frequency));
    // Bytes per second: 48000 Hz at 4 bytes a frame is 192000.
    PutU32(fmt, static_cast<std::uint32_t>(layout.frequency * blockAlign));
    PutU16(fmt, static_cast<std::uint32_t>(blockAlign));
    PutU16(fmt, static_cast<std::uint32_t>(layout.bits));
    // The plain body ends here at 16 bytes. The extension adds a 2-byte size and the 22 bytes it
    // counts, 40 in total.
    if (layout.format == 0xFFFE) {
        PutU16(fmt, 22);  // extension size
        PutU16(fmt, static_cast<std::uint32_t>(layout.bits));
        PutU32(fmt, layout.channels == 1 ? 0x4 : 0x3);  // speaker mask
        // These two bytes open the 16-byte GUID that the 14-byte tail completes.
        PutU16(fmt, layout.subFormat);
        // The rest of the standard sub-format GUID.
        const std::uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), tail, tail + 14);
    }
    return fmt;
}

// `samples` are interleaved by channel. `extraChunk` (already framed) goes between "fmt " and "data".
inline std::vector<std::uint8_t> MakeWav(const WavLayout& layout, const std::vector<double>& samples,
                                         const std::vector<std::uint8_t>& extraChunk = {}) {
    std::vector<std::uint8_t> data;
    for (double s : samples) PutSample(data, layout, s);
    const std::vector<std::uint8_t> fmt = FmtChunkBody(layout);

    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // Counts what follows this field, not the 8 bytes up to its end. With a 16-byte format body
    // and 200 data bytes it is 236, for a file of 244.
    PutU32(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + extraChunk.size() + 8 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, static_cast<std::uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    out.insert(out.end(), extraChunk.begin(), extraChunk.end());
    PutTag(out, "data");
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// `seconds` of a 440 Hz tone at half volume, mono, 16-bit.
inline std::vector<std::uint8_t> SineWav(double seconds, int frequency = 8000) {
    // Rounded because the product may fall just below a whole number; 0.1 s at 8000 Hz is 800
    // frames.
    const auto frames = static_cast<std::size_t>(std::llround(seconds * frequency));
    std::vector<double> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = 0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / frequency);
    }
    return MakeWav(WavLayout{}, samples);
}

}  // namespace Tests
