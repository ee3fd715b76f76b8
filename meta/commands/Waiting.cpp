#include "meta/commands/Waiting.h"

namespace Zarvo::Meta::Core {

Waiting::~Waiting() = default;

void Waiting::Inject(Engine::DiContainer&) {}

}  // namespace Zarvo::Meta::Core
