/*
 * Registers the loaders that turn the bytes of clips and animator controllers into objects. Both
 * copy the bytes into text and leave the rest to the type's own Parse, which gets the display path
 * and error list of the load.
 */
#include "engine/anim/AnimAssetLoaders.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"

namespace Engine {

void RegisterAnimAssetLoaders(AssetLoaders& loaders) {
    loaders.Register(AssetKind::Clip,
                     {typeid(AnimationClip), "AnimationClip", false,
                      [](const AssetLoadContext& context, std::vector<std::uint8_t> bytes) -> std::shared_ptr<void> {
                          const std::string text(bytes.begin(), bytes.end());
                          return AnimationClip::Parse(text, context.displayPath, context.errors);
                      }});
    loaders.Register(
        AssetKind::Animator,
        {typeid(AnimatorController), "AnimatorController", false,
         [](const AssetLoadContext& context, std::vector<std::uint8_t> bytes) -> std::shared_ptr<void> {
             const std::string text(bytes.begin(), bytes.end());
             AssetDatabase& database = context.database;
             std::shared_ptr<AnimatorController> controller = AnimatorController::Parse(
                 text, context.displayPath, context.errors,
                 [&database](std::string_view key, std::string& error) {
                     // Called by the parser with a clip's key. The cast from void is unchecked and
                     // relies on the Clip loader above producing an AnimationClip; a null result
                     // stays null.
                     return std::static_pointer_cast<AnimationClip>(database.LoadDependency(key, AssetKind::Clip, error));
                 });
             // Must come before SetGuid, which needs a controller to act on.
             if (!controller) return nullptr;
             controller->SetGuid(context.entry.guid);
             return controller;
         }});
}

}  // namespace Engine
