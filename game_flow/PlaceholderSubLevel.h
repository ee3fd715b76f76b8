#pragma once

#include <memory>
#include <string>

#include "engine/di/IInjectable.h"
#include "game_flow/LevelInfo.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::GameCore {
class DataModel;
}

namespace Game {

class ILevelResult;

// A stand-in for a chore not built yet: once shown it reports itself won through the hub after
// m_completeAfter seconds, so the flow around it can run. A value of 0 or less waits for someone else
// (the debug tools) to win it.
class PlaceholderSubLevel : public LevelInfo<>, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<PlaceholderSubLevel>& builder);

    void Inject(Engine::DiContainer& container) override;
    void Initialize(std::shared_ptr<LevelConfig> config) override;
    void DeInitialize() override;

    // Seconds from being shown to reporting the win.
    float m_completeAfter = 0.5f;

protected:
    void Update() override;

private:
    std::shared_ptr<ILevelResult> m_levelResult;
    std::shared_ptr<Zarvo::Meta::GameCore::DataModel> m_data;
    float m_timeLeft = 0.0f;
    bool m_running = false;
};

}  // namespace Game
