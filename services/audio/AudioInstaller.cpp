/*
 * Describes to the container how the audio objects are made and connects them by interface. Most
 * of it is only recorded here and made later, but the signal is declared on a bus resolved on the
 * spot, so SignalBus has to be bound before this installer runs. The audio manager is bound first
 * although it needs the database and the factories bound below it; that works because its creation
 * waits until the container finishes.
 */
#include "services/audio/AudioInstaller.h"

#include <stdexcept>

#include "engine/di/DiContainer.h"
#include "engine/di/DiError.h"
#include "engine/di/SignalBus.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "meta/model/user/User.h"
#include "services/audio/AudioDatabase.h"
#include "services/audio/AudioManager.h"
#include "services/audio/ChangeMusicCommand.h"
#include "services/audio/PlaySoundCommand.h"
#include "services/audio/PlaySoundSignal.h"
#include "services/audio/PrefsSoundSettings.h"
#include "services/audio/WalletSoundSettings.h"

namespace Zarvo::Meta::Audio {

void AudioInstaller::Reflect(Engine::TypeBuilder<AudioInstaller>& builder) {
    builder.Field("audioManagerPrefab", &AudioInstaller::audioManagerPrefab)
        .Field("audioDatabase", &AudioInstaller::audioDatabase);
}

void AudioInstaller::InstallBindings(Engine::DiContainer& container) {
    if (!audioDatabase) {
        throw Engine::DiError("AudioInstaller on '" + gameObject().path() + "': its audioDatabase is not set");
    }
    // The lambda below runs later, so it captures a Ref, which can tell that the object was
    // destroyed, and a copy of the prefab name, not this installer.
    Engine::Ref<Engine::GameObject> parent = &gameObject();
    const std::string prefab = audioManagerPrefab;
    container.Bind<IAudioManager>()
        .FromMethod([parent, prefab](Engine::DiContainer& owner) -> std::shared_ptr<IAudioManager> {
            Engine::GameObject* under = parent.Get();
            if (!under) throw Engine::DiError("AudioInstaller: its object was destroyed before the audio manager was made");
            Engine::GameObject& copy = owner.InstantiatePrefab(prefab, under);
            AudioManager* manager = copy.GetComponentInChildren<AudioManager>(true);
            if (!manager) {
                throw Engine::DiError("AudioInstaller: the audio manager prefab " + prefab + " ('" + copy.name() +
                                      "') has no AudioManager");
            }
            // The scene owns the manager; the container only points at it.
            return std::shared_ptr<IAudioManager>(std::shared_ptr<void>(), manager);
        })
        .AsSingle()
        .NonLazy();
    // The cast shares ownership with the field, so the container's binding also keeps the database
    // and its entries alive.
    container.Bind<IAudioDatabase>().FromInstance(std::static_pointer_cast<IAudioDatabase>(audioDatabase));
    container.Resolve<Engine::SignalBus>()->DeclareSignal<PlaySoundSignal>();
    container.BindFactory<PlaySoundCommand, PlaySoundCommand::Factory>();
    container.BindFactory<ChangeMusicCommand, ChangeMusicCommand::Factory>();
    // The switches the manager and the settings panel share: Sound and Vibration in the player's wallet,
    // Music in the preferences. Without a wallet bound (a test's container) all three are preferences.
    if (container.HasBinding<Core::User>()) {
        // One shared object matters here: a switch changed through it raises Changed on the same
        // event the audio manager subscribed to.
        container.Bind<ISoundSettings>().To<WalletSoundSettings>().AsSingle();
    } else {
        container.Bind<ISoundSettings>().To<PrefsSoundSettings>().AsSingle();
    }
}

}  // namespace Zarvo::Meta::Audio

ENGINE_COMPONENT(Zarvo::Meta::Audio::AudioInstaller)
