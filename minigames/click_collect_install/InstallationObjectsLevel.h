#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/EditorEvent.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Game {

class InstallationObject;

// Won once every listed part is installed; the wired event runs at each installation.
class InstallationObjectsLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<InstallationObjectsLevel>& builder);

    void Initialize(std::shared_ptr<LevelConfig> config) override;
    void DeInitialize() override;

    void CheckProgressLevel();

    Engine::EditorEvent m_OnFixObject;
    std::vector<Engine::Ref<InstallationObject>> m_installationObject;
};

}  // namespace Game
