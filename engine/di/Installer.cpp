#include "engine/di/Installer.h"

namespace Engine {

Installer::~Installer() = default;

}  // namespace Engine
