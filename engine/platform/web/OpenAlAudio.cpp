/*
 * Plays clips on a fixed pool of OpenAL sources, opened together with the device and context by
 * Create. Play claims a free source, attaches the clip's cached 16-bit buffer and marks the voice
 * as taken with a fresh id; later calls find the source again by that id. Nothing signals the end
 * of a sound, so Update asks each taken source for its state and frees the stopped ones, and Play
 * does the same before it looks for room. A voice shares ownership of its clip while the buffer
 * cache only watches it, which keeps a buffer from being deleted under a playing source.
 */
#include "engine/platform/web/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

struct Voice {
    ALuint source = 0;
    AudioVoiceId id;  // invalid while the source is free
    // Shared ownership keeps the clip from expiring while it plays, so BufferFor cannot delete a
    // buffer that this source still uses.
    std::shared_ptr<const AudioClip> clip;
};

// Held by the clip's address in Impl::buffers. The weak pointer tells a living clip from one that
// is gone, which the address alone cannot do.
struct ClipBuffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
};

// 16-bit samples OpenAL takes: mono or stereo as they are; more channels mixed down to stereo (even
// channels left, odd ones right).
std::vector<std::int16_t> ToAlSamples(const AudioClip& clip, ALenum& format) {
    const auto samples = clip.samples();
    const int channels = clip.channels();
    if (channels <= 2) {
        format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        return {samples.begin(), samples.end()};
    }
    format = AL_FORMAT_STEREO16;
    std::vector<std::int16_t> stereo(clip.sampleFrames() * 2);
    for (std::size_t frame = 0; frame < clip.sampleFrames(); ++frame) {
        int sums[2] = {0, 0};
        // Dividing by the channels on each side keeps the mix within 16 bits. A six-channel frame
        // of 10, 20, 30, 40, 50, 60 gives left 90 / 3 = 30 and right 120 / 3 = 40; with three
        // channels the left side averages two and the right takes one as it is.
        for (int c = 0; c < channels; ++c) sums[c % 2] += samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        const int perSide[2] = {(channels + 1) / 2, channels / 2};
        for (int side = 0; side < 2; ++side) stereo[frame * 2 + static_cast<std::size_t>(side)] = static_cast<std::int16_t>(sums[side] / perSide[side]);
    }
    return stereo;
}

}  // namespace

struct OpenAlAudio::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Voice> voices;
    std::map<const AudioClip*, ClipBuffer> buffers;
    float master = 1.0f;
    bool paused = false;

    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source, and both go while the context is current. The null checks let a Create that failed
    // halfway clean up through here as well.
    ~Impl() {
        for (Voice& voice : voices) {
            alSourceStop(voice.source);
            alDeleteSources(1, &voice.source);
        }
        for (auto& [clip, entry] : buffers) alDeleteBuffers(1, &entry.buffer);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    // Linear search over the pool; null for an invalid id or one whose voice has been freed, which
    // the callers treat as nothing to do. The validity check matters: every free voice holds an
    // invalid id and would otherwise match.
    Voice* Find(AudioVoiceId id) {
        if (!id.IsValid()) return nullptr;
        for (Voice& voice : voices) {
            if (voice.id == id) return &voice;
        }
        return nullptr;
    }

    // Returns a voice to the pool. The buffer is detached before the clip is let go, so once the
    // last owner drops the clip BufferFor can delete its buffer.
    void Free(Voice& voice) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        voice.id = {};
        voice.clip.reset();
    }

    // The clip's buffer, uploading it the first time; buffers of clips that are gone are dropped here.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        // Expired entries go before the lookup below: a new clip may be allocated at the address
        // of a dead one and would otherwise be given the old sound.
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
        if (auto found = buffers.find(clip.get()); found != buffers.end()) return found->second.buffer;
        ALenum format = AL_FORMAT_MONO16;
        const std::vector<std::int16_t> samples = ToAlSamples(*clip, format);
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->frequency());
        // 0 is never a real buffer name, so Play reads it as a failed upload. Nothing is cached,
        // and the next Play of the clip tries again.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers[clip.get()] = ClipBuffer{clip, buffer};
        return buffer;
    }
};

std::unique_ptr<OpenAlAudio> OpenAlAudio::Create(std::string& error) { return Create(Options{}, error); }

std::unique_ptr<OpenAlAudio> OpenAlAudio::Create(const Options& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        error = "the browser gives the page no audio context (Web Audio)";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        error = "no OpenAL context on the page's Web Audio device";
        return nullptr;
    }
    // At least one voice, even when the options ask for zero or fewer.
    impl->voices.resize(static_cast<std::size_t>(std::max(1, options.voices)));
    for (Voice& voice : impl->voices) {
        alGenSources(1, &voice.source);
        // The game's sounds are not placed in space: each plays as recorded.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    // OpenAL keeps an error until it is read, so one check covers the whole loop. On failure
    // Impl's destructor releases the sources, context and device.
    if (alGetError() != AL_NO_ERROR) {
        error = "OpenAL could not make " + std::to_string(options.voices) + " voices";
        return nullptr;
    }
    Log::Info("Audio: Web Audio through OpenAL, " + std::to_string(options.voices) + " voices");
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(impl)));
}

OpenAlAudio::OpenAlAudio(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
OpenAlAudio::~OpenAlAudio() = default;

// An invalid id means that nothing plays: no clip, an empty one, no free voice or a failed upload.
// A sound already playing is never cut off to make room.
AudioVoiceId OpenAlAudio::Play(const std::shared_ptr<const AudioClip>& clip, const AudioPlayParams& params) {
    if (!clip || clip->sampleFrames() == 0) {
        Log::Warning("Audio: nothing to play (no clip, or an empty one)");
        return {};
    }
    // Collects sounds that ended since the last Update, so their sources count as free in the
    // search below.
    Update(0.0f);
    auto free = std::find_if(m_impl->voices.begin(), m_impl->voices.end(), [](const Voice& v) { return !v.id.IsValid(); });
    if (free == m_impl->voices.end()) {
        Log::Warning("Audio: no free voice for '" + clip->name() + "' (" + std::to_string(m_impl->voices.size()) + " playing)");
        return {};
    }
    const ALuint buffer = m_impl->BufferFor(clip);
    if (!buffer) {
        Log::Warning("Audio: '" + clip->name() + "' could not be uploaded to OpenAL");
        return {};
    }
    Voice& voice = *free;
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice.source, AL_GAIN, std::clamp(params.volume, 0.0f, 1.0f));
    // OpenAL accepts only a pitch above zero, hence the lower bound.
    alSourcef(voice.source, AL_PITCH, std::clamp(params.pitch, 0.01f, 100.0f));
    alSourcei(voice.source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    voice.clip = clip;
    voice.id = NextVoiceId();
    alSourcePlay(voice.source);
    // Started and then paused, so a sound requested during a pause waits at its beginning and
    // SetPaused(false) sets it going with the others.
    if (m_impl->paused) alSourcePause(voice.source);
    return voice.id;
}

void OpenAlAudio::Stop(AudioVoiceId id) {
    if (Voice* voice = m_impl->Find(id)) m_impl->Free(*voice);
}

void OpenAlAudio::StopAll() {
    for (Voice& voice : m_impl->voices) {
        if (voice.id.IsValid()) m_impl->Free(voice);
    }
}

// Asks the source itself, so a sound that ended since the last Update already answers false
// although it still holds its voice. A paused sound counts as playing.
bool OpenAlAudio::IsPlaying(AudioVoiceId id) const {
    Voice* voice = m_impl->Find(id);
    if (!voice) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
}

void OpenAlAudio::SetVolume(AudioVoiceId id, float volume) {
    if (Voice* voice = m_impl->Find(id)) alSourcef(voice->source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlAudio::SetPitch(AudioVoiceId id, float pitch) {
    if (Voice* voice = m_impl->Find(id)) alSourcef(voice->source, AL_PITCH, std::clamp(pitch, 0.01f, 100.0f));
}

// The listener's gain multiplies each source's own: a voice at 0.5 under a master of 0.5 is heard
// at 0.25, and the voice volumes stay untouched.
void OpenAlAudio::SetMasterVolume(float volume) {
    m_impl->master = std::clamp(volume, 0.0f, 1.0f);
    alListenerf(AL_GAIN, m_impl->master);
}

float OpenAlAudio::masterVolume() const { return m_impl->master; }

// Only taken voices are touched. alSourcePlay on a paused source continues from where it stopped.
void OpenAlAudio::SetPaused(bool paused) {
    if (m_impl->paused == paused) return;
    m_impl->paused = paused;
    for (Voice& voice : m_impl->voices) {
        if (!voice.id.IsValid()) continue;
        if (paused) alSourcePause(voice.source);
        else alSourcePlay(voice.source);
    }
}

bool OpenAlAudio::paused() const { return m_impl->paused; }

void OpenAlAudio::Update(float) {
    for (Voice& voice : m_impl->voices) {
        if (!voice.id.IsValid()) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        // Only a stopped source is freed; a paused one keeps its voice and id through the pause. A
        // looping source does not stop by itself and holds its voice until Stop or StopAll.
        if (state == AL_STOPPED) m_impl->Free(voice);
    }
}

// Counts taken voices, which includes sounds that have ended but have not been collected by Update
// yet.
std::size_t OpenAlAudio::playingCount() const {
    return static_cast<std::size_t>(std::count_if(m_impl->voices.begin(), m_impl->voices.end(),
                                                  [](const Voice& v) { return v.id.IsValid(); }));
}

}  // namespace Engine
