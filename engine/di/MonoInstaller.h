#pragma once

#include "engine/di/Installer.h"
#include "engine/scene/Component.h"

namespace Engine {

// An installer that lives on a scene object, listed by the SceneContext or GameObjectContext that
// runs it (or given to the ProjectContext as a template installer).
class MonoInstaller : public Component, public Installer {
public:
    ~MonoInstaller() override;

protected:
    MonoInstaller() = default;
};

}  // namespace Engine
