#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Brush.h"
#include "engine/render/PaintableTexture.h"
#include "engine/scene/Component.h"

namespace Engine {
class Material;
class Texture2D;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

class BrushData;

// Owns a stain's mask and paints brush stamps into it. The mask is a PaintableTexture that the stain's
// material reads as "_AlphaMap"; it counts its transparent pixels (red at or below 25/255) as it is
// written, which is what the stains measure.
//
// DrawTexture puts the brush down: it makes the stamp (where, how large, at what angle) and holds it;
// the mask's update step (once a frame, after every Update) applies the held stamp. It stays held until
// the next DrawTexture, so a brush held still keeps stamping its last point. Stamping once a frame
// rather than inside DrawTexture keeps every stain reading of the frame's Update on the same mask,
// whichever tool updated first.
class TextureDrawer : public Engine::Component {
public:
    static constexpr const char* kAlphaMap = "_AlphaMap";
    // A brush size of 1 stamps a quarter of the mask's width; sizes run from 0 to 3.
    static constexpr float kMaskWidthPerBrushSize = 0.25f;
    // Size of a mask whose renderer has no main texture to take the size from.
    static constexpr int kDefaultMaskSize = 256;

    static void Reflect(Engine::TypeBuilder<TextureDrawer>& builder);

    void DrawTexture(Engine::Vector2 textureCoord, const std::shared_ptr<BrushData>& brushData);
    // Lifts the brush (no stamp is held), builds the initialisation material from the first mesh renderer at or
    // below this object, and fills the mask from it (or with opaque black when m_initializeFromMaterial
    // is off or there is no main texture). Runs each time the component is enabled.
    void InitializeAlphaTexture();
    // The mask's update step: the held stamp, if there is one.
    void UpdateAlphaTexture();
    // Clears what is left of the stain at once, for a stain's completion event: a stain counted clean
    // enough should not keep showing the streaks the brush missed.
    void WipeClean();

    // Null until the first initialisation.
    Engine::PaintableTexture* alphaTexture() const { return m_alphaTexture.get(); }
    const std::shared_ptr<Engine::Material>& initializationMaterial() const { return m_initializationMaterial; }
    Engine::Color32 initializationColor() const { return m_initializationColor; }

    // Mask size in pixels; 0 takes the size of the renderer's main texture.
    int m_maskWidth = 0;
    int m_maskHeight = 0;
    // Fill the mask from the initialisation material rather than from the initialisation colour alone.
    bool m_initializeFromMaterial = true;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    // A stamp by the update step that changed no pixel. A stamp's result depends only on the pixels under
    // it, its settings and the brush's image, so repeating it over unchanged pixels changes none again: a
    // brush left resting stops costing a stamp a frame once its mark has settled, until the mask, the
    // stamp or the brush's image changes.
    struct SettledStamp {
        std::uint64_t maskVersion = 0;
        // Held, so that a new image cannot take over the address of a freed one.
        std::shared_ptr<const Engine::Texture2D> brushTexture;
        std::uint64_t brushVersion = 0;

        bool operator==(const SettledStamp&) const = default;
    };

    void FillFromMaterial(const Engine::Texture2D& source);
    SettledStamp CurrentStampInputs() const;

    std::unique_ptr<Engine::PaintableTexture> m_alphaTexture;
    std::optional<Engine::BrushStamp> m_heldStamp;
    std::shared_ptr<Engine::Material> m_initializationMaterial;
    Engine::Color32 m_initializationColor{0, 0, 0, 255};
    std::shared_ptr<BrushData> m_brush;
    Engine::Brush m_fallbackShape;
    std::optional<SettledStamp> m_settled;
};

}  // namespace Game
