#include "engine/platform/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

bool g_open = false;  // SDL_mixer is one mixer per process; main thread only

// SDL_mixer links every codec it can play (and the synthesiser and sound servers they bring), though
// this device only ever hands it raw samples; loading it when a device is first opened keeps all of
// that out of runs that never open one (headless runs, tools). Only the calls used here are looked up.
#define ODDJOBS_MIX_CALLS(X) \
    X(AllocateChannels) X(CloseAudio) X(FreeChunk) X(HaltChannel) X(MasterVolume) X(OpenAudio) X(Pause) \
    X(PlayChannel) X(Playing) X(QuerySpec) X(QuickLoad_RAW) X(Resume) X(Volume)

struct MixerCalls {
#define ODDJOBS_MIX_FIELD(name) decltype(&::Mix_##name) name = nullptr;
    ODDJOBS_MIX_CALLS(ODDJOBS_MIX_FIELD)
#undef ODDJOBS_MIX_FIELD
};

constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
MixerCalls g_mixer;
bool g_mixerLoaded = false;

const MixerCalls& Mixer() { return g_mixer; }

// Opens the library once per process (it is never closed: SDL keeps hooks into it while audio runs).
// False with `error` set when it cannot be used.
bool LoadMixer(std::string& error) {
    if (g_mixerLoaded) return true;
    void* handle = ::dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = std::string("the sound mixer library ") + kMixerLibrary + " could not be loaded (" +
                (why ? why : "no reason given") + ")";
        return false;
    }
    MixerCalls calls;
    std::string missing;
#define ODDJOBS_MIX_LOOKUP(name)                                                       \
    calls.name = reinterpret_cast<decltype(calls.name)>(::dlsym(handle, "Mix_" #name)); \
    if (!calls.name) missing += std::string(missing.empty() ? "" : ", ") + "Mix_" #name;
    ODDJOBS_MIX_CALLS(ODDJOBS_MIX_LOOKUP)
#undef ODDJOBS_MIX_LOOKUP
    if (!missing.empty()) {
        ::dlclose(handle);
        error = std::string("the sound mixer library ") + kMixerLibrary + " lacks " + missing;
        return false;
    }
    g_mixer = calls;
    g_mixerLoaded = true;
    return true;
}

// Adding a half rounds to the nearest step of the mixer's 0 to 128 scale: 0.7 gives 89.6, then
// 90.1, then 90. Values outside 0 to 1 are clamped first.
int ToMixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME) + 0.5f);
}

bool OpenMixer(const SdlMixerAudio::Options& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio did not start: ") + SDL_GetError();
        return false;
    }
    if (Mixer().OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, options.outputChannels, options.bufferFrames) != 0) {
        error = std::string("the mixer did not open: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// SDL reads the driver choice when the audio subsystem starts, from the hint of the same name as the
// SDL_AUDIODRIVER variable. Overriding the hint (rather than the process environment) keeps the choice
// away from child processes, and restoring it lets a later device try the real driver again.
bool OpenDummyMixer(const SdlMixerAudio::Options& options, std::string& error) {
    const char* previous = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    // Copied because the string SDL returned belongs to the hint, and changing the hint can free
    // it.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = OpenMixer(options, error);
    // Restored whether or not the mixer opened. The reset removes the override priority, which
    // would otherwise block the normal-priority set that follows.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (saved) SDL_SetHint(SDL_HINT_AUDIODRIVER, saved->c_str());
    return opened;
}

}  // namespace

struct SdlMixerAudio::Impl {
    // A clip converted to the output format. SDL_mixer does not own `pcm` (quick-loaded), so it lives
    // as long as the chunk.
    struct Converted {
        // Weak, so the cache does not keep clips alive; expiry marks the chunk as ready to be
        // freed.
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        AudioVoiceId id;
        int channel = -1;
        std::shared_ptr<const AudioClip> clip;  // keeps the clip, hence its chunk, while it plays
    };

    std::string driver;
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    int voiceLimit = 0;
    bool paused = false;
    float masterVolume = 1.0f;
    // Keyed by clip and pitch in hundredths.
    std::map<std::pair<const AudioClip*, int>, Converted> converted;
    std::vector<Voice> voices;

    ~Impl() {
        Mixer().HaltChannel(-1);
        for (auto& [clip, entry] : converted) Mixer().FreeChunk(entry.chunk);
        converted.clear();
        Mixer().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_open = false;
    }

    // The pointer is into the vector, so it holds only until a voice is added or removed.
    Voice* Find(AudioVoiceId id) {
        auto it = std::find_if(voices.begin(), voices.end(), [id](const Voice& v) { return v.id == id; });
        return it == voices.end() ? nullptr : &*it;
    }

    // Null with `error` set when SDL cannot convert the clip's format.
    static int PitchKey(float pitch) {
        const float clamped = std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 4.0f) : 1.0f;
        return static_cast<int>(std::lround(clamped * 100.0f));
    }

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch, std::string& error) {
        const int pitchKey = PitchKey(pitch);
        const auto key = std::make_pair(clip.get(), pitchKey);
        auto it = converted.find(key);
        if (it != converted.end()) {
            if (it->second.clip.lock() == clip) return it->second.chunk;
            Mixer().FreeChunk(it->second.chunk);  // a freed clip's entry, its address now reused
            converted.erase(it);
        }
        SDL_AudioCVT cvt;
        // Played back at the output rate, a clip converted from rate * pitch sounds pitch times higher.
        const int sourceRate = std::max(1, static_cast<int>(std::lround(clip->frequency() * (pitchKey / 100.0))));
        const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), sourceRate,
                                             format, static_cast<Uint8>(channels), frequency);
        if (needed < 0) {
            error = SDL_GetError();
            return nullptr;
        }
        const std::span<const std::int16_t> source = clip->samples();
        const std::size_t bytes = source.size_bytes();
        Converted entry;
        entry.clip = clip;
        entry.pcm.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(entry.pcm.data(), source.data(), bytes);
        std::size_t length = bytes;
        if (needed == 1) {
            cvt.buf = entry.pcm.data();
            cvt.len = static_cast<int>(bytes);
            if (SDL_ConvertAudio(&cvt) != 0) {
                error = SDL_GetError();
                return nullptr;
            }
            length = static_cast<std::size_t>(cvt.len_cvt);
        }
        entry.pcm.resize(length);  // shrinking keeps the buffer where it is
        entry.chunk = Mixer().QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
        if (!entry.chunk) {
            error = SDL_GetError();
            return nullptr;
        }
        Mix_Chunk* chunk = entry.chunk;
        converted.emplace(key, std::move(entry));
        return chunk;
    }

    // Whether the mixer is done with the channel. Only this thread starts channels, so a free channel
    // stays free until we use it; the mixing thread can only free more.
    static bool ChannelFree(int channel) { return Mixer().Playing(channel) == 0; }

    void RetireFinished() {
        std::erase_if(voices, [](const Voice& v) { return ChannelFree(v.channel); });
        for (auto it = converted.begin(); it != converted.end();) {
            if (it->second.clip.expired()) {
                Mixer().FreeChunk(it->second.chunk);
                it = converted.erase(it);
            } else {
                ++it;
            }
        }
    }
};

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Create(std::string& error) { return Create(Options{}, error); }

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Create(const Options& options, std::string& error) {
    if (g_open) {
        error = "an SdlMixerAudio is already open; SDL_mixer drives one device per process";
        return nullptr;
    }
    if (options.voices < 1) {
        error = "SdlMixerAudio needs at least 1 voice (got " + std::to_string(options.voices) + ")";
        return nullptr;
    }
    if (!LoadMixer(error)) return nullptr;
    std::string realError;
    bool opened = !options.dummyOnly && OpenMixer(options, realError);
    bool dummy = false;
    if (!opened) {
        std::string dummyError;
        if (!OpenDummyMixer(options, dummyError)) {
            error = "no audio device could be opened: " +
                    (options.dummyOnly ? dummyError : realError + "; dummy driver: " + dummyError);
            return nullptr;
        }
        dummy = true;
    }
    g_open = true;

    auto impl = std::make_unique<Impl>();
    const char* driver = SDL_GetCurrentAudioDriver();
    impl->driver = driver ? driver : "unknown";
    Mixer().QuerySpec(&impl->frequency, &impl->format, &impl->channels);
    impl->voiceLimit = Mixer().AllocateChannels(options.voices);
    Mixer().MasterVolume(MIX_MAX_VOLUME);  // the mixer's own setting outlives a device closed before this one
    const std::string summary = " (" + std::to_string(impl->frequency) + " Hz, " + std::to_string(impl->channels) +
                             " channels, " + std::to_string(impl->voiceLimit) + " voices)";
    if (!dummy) {
        Log::Info("Audio: playing through the \"" + impl->driver + "\" driver" + summary);
    } else if (options.dummyOnly) {
        Log::Info("Audio: using the silent \"dummy\" driver as asked" + summary);
    } else {
        Log::Warning("Audio: no sound device (" + realError + "); using the silent \"dummy\" driver" + summary);
    }
    error.clear();
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(std::move(impl)));
}

SdlMixerAudio::SdlMixerAudio(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
SdlMixerAudio::~SdlMixerAudio() = default;

std::string_view SdlMixerAudio::driverName() const { return m_impl->driver; }
// Compares the driver's name, so it is also true when the environment selected the dummy driver
// and no fallback took place.
bool SdlMixerAudio::usingDummyDriver() const { return m_impl->driver == "dummy"; }
int SdlMixerAudio::outputFrequency() const { return m_impl->frequency; }
int SdlMixerAudio::outputChannels() const { return m_impl->channels; }

AudioVoiceId SdlMixerAudio::Play(const std::shared_ptr<const AudioClip>& clip, const AudioPlayParams& params) {
    if (!clip) {
        Log::Warning("Audio: asked to play a missing clip; nothing plays");
        return {};
    }
    if (clip->sampleFrames() == 0) return {};
    std::string error;
    Mix_Chunk* chunk = m_impl->ChunkFor(clip, params.pitch, error);
    if (!chunk) {
        Log::Warning("Audio: clip \"" + clip->name() + "\" cannot be converted for the output: " + error);
        return {};
    }
    // Picking the channel ourselves lets its volume be set before the first sample is mixed.
    int channel = -1;
    for (int c = 0; c < m_impl->voiceLimit; ++c) {
        if (Impl::ChannelFree(c)) {
            channel = c;
            break;
        }
    }
    if (channel < 0) {
        Log::Warning("Audio: all " + std::to_string(m_impl->voiceLimit) + " voices are busy; clip \"" +
                     clip->name() + "\" does not play");
        return {};
    }
    // A voice that ended on this channel since the last Update is over now.
    std::erase_if(m_impl->voices, [channel](const Impl::Voice& v) { return v.channel == channel; });
    Mixer().Volume(channel, ToMixVolume(params.volume));
    if (Mixer().PlayChannel(channel, chunk, params.loop ? -1 : 0) < 0) {
        Log::Warning("Audio: clip \"" + clip->name() + "\" did not start: " + SDL_GetError());
        return {};
    }
    if (m_impl->paused) Mixer().Pause(channel);
    const AudioVoiceId id = NextVoiceId();
    m_impl->voices.push_back({id, channel, clip});
    return id;
}

void SdlMixerAudio::Stop(AudioVoiceId voice) {
    auto it = std::find_if(m_impl->voices.begin(), m_impl->voices.end(),
                           [voice](const Impl::Voice& v) { return v.id == voice; });
    if (it == m_impl->voices.end()) return;
    const int channel = it->channel;
    m_impl->voices.erase(it);
    Mixer().HaltChannel(channel);
}

void SdlMixerAudio::StopAll() {
    m_impl->voices.clear();
    Mixer().HaltChannel(-1);
}

// Asks the mixer as well as the list, so a sound that ended since the last Update already reports
// false.
bool SdlMixerAudio::IsPlaying(AudioVoiceId voice) const {
    const Impl::Voice* v = m_impl->Find(voice);
    return v && !Impl::ChannelFree(v->channel);
}

void SdlMixerAudio::SetVolume(AudioVoiceId voice, float volume) {
    if (const Impl::Voice* v = m_impl->Find(voice)) Mixer().Volume(v->channel, ToMixVolume(volume));
}

void SdlMixerAudio::SetPitch(AudioVoiceId, float) {}  // fixed at the voice's start; see the class comment

void SdlMixerAudio::SetPaused(bool paused) {
    if (paused == m_impl->paused) return;
    m_impl->paused = paused;
    if (paused) {
        Mixer().Pause(-1);
    } else {
        Mixer().Resume(-1);
    }
}

bool SdlMixerAudio::paused() const { return m_impl->paused; }

void SdlMixerAudio::SetMasterVolume(float volume) {
    m_impl->masterVolume = std::clamp(volume, 0.0f, 1.0f);
    Mixer().MasterVolume(ToMixVolume(m_impl->masterVolume));
}

float SdlMixerAudio::masterVolume() const { return m_impl->masterVolume; }

// Has to run regularly: apart from Play reusing a channel or an explicit stop, this is where ended
// voices release their clips.
void SdlMixerAudio::Update(float) { m_impl->RetireFinished(); }

// Counts by channel state, so ended voices awaiting Update are left out while paused ones are
// included.
std::size_t SdlMixerAudio::playingCount() const {
    return static_cast<std::size_t>(std::count_if(m_impl->voices.begin(), m_impl->voices.end(),
                                                  [](const Impl::Voice& v) { return !Impl::ChannelFree(v.channel); }));
}

}  // namespace Engine
