#pragma once

#include <memory>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "minigames/interactables/InteractableObject.h"

namespace Game {

class BrushData;

// A tool that cleans where it is dragged: after each placement it casts one short ray (straight down by
// default) and stamps its brush into the mask of the surface it hits. While it moves over a mask it
// keeps the SoundLoop on its object (if any) sounding: the scrubbing of the brush, sponge or mop.
class DefaultBrush : public InteractableObject {
public:
    static void Reflect(Engine::TypeBuilder<DefaultBrush>& builder);

    bool IsCanMove() const override { return true; }
    void OnInputHandled() override { Clean(); }

    // One cleaning ray from the tool's position plus m_originOffset, m_rayLength long. A hit on a surface
    // with a TextureDrawer at or above its collider stamps there and calls OnClean; anything else (no hit,
    // or a collider on the cleaning layer with no mask to paint) calls MissClean.
    void Clean();
    virtual void OnClean() {}
    virtual void MissClean() {}

    std::shared_ptr<BrushData> m_brushData;
    bool m_useLocalDirection = false;
    float m_rayLength = 1.0f;
    Engine::Vector3 m_originOffset{0.0f};
    Engine::Vector3 m_rayDirection{0.0f, -1.0f, 0.0f};
    Engine::LayerMask m_cleaningLayer;

protected:
    // Keeps the tool's own sound loop going for this frame.
    void KeepWorkSound();

private:
    Engine::Vector3 m_lastCleanPosition{0.0f};
    bool m_hasCleaned = false;
};

}  // namespace Game
