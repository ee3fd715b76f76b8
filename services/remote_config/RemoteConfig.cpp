/*
 * Connects a configuration asset to its remote values by passing the work on: single values go to
 * RemoteConfigExtensions, and a whole bound set goes to RemoteConfigValues, which applies itself
 * to the asset. Both routes and the text dump depend on the virtual RemoteFields().
 */
#include "services/remote_config/RemoteConfig.h"

#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "services/remote_config/RemoteConfigExtensions.h"
#include "services/remote_config/RemoteConfigValues.h"
#include "services/remote_config/RemoteFieldTable.h"

namespace Game {

void RemoteConfig::Reflect(Engine::TypeBuilder<RemoteConfig>&) {}

const RemoteFieldTable& RemoteConfig::RemoteFields() const {
    // Static because callers get a reference that must outlive the call.
    static const RemoteFieldTable none;
    return none;
}

void RemoteConfig::SetJsonToConfig(std::string_view fieldName, std::string_view value) {
    RemoteConfigExtensions::SetJson(*this, fieldName, value);
}

std::string RemoteConfig::GetConfigJson() const {
    std::string text;
    for (const RemoteFieldTable::Entry& entry : RemoteFields().Entries()) {
        text += entry.tag->Name() + " - " + entry.currentJson(*this) + " \n";
    }
    return text;
}

void RemoteConfig::ApplyRemoteValues(Engine::DiContainer& container) {
    // With nothing bound, the authored values stay.
    if (const std::shared_ptr<RemoteConfigValues> values = container.TryResolve<RemoteConfigValues>()) {
        values->ApplyTo(*this);
    }
}

}  // namespace Game

ENGINE_ASSET(Game::RemoteConfig)
