#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "minigames/interactables/InteractiveItem.h"
#include "minigames/money/IContainerItem.h"

namespace Engine {
class MeshRenderer;
}

namespace Game {

// A bundle of banknotes on the sorting table. The player holds it, drags it under the lamp (whose
// light shows the hidden mark of a marked bundle) and lets go over a tray. A bundle no tray takes hops
// back to where it was picked up; one a tray has taken stays where the tray puts it.
class UltravioletItem : public InteractiveItem, public IContainerItem {
public:
    static constexpr const char* kUltravioletPos = "_UltravioletPos";

    static void Reflect(Engine::TypeBuilder<UltravioletItem>& builder);

    // The renderer's world box: a bundle has no footprint of several boxes.
    std::optional<std::vector<Engine::Bounds>> Boundses() const override { return std::nullopt; }
    Engine::Bounds Bounds() const override;
    Engine::Transform& Transform() override;
    bool IsOnContainer() const override { return m_isOnContainer; }
    void SetIsOnContainer(bool value) override { m_isOnContainer = value; }

    bool IsLabeledBundle() const { return m_isLabeledBundle; }
    Engine::Vector3 LastPosition() const { return m_lastPosition; }

    // Hops to `position` (world) with the bundle's jump settings.
    void JumpTo(Engine::Vector3 position);
    // Lights the bundle from `position` (world): its material's "_UltravioletPos" becomes (x, y, z, 0),
    // and the shader shows the hidden mark around that point.
    void ShowUltraviolet(Engine::Vector3 position);

    // Raised when the player lets go, before the bundle decides whether to hop back.
    Engine::Event<UltravioletItem*>& EventUnSelected() { return m_eventUnSelected; }

    Engine::Ref<Engine::MeshRenderer> m_meshRenderer;
    float m_jumpDuration = 0.25f;  // seconds
    float m_jumpPower = 0.5f;      // world units
    int m_jumpCounts = 1;
    bool m_isLabeledBundle = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSelect();
    void OnUnselect();

    Engine::Vector3 m_lastPosition{0.0f};
    bool m_isOnContainer = false;
    bool m_handlerSubscribed = false;
    Engine::Event<UltravioletItem*> m_eventUnSelected;
};

}  // namespace Game
