#pragma once

#include <memory>

#include "meta/modules/ModuleShowValidator.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::GameCore {

// The game-core module may always be shown.
class Validator : public Core::ModuleShowValidator {
public:
    static void Reflect(Engine::TypeBuilder<Validator>& builder);

    bool CanShow(const std::shared_ptr<Core::BaseModule::AbstractArgs>& args) override;
};

}  // namespace Zarvo::Meta::GameCore
