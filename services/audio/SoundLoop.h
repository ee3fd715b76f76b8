#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Audio {

class IAudioDatabase;

// A looping sound that runs while its owner keeps asking for it: a tool scrubbing over dirt calls Keep()
// each frame it works, and the loop fades in, holds, and fades out `holdTime` after the last Keep (so
// one frame without work does not chop it). It plays on an AudioSource of its own, added to the object
// when it has none, at the database entry's volume. Sound switched off silences it with every other sound (the audio
// system's master mute).
class SoundLoop : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<SoundLoop>& builder);
    SoundLoop();
    ~SoundLoop() override;

    void Inject(Engine::DiContainer& container) override;
    void Keep();
    // Whether the loop is sounding (fading counts).
    bool IsPlaying() const;

    std::string soundName;
    float fadeTime = 0.08f;  // seconds from silence to the entry's volume and back
    float holdTime = 0.15f;  // seconds the loop goes on after the last Keep

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void StartLoop();

    std::shared_ptr<IAudioDatabase> m_database;
    Engine::Ref<Engine::AudioSource> m_source;
    float m_targetVolume = 1.0f;
    float m_sinceKeep = 1e9f;
    bool m_loading = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Zarvo::Meta::Audio
