/*
 * Switches a ghost's trigger and renderers on and off together and tints them through one shared
 * material. Every colour change goes through Paint, which first asks TakeMaterial for that
 * material; it is fetched on the first success and kept. Awake caches the collider before hiding
 * the ghost, since SetVisible works on the cached reference. The default colour is applied in
 * Awake and again in Start, in case the material was not there the first time.
 */
#include "minigames/click_collect_install/InstallationObjectTarget.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Game {

void InstallationObjectTarget::Reflect(Engine::TypeBuilder<InstallationObjectTarget>& builder) {
    builder.Field("m_activeColor", &InstallationObjectTarget::m_activeColor)
        .Field("m_defaultColor", &InstallationObjectTarget::m_defaultColor)
        .Field("m_meshRenderers", &InstallationObjectTarget::m_meshRenderers)
        .Method("ShowTarget", &InstallationObjectTarget::ShowTarget)
        .Method("HideTarget", &InstallationObjectTarget::HideTarget)
        .Method("SetColor", &InstallationObjectTarget::SetColor)
        .Method("ResetColor", &InstallationObjectTarget::ResetColor);
}

void InstallationObjectTarget::Awake() {
    m_targetCollider = gameObject().GetComponent<Engine::Collider>();
    if (!m_targetCollider.Get()) {
        Engine::Log::Error("InstallationObjectTarget on '" + gameObject().path() +
                           "': the object has no collider, so no part can ever be installed on it");
    }
    if (m_meshRenderers.empty()) {
        Engine::Log::Error("InstallationObjectTarget on '" + gameObject().path() + "': m_meshRenderers lists no renderer");
    }
    HideTarget();
    ResetColor();
}

void InstallationObjectTarget::Start() {
    // Renderers further down the ghost get their materials after this object's creation step; by the
    // first frame every one has its own.
    ResetColor();
}

bool InstallationObjectTarget::TakeMaterial() {
    // Once taken, the material is kept, so a renderer added to the list later is not given it.
    if (m_material) return true;
    // The first renderer's own material is the ghost's; the other renderers are given it too, so one
    // colour change tints the whole ghost.
    Engine::MeshRenderer* first = m_meshRenderers.empty() ? nullptr : m_meshRenderers.front().Get();
    // Failure is not remembered: each Paint tries again. The first entry decides alone, so if it
    // does not resolve, nothing is tinted even when later renderers have materials.
    if (!first || !first->sharedMaterial()) return false;
    m_material = first->material();
    for (std::size_t i = 1; i < m_meshRenderers.size(); ++i) {
        if (Engine::MeshRenderer* renderer = m_meshRenderers[i].Get()) renderer->SetSharedMaterial(m_material);
    }
    return true;
}

// Judged by the trigger alone, so a ghost without a collider reports hidden even while its
// renderers are on.
bool InstallationObjectTarget::IsShown() const {
    const Engine::Collider* collider = m_targetCollider.Get();
    return collider && collider->enabled();
}

void InstallationObjectTarget::ShowTarget() { SetVisible(true); }
void InstallationObjectTarget::HideTarget() { SetVisible(false); }

void InstallationObjectTarget::SetVisible(bool visible) {
    // The trigger follows the renderers so that a part can only overlap a ghost that is on show; a
    // hidden one left active would mark parts dragged across it as in place.
    if (Engine::Collider* collider = m_targetCollider.Get()) collider->SetEnabled(visible);
    for (const Engine::Ref<Engine::MeshRenderer>& entry : m_meshRenderers) {
        if (Engine::MeshRenderer* renderer = entry.Get()) renderer->SetEnabled(visible);
    }
}

void InstallationObjectTarget::SetColor() { Paint(m_activeColor); }
void InstallationObjectTarget::ResetColor() { Paint(m_defaultColor); }

void InstallationObjectTarget::Paint(const Engine::Color& color) {
    // A colour asked for before the material exists is dropped, not stored, so the caller has to
    // ask again, as Start does.
    if (!TakeMaterial()) return;
    // Both properties get the same colour, so the two never show different tints.
    m_material->SetColor(kColor, color);
    m_material->SetColor(kColorBack, color);
}

}  // namespace Game

ENGINE_COMPONENT(Game::InstallationObjectTarget)
