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
class Texture2D;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// A stain being cleaned: Progress is the cleaned fraction of its target pixels, scaled by
// m_targetProgress and clamped to 0..1. Reading it is what completes the stain: the first reading that
// reaches 1 fires m_onStainCompleted, once. Progress is never cached; it goes down again if the mask is
// filled back in.
class Stain : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<Stain>& builder);

    void Inject(Engine::DiContainer& container) override;

    virtual float Progress() = 0;
    // Fires the completion event unless it has fired already, then marks the stain completed.
    void OnStainCompleted();
    bool IsCompleted() const { return m_isCompleted; }

    Engine::EditorEvent m_onStainCompleted;
    float m_targetProgress = 1.0f;
    Engine::Ref<Engine::MeshRenderer> m_meshRenderer;
    // Played once when the stain comes clean.
    std::string m_cleanSound = "SfxStainClean";

protected:
    // Steps shared by every kind: the fraction, its clamp, and completion. A target of 0 pixels (or no
    // mask yet) reads 0: there is nothing to measure, and finishing a chore nobody could see is worse
    // than leaving a misauthored one open.
    float ProgressFrom(long long cleaned, long long target);

    // The renderer's own material, whose "_AlphaMap" the mask's drawer binds; null without a renderer.
    std::shared_ptr<Engine::Material> StainMaterial() const;
    // Transparent pixels of "_AlphaMap": from the mask's maintained count when the texture belongs to a
    // TextureDrawer at or above the renderer, else by scanning it. -1 when there is no such texture.
    long long CleanedPixels() const;
    long long AlphaMapPixels() const;

private:
    bool m_isCompleted = false;
    Zarvo::Meta::Audio::SoundPlayer m_sounds;
};

}  // namespace Game
