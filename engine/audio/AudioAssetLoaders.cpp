/*
 * Registers the loader that turns a sound entry's bytes into an AudioClip. The clip factory picks
 * the format from the bytes themselves, and a failure travels back as null plus an entry in the
 * load's error list.
 */
#include "engine/audio/AudioAssetLoaders.h"

#include <string>

#include "engine/assets/AssetLoaders.h"
#include "engine/audio/AudioClip.h"

namespace Engine {

void RegisterAudioAssetLoaders(AssetLoaders& loaders) {
    loaders.Register(AssetKind::Sound,
                     {typeid(AudioClip), "AudioClip, or BinaryAsset for its bytes", true,
                      [](const AssetLoadContext& context, std::vector<std::uint8_t> bytes) -> std::shared_ptr<void> {
                          std::string error;
                          std::shared_ptr<AudioClip> clip =
                              AudioClip::FromFileBytes(std::move(bytes), context.RuntimeName(), error);
                          if (!clip) {
                              context.errors.Add(context.displayPath, "", error);
                              return nullptr;
                          }
                          // The factory is given a name but no GUID, so the GUID is attached once
                          // the clip exists.
                          clip->SetGuid(context.entry.guid);
                          return clip;
                      }});
}

}  // namespace Engine
