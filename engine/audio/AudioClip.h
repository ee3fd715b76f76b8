#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A sound as 16-bit signed samples, interleaved by channel, at the clip's own rate. Devices convert to
// their output format themselves (and may cache the result). Its format and length never change once
// made, so one clip can play on any number of sources at once; a Vorbis clip keeps its (much smaller)
// stream and decodes it the first time samples() is asked for, which silent devices never do. Main
// thread only.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Decodes a RIFF/WAVE file: integer PCM of 8, 16, 24 or 32 bits or 32-bit float, 1 to 8 channels,
    // in the plain or the extensible layout. On failure returns null and sets `error` to a message that
    // names the clip and what is wrong with its bytes.
    static std::shared_ptr<AudioClip> FromWav(std::vector<std::uint8_t> bytes, std::string name, std::string& error);
    // Decodes an Ogg Vorbis stream (1 to 8 channels), the compressed form the game ships its sounds in.
    // The decoded length is exact: the stream's last granule position trims the codec's padding, so a
    // loop cut at a sample stays cut there. Errors as for FromWav.
    static std::shared_ptr<AudioClip> FromOgg(const std::vector<std::uint8_t>& bytes, std::string name, std::string& error);
    // FromOgg for bytes starting with "OggS", else FromWav: what a "sound" asset file may hold.
    static std::shared_ptr<AudioClip> FromFileBytes(std::vector<std::uint8_t> bytes, std::string name, std::string& error);

    const std::string& name() const;
    // The asset's GUID, stamped by the asset database when it loads a "sound" asset; empty for a clip made
    // from bytes by hand. It is what an AudioSource's "clip" field is written back as.
    const std::string& guid() const;
    void SetGuid(std::string guid);
    // Seconds the clip lasts when played at its own rate.
    float length() const;
    int channels() const;
    int frequency() const;  // sample frames per second
    std::size_t sampleFrames() const;
    // channels() samples per frame, interleaved; sampleFrames() of them. The first call on a Vorbis
    // clip decodes it.
    std::span<const std::int16_t> samples() const;

private:
    struct Impl;
    explicit AudioClip(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace Engine
