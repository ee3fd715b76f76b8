#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {

class DiContainer;
class MonoInstaller;
template <class T>
class TypeBuilder;

// The context of one object tree, usually the root of a module template: a sub-container (named
// "object '<path>'") of the container that injects the tree (the one a prefab is instantiated through,
// or the scene's), or of a given one. Run() installs its MonoInstallers in order, injects only this
// object's tree (its other components, then its children; nested object contexts run as their own),
// and finishes the container. Prefabs instantiated through the container land under this object by
// default. Destroying the component disposes the container's disposables.
//
// Authored in prefabs as {"type": "GameObjectContext", "m_installers": [{"ref": "", "component":
// "ModuleInstaller"}, ...]}: references to MonoInstallers of the same file, usually on the same object.
// With none listed, the MonoInstallers on the context's own object run, in component order, so a
// template needs no list unless it wants an order or installers from elsewhere in its tree.
class GameObjectContext : public Component {
public:
    static void Reflect(TypeBuilder<GameObjectContext>& builder);

    ~GameObjectContext() override;

    void AddInstaller(MonoInstaller& installer);
    // As listed; Run falls back to the object's own MonoInstallers when this is empty.
    const std::vector<Ref<MonoInstaller>>& installers() const { return m_installers; }

    // With the container of the SceneContext of this object's scene; throws DiError when there is no
    // SceneContext that has run.
    void Run();
    // Throws DiError when it has run already.
    void Run(DiContainer& parent);
    bool hasRun() const { return m_container != nullptr; }
    // Throws DiError before Run.
    DiContainer& container() const;

    void Teardown();

protected:
    void OnDestroy() override;

private:
    std::vector<Ref<MonoInstaller>> m_installers;
    std::unique_ptr<DiContainer> m_container;
    bool m_tornDown = false;
};

}  // namespace Engine
