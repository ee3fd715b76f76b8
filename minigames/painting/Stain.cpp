/*
 * Turns the transparent part of a material's alpha map into a progress value from 0 to 1 and
 * reports completion once. CheckCompletion asks the subclass for Progress, which can combine
 * CleanedPixels with its own target count through ProgressFrom. Pixel counts go through the
 * drawer's paintable mask when one owns the map, and through the plain texture otherwise.
 */
#include "minigames/painting/Stain.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintableTexture.h"
#include "engine/render/Texture2D.h"
#include "minigames/painting/TextureDrawer.h"
#include "minigames/painting/TextureExtensions.h"

namespace Game {
namespace {

const Engine::PaintableTexture* MaskOf(const TextureDrawer* drawer, const Engine::Texture2D& texture) {
    const Engine::PaintableTexture* mask = drawer ? drawer->alphaTexture() : nullptr;
    // A drawer counts only if its mask is this very texture; another mask would give the count of
    // a different surface.
    return mask && mask->texture().get() == &texture ? mask : nullptr;
}

}  // namespace

void Stain::Reflect(Engine::TypeBuilder<Stain>& builder) {
    builder.Field("m_onStainCompleted", &Stain::m_onStainCompleted)
        .Field("m_targetProgress", &Stain::m_targetProgress)
        .Field("m_meshRenderer", &Stain::m_meshRenderer)
        .Field("m_cleanSound", &Stain::m_cleanSound);
}

void Stain::Inject(Engine::DiContainer& container) { m_sounds = Zarvo::Meta::Audio::SoundPlayer(container); }

float Stain::CheckCompletion() {
    const float progress = Progress();
    if (progress >= 1.0f && !m_isCompleted) OnStainCompleted();
    // This is the fresh reading, not the completed state, so it can be below 1 for a stain that
    // has already completed.
    return progress;
}

void Stain::OnStainCompleted() {
    if (m_isCompleted) return;
    m_sounds.Play(m_cleanSound);
    m_onStainCompleted.Invoke();
    m_isCompleted = true;
}

float Stain::ProgressFrom(long long cleaned, long long target) const {
    // A missing map (-1) or an empty target reads as dirty, even when the goal is 0.
    if (cleaned < 0 || target <= 0) return 0.0f;
    const float fraction = static_cast<float>(cleaned) / static_cast<float>(target);
    // A goal of no cleaning at all is met by any mask. Dividing by it would give NaN on an untouched
    // mask, which the level's "below 1" test lets pass while the stain itself never completes.
    return m_targetProgress > 0.0f ? std::clamp(fraction / m_targetProgress, 0.0f, 1.0f) : 1.0f;
}

std::shared_ptr<Engine::Material> Stain::StainMaterial() const {
    Engine::MeshRenderer* renderer = m_meshRenderer.Get();
    return renderer ? renderer->material() : nullptr;
}

long long Stain::CleanedPixels() const {
    const std::shared_ptr<Engine::Material> material = StainMaterial();
    const std::shared_ptr<Engine::Texture2D> alphaMap = material ? material->GetTexture(TextureDrawer::kAlphaMap) : nullptr;
    // -1 keeps a missing map apart from a map with nothing cleaned yet, which counts 0.
    if (!alphaMap) return -1;
    if (const Engine::PaintableTexture* mask = MaskFor(alphaMap)) return TextureExtensions::GetTransparentPixels(*mask);
    return TextureExtensions::GetTransparentPixels(*alphaMap);
}

const Engine::PaintableTexture* Stain::MaskFor(const std::shared_ptr<Engine::Texture2D>& alphaMap) const {
    // The drawer found earlier is tested again each time, since the material or the drawer may
    // have switched textures.
    if (const Engine::PaintableTexture* mask = MaskOf(m_drawer.Get(), *alphaMap)) return mask;
    // A map already found to have no drawer skips the search through the parents. The weak
    // reference does not keep that texture alive.
    if (m_unownedMap.lock() == alphaMap) return nullptr;
    // Searching from the renderer's object upwards for the drawer whose mask is this very texture.
    m_drawer = nullptr;
    m_unownedMap.reset();
    // The renderer is set here, because the caller got alphaMap through it.
    for (TextureDrawer* drawer : m_meshRenderer->gameObject().GetComponentsInParent<TextureDrawer>(true)) {
        if (const Engine::PaintableTexture* mask = MaskOf(drawer, *alphaMap)) {
            m_drawer = drawer;
            return mask;
        }
    }
    m_unownedMap = alphaMap;
    return nullptr;
}

long long Stain::AlphaMapPixels() const {
    const std::shared_ptr<Engine::Material> material = StainMaterial();
    const std::shared_ptr<Engine::Texture2D> alphaMap = material ? material->GetTexture(TextureDrawer::kAlphaMap) : nullptr;
    return alphaMap ? TextureExtensions::GetAllPixels(*alphaMap) : 0;
}

}  // namespace Game

ENGINE_COMPONENT(Game::Stain)
