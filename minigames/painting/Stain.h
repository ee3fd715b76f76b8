#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/scene/Component.h"
#include "services/audio/SoundPlayer.h"

namespace Engine {
class Material;
class MeshRenderer;
class PaintableTexture;
class Texture2D;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

class TextureDrawer;

// A stain being cleaned: Progress is the cleaned fraction of its target pixels, scaled by
// m_targetProgress and clamped to 0..1. Reading it changes nothing; completing the stain is a step of
// its own, CheckCompletion, which the cleaning level takes for each stain it checks. Progress is never
// cached; it goes down again if the mask is filled back in (a completed stain stays completed).
class Stain : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<Stain>& builder);

    void Inject(Engine::DiContainer& container) override;

    virtual float Progress() const = 0;
    // Reads Progress and, the first time a reading reaches 1, completes the stain (OnStainCompleted).
    // Returns the reading.
    float CheckCompletion();
    // Fires the completion event unless it has fired already, then marks the stain completed.
    void OnStainCompleted();
    bool IsCompleted() const { return m_isCompleted; }

    Engine::EditorEvent m_onStainCompleted;
    float m_targetProgress = 1.0f;
    Engine::Ref<Engine::MeshRenderer> m_meshRenderer;
    // Played once when the stain comes clean.
    std::string m_cleanSound = "SfxStainClean";

protected:
    // Steps shared by every kind: the fraction and its clamp. A target of 0 pixels (or no mask yet) reads
    // 0: there is nothing to measure, and finishing a chore nobody could see is worse than leaving a
    // misauthored one open.
    float ProgressFrom(long long cleaned, long long target) const;

    // The renderer's own material, whose "_AlphaMap" the mask's drawer binds; null without a renderer.
    std::shared_ptr<Engine::Material> StainMaterial() const;
    // Transparent pixels of "_AlphaMap": from the mask's maintained count when the texture belongs to a
    // TextureDrawer at or above the renderer, else by scanning it. -1 when there is no such texture.
    long long CleanedPixels() const;
    long long AlphaMapPixels() const;

private:
    // The drawer whose mask "_AlphaMap" is, searched for only when the alpha map is not the mask of
    // the drawer found last (a drawer re-initialised at another size makes a new mask; a material may
    // be given another map). Null when the map is no drawer's.
    const Engine::PaintableTexture* MaskFor(const std::shared_ptr<Engine::Texture2D>& alphaMap) const;

    mutable Engine::Ref<TextureDrawer> m_drawer;
    // The alpha map last found to be no drawer's mask, so that reading it again scans without a search.
    mutable std::weak_ptr<const Engine::Texture2D> m_unownedMap;
    bool m_isCompleted = false;
    Zarvo::Meta::Audio::SoundPlayer m_sounds;
};

}  // namespace Game
