/*
 * Registers Image's properties on top of those of Graphic. The run-time texture is not among them,
 * so reflection sees only the sprite GUID.
 */
#include "engine/ui/Image.h"

#include "engine/reflect/TypeBuilder.h"

namespace Engine {

void Image::Reflect(TypeBuilder<Image>& b) {
    EnumType<ImageType>({{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}});
    b.Base<Graphic>()
        .Property("sprite", &Image::sprite, &Image::SetSprite)
        .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
        .Property("type", &Image::type, &Image::SetType)
        .Property("border", &Image::border, &Image::SetBorder);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::Image)
