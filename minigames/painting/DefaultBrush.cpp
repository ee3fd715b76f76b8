/*
 * Casts a ray from the tool and stamps its brush at the texture coordinate that was hit. Clean
 * ends in exactly one of two hooks, OnClean after a stamp or MissClean otherwise, and subclasses
 * build on those. The position of the last stamp is kept between calls to decide whether the work
 * sound should go on.
 */
#include "minigames/painting/DefaultBrush.h"

#include "engine/physics/Collider.h"
#include "engine/runtime/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "minigames/painting/BrushData.h"
#include "minigames/painting/TextureDrawer.h"
#include "services/audio/SoundLoop.h"

namespace Game {

void DefaultBrush::Reflect(Engine::TypeBuilder<DefaultBrush>& builder) {
    builder.Base<InteractableObject>()
        .Field("m_brushData", &DefaultBrush::m_brushData)
        .Field("m_useLocalDirection", &DefaultBrush::m_useLocalDirection)
        .Field("m_rayLength", &DefaultBrush::m_rayLength)
        .Field("m_originOffset", &DefaultBrush::m_originOffset)
        .Field("m_rayDirection", &DefaultBrush::m_rayDirection)
        // Authored as the mask's bits, like m_moveLayers.
        .Property(
            "m_cleaningLayer", [](const DefaultBrush& b) { return static_cast<int>(b.m_cleaningLayer.value); },
            [](DefaultBrush& b, int bits) { b.m_cleaningLayer.value = static_cast<std::uint32_t>(bits); });
}

void DefaultBrush::Clean() {
    // m_rayDirection is used in world space and does not turn with the tool; the local option
    // ignores it and takes the tool's forward axis.
    const Engine::Vector3 direction = m_useLocalDirection ? transform().forward() : m_rayDirection;
    const Engine::Vector3 origin = transform().position() + m_originOffset;
    Engine::RaycastHit hit;
    TextureDrawer* drawer = nullptr;
    // A zero direction gives no ray to cast and counts as a miss.
    if (glm::dot(direction, direction) > 0.0f &&
        Engine::Physics::Raycast(Engine::Ray(origin, direction), m_rayLength, m_cleaningLayer, hit) && hit.collider) {
        drawer = hit.collider->GetComponentInParent<TextureDrawer>();
    }
    if (!drawer) {
        MissClean();
        return;
    }
    drawer->DrawTexture(hit.textureCoord, m_brushData);
    // A tool resting on the surface is still cleaning its spot, but only a moving one scrubs audibly.
    constexpr float kScrubMotion = 0.002f;  // world units between two placements
    const Engine::Vector3 here = transform().position();
    // The first stamp has no earlier position and counts as motion. After that a step of 0.005
    // sounds and one of 0.001 does not; since the position is updated on silent stamps too, small
    // steps do not add up.
    const bool moved = !m_hasCleaned || glm::distance(here, m_lastCleanPosition) > kScrubMotion;
    m_lastCleanPosition = here;
    m_hasCleaned = true;
    if (moved) KeepWorkSound();
    OnClean();
}

void DefaultBrush::KeepWorkSound() {
    if (auto* loop = GetComponent<Zarvo::Meta::Audio::SoundLoop>()) loop->Keep();
}

}  // namespace Game

ENGINE_COMPONENT(Game::DefaultBrush)
