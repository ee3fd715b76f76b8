#include "engine/ui/Image.h"

#include "engine/reflect/TypeBuilder.h"

namespace Engine {

void Image::Reflect(TypeBuilder<Image>& b) {
    b.Base<Graphic>()
        .Property("sprite", &Image::sprite, &Image::SetSprite)
        .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::Image)
