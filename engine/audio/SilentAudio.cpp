/*
 * Simulates playback with a list of voices and no sound. Play appends a voice, Update moves each
 * one along and drops those that have ended, and the setters search the list by id, so an id no
 * longer in it has no effect.
 */
#include "engine/audio/SilentAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {

AudioVoiceId SilentAudio::Play(const std::shared_ptr<const AudioClip>& clip, const AudioPlayParams& params) {
    if (!clip) {
        Log::Warning("Audio: asked to play a missing clip; nothing plays");
        return {};
    }
    if (clip->sampleFrames() == 0) return {};  // nothing to hear, and nothing to wait for
    Voice voice;
    voice.id = NextVoiceId();
    voice.clip = clip;
    voice.volume = std::clamp(params.volume, 0.0f, 1.0f);
    voice.pitch = params.pitch;
    // Zero or negative pitch runs at normal speed, so the voice still moves forward and a
    // non-looping one ends.
    voice.rate = params.pitch > 0.0f ? params.pitch : 1.0f;
    voice.loop = params.loop;
    m_voices.push_back(std::move(voice));
    ++m_started;
    return m_voices.back().id;
}

void SilentAudio::Stop(AudioVoiceId voice) {
    std::erase_if(m_voices, [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudio::StopAll() { m_voices.clear(); }

// The pointer leads into m_voices, so it is good only until a voice is started or removed.
const SilentAudio::Voice* SilentAudio::Find(AudioVoiceId voice) const {
    auto it = std::find_if(m_voices.begin(), m_voices.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == m_voices.end() ? nullptr : &*it;
}

SilentAudio::Voice* SilentAudio::FindMutable(AudioVoiceId voice) { return const_cast<Voice*>(Find(voice)); }

void SilentAudio::SetVolume(AudioVoiceId voice, float volume) {
    if (Voice* v = FindMutable(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudio::SetPitch(AudioVoiceId voice, float pitch) {
    if (Voice* v = FindMutable(voice)) v->pitch = pitch;
}

void SilentAudio::Update(float unscaledDeltaTime) {
    // Written as a negation so that NaN is refused along with zero and negative time.
    if (m_paused || !(unscaledDeltaTime > 0.0f)) return;
    for (Voice& v : m_voices) {
        v.position += static_cast<double>(unscaledDeltaTime) * v.rate;
        const double length = v.clip->length();
        if (v.loop && v.position >= length) {
            // One long step may cover several loops: a 2 s clip reaching 4.5 s adds floor(2.25) =
            // 2 loops and goes on from 0.5 s.
            v.loopsCompleted += static_cast<int>(std::floor(v.position / length));
            v.position = std::fmod(v.position, length);
        }
    }
    std::erase_if(m_voices, [](const Voice& v) { return !v.loop && v.position >= v.clip->length(); });
}

}  // namespace Engine
