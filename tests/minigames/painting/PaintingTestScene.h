#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "minigames/painting/BrushData.h"
#include "minigames/painting/TextureDrawer.h"

namespace Tests {

// A filled texture, optionally with an n x n block of another colour at its bottom-left corner.
inline std::shared_ptr<Engine::Texture2D> SolidTexture(int size, Engine::Color32 fill, int block = 0,
                                                       Engine::Color32 blockColor = {}) {
    auto texture = std::make_shared<Engine::Texture2D>(size, size, fill);
    for (int y = 0; y < block; ++y)
        for (int x = 0; x < block; ++x) texture->SetPixel(x, y, blockColor);
    return texture;
}

// A round brush texture: alpha 255 inside the circle, 0 outside.
inline std::shared_ptr<Engine::Texture2D> RoundBrushTexture(int size) {
    auto texture = std::make_shared<Engine::Texture2D>(size, size, Engine::Color32(255, 255, 255, 0));
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            if (dx * dx + dy * dy <= r * r) texture->SetPixel(x, y, Engine::Color32(255, 255, 255, 255));
        }
    return texture;
}

inline std::shared_ptr<Game::BrushData> RoundBrush(float size) {
    auto brush = std::make_shared<Game::BrushData>();
    brush->brushTexture = RoundBrushTexture(16);
    brush->brushSize = size;
    return brush;
}

// An inactive object with a quad renderer whose material has `mainTexture`; activate it once the
// components under test are added and wired, so their creation hooks see a finished object.
inline Engine::GameObject& StainObject(Engine::Scene& scene, const std::string& name,
                                       std::shared_ptr<Engine::Texture2D> mainTexture) {
    Engine::GameObject& object = scene.CreateGameObject(name);
    object.SetActive(false);
    object.AddComponent<Engine::MeshFilter>();
    auto material = std::make_shared<Engine::Material>();
    material->SetMainTexture(std::move(mainTexture));
    object.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
    return object;
}

}  // namespace Tests
