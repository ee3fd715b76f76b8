/*
 * Registers the callbacks that turn a texture or font file's raw bytes into an asset. Each returns
 * a type-erased pointer, so the typeid in its entry must match the type the callback creates.
 */
#include "engine/render/RenderAssetLoaders.h"

#include <optional>
#include <string>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/BinaryAsset.h"
#include "engine/assets/ImageData.h"

namespace Engine {

void RegisterRenderAssetLoaders(AssetLoaders& loaders) {
    loaders.Register(AssetKind::Texture,
                     {typeid(ImageData), "ImageData", false,
                      [](const AssetLoadContext& context, std::vector<std::uint8_t> bytes) -> std::shared_ptr<void> {
                          std::string error;
                          std::optional<ImageData> image = ImageData::Decode(bytes, error);
                          // A failed decode is recorded under the asset's display path and yields
                          // null instead of an image.
                          if (!image) {
                              context.errors.Add(context.displayPath, "", error);
                              return nullptr;
                          }
                          return std::make_shared<ImageData>(std::move(*image));
                      }});
    loaders.Register(AssetKind::Font,
                     {typeid(BinaryAsset), "BinaryAsset", false,
                      [](const AssetLoadContext&, std::vector<std::uint8_t> bytes) -> std::shared_ptr<void> {
                          // The font bytes are moved in whole and unparsed, so this loader has no
                          // error to report.
                          auto binary = std::make_shared<BinaryAsset>();
                          binary->bytes = std::move(bytes);
                          return binary;
                      }});
}

}  // namespace Engine
