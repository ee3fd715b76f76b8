#pragma once

#include "engine/ui/Image.h"
#include "meta/assets/ComponentPool.h"

namespace Zarvo::Meta::Core {

// A pool of UI images (the coins panel's flying coins).
class ImagePool : public ComponentPool<Engine::Image> {};

}  // namespace Zarvo::Meta::Core
