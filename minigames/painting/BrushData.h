#pragma once

#include <cstdint>
#include <memory>

#include "engine/reflect/ScriptableAsset.h"
#include "engine/render/Brush.h"

namespace Engine {
class Texture2D;
struct ImageData;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// A stamp: its shape (the texture's alpha is the coverage), its size and its rotation in degrees. The
// mask's update step reads size and rotation as they are (see TextureDrawer for what a size means).
class BrushData : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<BrushData>& builder);

    // The stamp shape built from brushTexture, rebuilt only when the texture changes: building it walks
    // every texel, and a brush stamps every dragged frame. Empty when there is no texture.
    const Engine::Brush& Shape() const;

    // Content names the image by GUID; it becomes a texture as it is read.
    std::shared_ptr<Engine::Texture2D> brushTexture;
    float brushSize = 1.0f;      // 0 to 3
    float brushRotation = 0.0f;  // 0 to 360

private:
    std::shared_ptr<Engine::ImageData> m_brushImage;
    mutable Engine::Brush m_shape;
    mutable std::weak_ptr<const Engine::Texture2D> m_shapeSource;
    mutable std::uint64_t m_shapeVersion = 0;
};

}  // namespace Game
