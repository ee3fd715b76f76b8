#pragma once

#include <memory>

namespace Zarvo::Meta::Core {
class LoadingModuleConfig;
}

namespace Game {

class Loading;

// Conversions between the scene-object form of a module's loading settings and its loading config. Each
// writes the source's registered fields out with the engine's field writer and reads back into the
// target exactly those of the same name and value type; every other field of the target keeps its value.
// (Loading's own fields are named "_name", "_scenes", ...; a config's "m_name", "m_scenes", ...: only
// fields a subclass names alike travel.)
class LoadingModuleConfigExt {
public:
    static std::shared_ptr<Zarvo::Meta::Core::LoadingModuleConfig> ToLoadingConfig(const Loading& loading);
    static void ToLoadingConfig(const Loading& loading, Zarvo::Meta::Core::LoadingModuleConfig& moduleConfig);
    static void ToLoading(const Zarvo::Meta::Core::LoadingModuleConfig& moduleConfig, Loading& loading);
};

}  // namespace Game
