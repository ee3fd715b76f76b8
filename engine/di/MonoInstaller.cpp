/*
 * Defines the virtual destructor out of line, giving compilers one place for the vtable.
 */
#include "engine/di/MonoInstaller.h"

namespace Engine {

MonoInstaller::~MonoInstaller() = default;

}  // namespace Engine
