#include "minigames/painting/TextureExtensions.h"

#include <limits>

#include "engine/render/PaintableTexture.h"
#include "engine/render/Texture2D.h"

namespace Game {
namespace {

// Counts are ints to match what the stains store; a texture can in principle hold more pixels.
int Narrow(std::int64_t count) {
    return count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(count);
}

std::int64_t ScanTransparent(const Engine::Texture2D& texture) {
    std::int64_t count = 0;
    for (const Engine::Color32& pixel : texture.pixels()) count += TextureExtensions::IsTransparent(pixel.r) ? 1 : 0;
    return count;
}

std::int64_t AllOf(const Engine::Texture2D& texture) {
    return static_cast<std::int64_t>(texture.width()) * texture.height();
}

}  // namespace

std::shared_ptr<Engine::Texture2D> TextureExtensions::ToTexture2D(const Engine::Texture2D& texture) {
    auto copy = std::make_shared<Engine::Texture2D>(texture.width(), texture.height());
    copy->SetPixels(texture.pixels());
    copy->SetFilterMode(texture.filterMode());
    copy->SetWrapMode(texture.wrapMode());
    return copy;
}

// The pixels are already on the CPU, so a plain texture is scanned in place: a copy would add work and
// change nothing about the result.
int TextureExtensions::GetOpaquePixels(const Engine::Texture2D& texture) {
    return Narrow(AllOf(texture) - ScanTransparent(texture));
}

int TextureExtensions::GetTransparentPixels(const Engine::Texture2D& texture) { return Narrow(ScanTransparent(texture)); }

int TextureExtensions::GetAllPixels(const Engine::Texture2D& texture) { return Narrow(AllOf(texture)); }

bool TextureExtensions::CountsTransparentPixels(const Engine::PaintableTexture& mask) {
    return mask.countedChannel() == kRedChannel && mask.threshold() == kTransparentMaxRed &&
           mask.paintedWhen() == Engine::PaintedWhen::AtOrBelow;
}

int TextureExtensions::GetOpaquePixels(const Engine::PaintableTexture& mask) {
    if (!CountsTransparentPixels(mask)) return GetOpaquePixels(*mask.texture());
    return Narrow(mask.pixelCount() - mask.paintedCount());
}

int TextureExtensions::GetTransparentPixels(const Engine::PaintableTexture& mask) {
    if (!CountsTransparentPixels(mask)) return GetTransparentPixels(*mask.texture());
    return Narrow(mask.paintedCount());
}

int TextureExtensions::GetAllPixels(const Engine::PaintableTexture& mask) { return Narrow(mask.pixelCount()); }

}  // namespace Game
