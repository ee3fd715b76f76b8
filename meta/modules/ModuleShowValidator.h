#pragma once

#include <concepts>
#include <memory>

#include "engine/reflect/ScriptableAsset.h"
#include "meta/modules/ArgsCast.h"
#include "meta/modules/BaseModule.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Core {

// Decides whether a module may be shown with given arguments. A loading config may carry one; the
// controller's show path does not consult it, so it is for callers that want to ask first.
class ModuleShowValidator : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<ModuleShowValidator>& builder);
    ~ModuleShowValidator() override;

    virtual bool CanShow(const std::shared_ptr<BaseModule::AbstractArgs>& args) = 0;
};

// A validator for arguments of kind T: arguments of another kind throw ArgsCastError.
template <class T>
    requires std::derived_from<T, BaseModule::AbstractArgs>
class ModuleShowValidatorArgs : public ModuleShowValidator {
public:
    bool CanShow(const std::shared_ptr<BaseModule::AbstractArgs>& args) final { return CanShowArgs(ArgsAs<T>(args)); }

protected:
    virtual bool CanShowArgs(const std::shared_ptr<T>& args) = 0;
};

}  // namespace Zarvo::Meta::Core
