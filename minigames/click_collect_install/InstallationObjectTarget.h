#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class Collider;
class Material;
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// The ghost of where a part belongs: a trigger and a few see-through renderers, hidden and switched
// off until its part is picked up, tinted while the part is over it.
class InstallationObjectTarget : public Engine::Component {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kColorBack = "_ColorBack";

    static void Reflect(Engine::TypeBuilder<InstallationObjectTarget>& builder);

    // The trigger and the renderers on, or off.
    void ShowTarget();
    void HideTarget();
    // The active colour (the part is over the ghost), or the default one.
    void SetColor();
    void ResetColor();

    bool IsShown() const;
    // The ghost's one material (the first renderer's, shared by the others); null until it has one.
    const std::shared_ptr<Engine::Material>& material() const { return m_material; }

    Engine::Color m_activeColor{0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color m_defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<Engine::Ref<Engine::MeshRenderer>> m_meshRenderers;

protected:
    void Awake() override;
    void Start() override;

private:
    // The ghost's material, once the first renderer has one; false before.
    bool TakeMaterial();
    void SetVisible(bool visible);
    void Paint(const Engine::Color& color);

    Engine::Ref<Engine::Collider> m_targetCollider;
    std::shared_ptr<Engine::Material> m_material;
};

}  // namespace Game
