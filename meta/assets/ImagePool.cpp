/*
 * Registers the image pool with the engine as a component.
 */
#include "meta/assets/ImagePool.h"

#include "engine/reflect/TypeBuilder.h"

ENGINE_COMPONENT(Zarvo::Meta::Core::ImagePool)
