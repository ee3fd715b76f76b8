/*
 * Registers the outline's colour and distance as reflected properties, each read and written
 * through its accessors.
 */
#include "engine/ui/TextOutline.h"

#include "engine/reflect/TypeBuilder.h"

namespace Engine {

void TextOutline::Reflect(TypeBuilder<TextOutline>& b) {
    b.Property("effectColor", &TextOutline::effectColor, &TextOutline::SetEffectColor)
        .Property("effectDistance", &TextOutline::effectDistance, &TextOutline::SetEffectDistance);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::TextOutline)
