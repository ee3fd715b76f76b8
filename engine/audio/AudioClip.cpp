/*
 * Builds sound clips from WAV or Ogg Vorbis bytes and serves them as interleaved signed 16-bit
 * samples. FromFileBytes looks at the first four bytes and passes the data to one of two
 * factories. WAV is validated and converted at once; Vorbis has its headers checked and its bytes
 * stored until samples() first needs them. Both factories fill the same Impl, so the accessors
 * need not know where a clip came from. A bad file gives null and a reason, while Vorbis damage
 * found later gives a warning and silence.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Log.h"

// libstb carries the decoder itself; only its declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace Engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Both factories apply these two limits. The frequency limit also fits in an int, which is how the
// clip stores it.
constexpr int kMaxChannels = 8;
constexpr std::uint32_t kMaxFrequency = 384000;

// WAV numbers are little-endian; building them from bytes works whatever the host's byte order or
// the pointer's alignment. Bytes 44 AC (hex) give 0xAC44, or 44100. The caller must have checked
// that the bytes exist.
std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t ReadU32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before shifting, so a high top byte cannot run into the
    // sign bit of an int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Compares exactly four bytes, so "fmt " needs its trailing space and p needs four readable bytes.
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

std::string Printable(const std::uint8_t* p) {
    std::string text = "\"";
    for (int i = 0; i < 4; ++i) text += (p[i] >= 32 && p[i] < 127) ? static_cast<char>(p[i]) : '?';
    return text + "\"";
}

// DecodeSample and the frame arithmetic in FromWav rely on these values having passed ReadFormat.
struct Format {
    std::uint16_t code = 0;  // kFormatPcm or kFormatFloat once the extensible layout is unwrapped
    int channels = 0;
    std::uint32_t frequency = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

// Empty when the format is one we decode; otherwise why not.
std::string ReadFormat(const std::uint8_t* p, std::uint32_t size, Format& format) {
    // FromWav has already checked that size bytes are present, so this needs to test only the
    // minimum.
    if (size < 16) return "its \"fmt \" chunk is " + std::to_string(size) + " bytes, shorter than the 16 it needs";
    format.code = ReadU16(p);
    format.channels = ReadU16(p + 2);
    format.frequency = ReadU32(p + 4);
    // Bytes 8 to 11, the average byte rate, are skipped because nothing here uses them.
    format.blockAlign = ReadU16(p + 12);
    format.bitsPerSample = ReadU16(p + 14);
    if (format.code == kFormatExtensible) {
        // The extensible layout adds a 2-byte length, 2 bytes of valid bits, a 4-byte channel mask
        // and a 16-byte GUID to the basic 16. That makes 40 in all, with the GUID at offset 24.
        if (size < 40) return "its extensible \"fmt \" chunk is " + std::to_string(size) + " bytes, shorter than 40";
        format.code = ReadU16(p + 24);  // the sub-format GUID starts with the plain format code
    }
    if (format.code != kFormatPcm && format.code != kFormatFloat) {
        return "its sample format " + std::to_string(format.code) + " is not integer PCM (1) or float (3)";
    }
    if (format.channels < 1 || format.channels > kMaxChannels) {
        return "it has " + std::to_string(format.channels) + " channels (1 to " + std::to_string(kMaxChannels) +
               " are supported)";
    }
    if (format.frequency == 0 || format.frequency > kMaxFrequency) {
        return "its sample rate " + std::to_string(format.frequency) + " Hz is out of range";
    }
    // These widths must match what DecodeSample handles; a new one has to be added in both places.
    const bool intOk = format.code == kFormatPcm && (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                                                     format.bitsPerSample == 24 || format.bitsPerSample == 32);
    const bool floatOk = format.code == kFormatFloat && format.bitsPerSample == 32;
    if (!intOk && !floatOk) {
        return std::string("it has ") + std::to_string(format.bitsPerSample) + "-bit " +
               (format.code == kFormatFloat ? "float" : "integer") + " samples, which are not supported";
    }
    // Stereo 16-bit needs 2 * 16 / 8 = 4. Passing this also proves the alignment is at least 1, so
    // FromWav can take a remainder by it.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
        return "its block alignment " + std::to_string(format.blockAlign) + " does not match " +
               std::to_string(format.channels) + " channels of " + std::to_string(format.bitsPerSample) + " bits";
    }
    return {};
}

std::int16_t DecodeSample(const std::uint8_t* p, const Format& format) {
    switch (format.bitsPerSample) {
        // The midpoint 128 becomes 0, 0 becomes -32768 and 255 becomes 32512.
        case 8: return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
        case 16: return static_cast<std::int16_t>(ReadU16(p));
        case 24: return static_cast<std::int16_t>(ReadU16(p + 1));  // keep the top two bytes
        default: break;
    }
    // Only 32-bit samples get this far, either integer or float.
    const std::uint32_t bits = ReadU32(p);
    // The top half is kept: 0x40000000 becomes 0x4000, or 16384.
    if (format.code == kFormatPcm) return static_cast<std::int16_t>(bits >> 16);
    float value;
    // memcpy reinterprets the bits as a float without breaking the aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    // clamp would let a NaN through to lround, which has no defined result for it. Infinities also
    // become silence here instead of full volume.
    if (!std::isfinite(value)) value = 0.0f;
    // Clamping keeps the result within 16 bits: 1.0 gives 32767, -1.0 gives -32767, and 0.5 gives
    // 16384 after rounding.
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

// A non-empty encoded means the samples are still to be decoded. Once they are, samples holds
// frames * channels values, and the fallbacks in samples() keep to that.
struct AudioClip::Impl {
    std::string name;
    std::string guid;
    int channels = 0;
    int frequency = 0;
    // Counts one per moment in time, not per channel, and is known before a Vorbis clip is
    // decoded.
    std::size_t frames = 0;
    // Decoded samples; for a Vorbis clip filled from `encoded` the first time they are asked for.
    std::vector<std::int16_t> samples;
    std::vector<std::uint8_t> encoded;  // the Vorbis stream until it is decoded
};

AudioClip::AudioClip(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromWav(std::vector<std::uint8_t> bytes, std::string name, std::string& error) {
    // Reads name for its message, so name must not be moved from until the last check has passed.
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        error = "Audio clip \"" + name + "\" is not a usable WAV file: " + why;
        return nullptr;
    };
    const std::size_t total = bytes.size();
    if (total == 0) return fail("it is empty");
    if (total < 12) return fail("it is " + std::to_string(total) + " bytes, too short for a RIFF/WAVE header");
    const std::uint8_t* data = bytes.data();
    // The RIFF size in bytes 4 to 7 is not consulted; truncation shows up in the chunk sizes
    // instead.
    if (!Tag(data, "RIFF") || !Tag(data + 8, "WAVE")) {
        return fail("it starts with " + Printable(data) + " and " + Printable(data + 8) +
                    " instead of \"RIFF\" and \"WAVE\"");
    }

    std::optional<Format> format;
    const std::uint8_t* pcm = nullptr;
    std::uint32_t pcmSize = 0;
    std::size_t at = 12;
    // A chunk header takes 8 bytes. This condition also keeps the subtraction for available from
    // wrapping, and fewer than 8 leftover bytes are ignored.
    while (at + 8 <= total) {
        const std::uint8_t* chunk = data + at;
        const std::uint32_t size = ReadU32(chunk + 4);
        const std::size_t available = total - at - 8;
        if (Tag(chunk, "data")) {
            if (!format) return fail("its \"data\" chunk comes before the \"fmt \" chunk");
            if (size > available) {
                return fail("its \"data\" chunk declares " + std::to_string(size) + " bytes but only " +
                            std::to_string(available) + " follow (the file is truncated)");
            }
            pcm = chunk + 8;
            pcmSize = size;
            // Whatever follows the sample data is not looked at.
            break;
        }
        if (size > available) {
            return fail("its " + Printable(chunk) + " chunk declares " + std::to_string(size) + " bytes but only " +
                        std::to_string(available) + " follow (the file is truncated)");
        }
        // Chunks of other types are stepped over, and a second "fmt " before the data replaces the
        // first.
        if (Tag(chunk, "fmt ")) {
            Format read;
            if (std::string why = ReadFormat(chunk + 8, size, read); !why.empty()) return fail(why);
            format = read;
        }
        // A 5-byte chunk advances by 8 + 5 + 1 = 14. If the last pad byte is missing, at passes
        // the end and the loop stops.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);  // chunks are padded to even sizes
    }
    if (!format) return fail("it has no \"fmt \" chunk");
    if (!pcm) return fail("it has no \"data\" chunk");
    // With 4-byte frames, 10 bytes are refused. Zero bytes pass and make a clip with no frames.
    if (pcmSize % static_cast<std::uint32_t>(format->blockAlign) != 0) {
        return fail("its \"data\" chunk is " + std::to_string(pcmSize) + " bytes, not a whole number of " +
                    std::to_string(format->blockAlign) + "-byte sample frames");
    }

    auto impl = std::make_unique<Impl>();
    impl->name = std::move(name);
    impl->channels = format->channels;
    impl->frequency = static_cast<int>(format->frequency);
    const std::size_t bytesPerSample = static_cast<std::size_t>(format->bitsPerSample / 8);
    // For 16-bit stereo, 8 bytes give 4 samples and then 2 frames.
    const std::size_t count = pcmSize / bytesPerSample;
    impl->samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) impl->samples[i] = DecodeSample(pcm + i * bytesPerSample, *format);
    impl->frames = count / static_cast<std::size_t>(format->channels);
    // The caller may reuse the string, so an old reason is not left in it.
    error.clear();
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(impl)));
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(const std::vector<std::uint8_t>& bytes, std::string name,
                                              std::string& error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        error = "Audio clip \"" + name + "\" is not a usable Ogg Vorbis file: " + why;
        return nullptr;
    };
    if (bytes.size() < 4 || !Tag(bytes.data(), "OggS")) return fail("it does not start with \"OggS\"");
    // The decoder takes its length as an int.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return fail("it is too large");
    // Only the headers are read here (a broken one fails now, with the clip's name) and the length is
    // the stream's last granule position, which is exactly what decoding yields; the samples are decoded
    // when a device first asks for them. Headless runs and silent devices never do, a decoded sound is
    // about twenty times its stream, and decoding every sound of the boot was most of the start-up.
    int openError = 0;
    stb_vorbis* stream = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &openError, nullptr);
    if (!stream) return fail("the Vorbis stream cannot be decoded (corrupt or not Vorbis)");
    const stb_vorbis_info info = stb_vorbis_get_info(stream);
    std::size_t frames = stb_vorbis_stream_length_in_samples(stream);
    if (frames == 0) {
        // No granule position to go by (a stream cut short): count what decodes.
        while (const int decoded = stb_vorbis_get_frame_float(stream, nullptr, nullptr)) {
            frames += static_cast<std::size_t>(decoded);
        }
    }
    // info is a copy, so it outlives the stream. Closing before the checks below means their
    // failure returns leave nothing open.
    stb_vorbis_close(stream);
    const int channels = info.channels;
    const int frequency = static_cast<int>(info.sample_rate);
    if (channels < 1 || channels > kMaxChannels) {
        return fail("it has " + std::to_string(channels) + " channels (1 to " + std::to_string(kMaxChannels) +
                    " are supported)");
    }
    if (frequency <= 0 || static_cast<std::uint32_t>(frequency) > kMaxFrequency) {
        return fail("its sample rate " + std::to_string(frequency) + " Hz is out of range");
    }
    auto impl = std::make_unique<Impl>();
    impl->name = std::move(name);
    impl->channels = channels;
    impl->frequency = frequency;
    impl->frames = frames;
    // The decoder will need the stream later, so the clip keeps its own copy. It has at least the
    // 4 bytes of the tag, so it marks the clip as not yet decoded.
    impl->encoded = bytes;
    error.clear();
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(impl)));
}

std::shared_ptr<AudioClip> AudioClip::FromFileBytes(std::vector<std::uint8_t> bytes, std::string name,
                                                    std::string& error) {
    // Everything without the Ogg tag is treated as WAV, so an unknown format is reported by
    // FromWav with the bytes it starts with.
    if (bytes.size() >= 4 && Tag(bytes.data(), "OggS")) return FromOgg(bytes, std::move(name), error);
    return FromWav(std::move(bytes), std::move(name), error);
}

const std::string& AudioClip::name() const { return m_impl->name; }
const std::string& AudioClip::guid() const { return m_impl->guid; }
void AudioClip::SetGuid(std::string guid) { m_impl->guid = std::move(guid); }
int AudioClip::channels() const { return m_impl->channels; }
int AudioClip::frequency() const { return m_impl->frequency; }
std::size_t AudioClip::sampleFrames() const { return m_impl->frames; }
float AudioClip::length() const {
    // Both factories refuse a zero frequency, so the division is defined. For example, 66150
    // frames at 44100 Hz last 1.5 seconds.
    return static_cast<float>(static_cast<double>(sampleFrames()) / static_cast<double>(m_impl->frequency));
}
// The first call on a Vorbis clip decodes it and changes the clip despite the const; later calls
// return the stored samples. The span points into the clip, so it must not outlive it.
std::span<const std::int16_t> AudioClip::samples() const {
    Impl& impl = *m_impl;
    if (!impl.encoded.empty()) {
        int channels = 0;
        int frequency = 0;
        short* decoded = nullptr;
        const int frames = stb_vorbis_decode_memory(impl.encoded.data(), static_cast<int>(impl.encoded.size()),
                                                    &channels, &frequency, &decoded);
        // The decoder allocates the buffer with malloc, so it is released with free, whichever
        // branch runs.
        std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
        // The length came from the stream's last granule position; a stream damaged past its headers decodes short.
        if (frames >= 0 && decoded && channels == impl.channels) {
            // The length announced by sampleFrames() wins over what was decoded. In stereo, 1000
            // frames out of 1200 copy 2000 values, and the resize below pads them to 2400; extra
            // frames are cut.
            const std::size_t count = std::min(static_cast<std::size_t>(frames), impl.frames) *
                                      static_cast<std::size_t>(channels);
            impl.samples.assign(decoded, decoded + count);
            impl.samples.resize(impl.frames * static_cast<std::size_t>(channels), 0);
            if (static_cast<std::size_t>(frames) < impl.frames) {
                Log::Warning("Audio clip \"" + impl.name + "\": its Vorbis stream breaks off after " +
                             std::to_string(frames) + " of " + std::to_string(impl.frames) +
                             " frames; the rest plays as silence");
            }
        } else {
            Log::Warning("Audio clip \"" + impl.name + "\": its Vorbis stream cannot be decoded; it plays as silence");
            // The silence has the full announced length, so the sample count still agrees with
            // sampleFrames().
            impl.samples.assign(impl.frames * static_cast<std::size_t>(impl.channels), 0);
        }
        // Clearing marks the clip as decoded, after a failure too, so neither the work nor the
        // warning is repeated.
        impl.encoded.clear();
        impl.encoded.shrink_to_fit();
    }
    return impl.samples;
}

}  // namespace Engine
