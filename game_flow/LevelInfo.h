#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/di/TypeName.h"
#include "engine/scene/Component.h"
#include "game_flow/LevelConfig.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// A level was handed a data asset of another class than the one it is made for.
class LevelConfigCastError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T = void>
class LevelInfo;

// The base behaviour of every level object: a sub-level created from a template, or the level object
// placed in the game scene that data-asset levels configure. The level loader initialises it once it
// is shown (with the level's data asset, or none) and de-initialises it when it is unloaded.
// `LevelInfo<>` is the base every level is known by; `LevelInfo<Config>` keeps its data asset typed.
template <>
class LevelInfo<void> : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<LevelInfo<>>& builder);
    ~LevelInfo() override;

    const std::shared_ptr<LevelConfig>& BaseLevelConfig() const { return m_baseLevelConfig; }

    virtual void Initialize(std::shared_ptr<LevelConfig> config) { m_baseLevelConfig = std::move(config); }
    virtual void DeInitialize() { m_baseLevelConfig.reset(); }
    // Nothing calls it; levels with per-frame work have their own Update.
    virtual void Tick() {}

private:
    std::shared_ptr<LevelConfig> m_baseLevelConfig;
};

// A level whose data asset is a Config. Initialising it with a data asset of another class is a
// LevelConfigCastError; none stays none.
template <class Config>
class LevelInfo : public LevelInfo<> {
    static_assert(std::derived_from<Config, LevelConfig>, "a level's data asset derives from Game::LevelConfig");

public:
    static void Reflect(Engine::TypeBuilder<LevelInfo<Config>>& builder) { builder.template Base<LevelInfo<>>(); }

    const std::shared_ptr<Config>& TypedLevelConfig() const { return m_levelConfig; }

    void Initialize(std::shared_ptr<LevelConfig> config) override {
        LevelInfo<>::Initialize(config);
        if (config && !std::dynamic_pointer_cast<Config>(config)) {
            throw LevelConfigCastError(Engine::DiTypeName(typeid(*this)) + " cannot be configured by a " +
                                       Engine::DiTypeName(typeid(*config)) + " ('" + config->name() + "'): it needs a " +
                                       Engine::DiTypeName(typeid(Config)));
        }
        m_levelConfig = std::dynamic_pointer_cast<Config>(std::move(config));
    }
    void DeInitialize() override {
        m_levelConfig.reset();
        LevelInfo<>::DeInitialize();
    }

private:
    std::shared_ptr<Config> m_levelConfig;
};

}  // namespace Game
