/*
 * Gives concrete waiters their inherited defaults: no reflected fields and an injection step that
 * does nothing.
 */
#include "meta/commands/Waiting.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::Core {

void Waiting::Reflect(Engine::TypeBuilder<Waiting>&) {}

Waiting::~Waiting() = default;

void Waiting::Inject(Engine::DiContainer&) {}

}  // namespace Zarvo::Meta::Core

ENGINE_ASSET(Zarvo::Meta::Core::Waiting)
