/*
 * Moves settings between a Loading and a LoadingModuleConfig without naming a single field: the
 * type registry describes both sides and JSON carries the values across. Each conversion looks up
 * both types through Registered and hands them to Overwrite, except the one returning a new
 * config, which first creates the target and then calls its sibling. Failures come out as
 * exceptions: logic_error for an unregistered type, runtime_error when the reader refuses a value.
 */
#include "boot/LoadingModuleConfigExt.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "boot/Loading.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/JsonFieldReader.h"
#include "engine/reflect/JsonFieldWriter.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Resources.h"
#include "meta/modules/LoadingModuleConfig.h"

namespace Game {

using Zarvo::Meta::Core::LoadingModuleConfig;

namespace {

// Throws rather than returning null, so callers can use the result directly. They pass typeid of a
// reference, which for a polymorphic class names the object's dynamic type: a subclass must be
// registered itself, not just its base.
const Engine::TypeInfo& Registered(const std::type_info& type) {
    const Engine::TypeInfo* info = Engine::TypeRegistry::Find(std::type_index(type));
    if (!info) throw std::logic_error(Engine::TypeRegistry::DisplayName(type) + " is not a registered type");
    return *info;
}

// Copies the fields `source` and `target` both have, under one name and with one value type.
void Overwrite(const Engine::TypeInfo& sourceType, const void* source, const Engine::TypeInfo& targetType,
               void* target) {
    const nlohmann::ordered_json written = Engine::JsonFieldWriter::WriteFields(sourceType, source);
    nlohmann::ordered_json shared = nlohmann::ordered_json::object();
    for (const auto& [name, value] : written.items()) {
        const Engine::FieldInfo* from = sourceType.FindField(name);
        const Engine::FieldInfo* to = targetType.FindField(name);
        // The name alone does not decide: a field that is text on one side and a number on the
        // other is dropped here, so it never reaches the reader as an error.
        if (from && to && from->type->kind == to->type->kind && from->type->type == to->type->type) shared[name] = value;
    }
    Engine::ContentErrors errors;
    Engine::FieldReadContext context;
    context.file = targetType.name();
    context.errors = &errors;
    context.assets = Engine::Resources::TryDatabase();
    Engine::JsonFieldReader reader(context);
    if (!reader.ReadFields(shared, targetType, target, "")) {
        throw std::runtime_error("copying " + sourceType.name() + " into " + targetType.name() + ": " + errors.ToString());
    }
}

}  // namespace

std::shared_ptr<LoadingModuleConfig> LoadingModuleConfigExt::ToLoadingConfig(const Loading& loading) {
    auto config = std::make_shared<LoadingModuleConfig>();
    ToLoadingConfig(loading, *config);
    return config;
}

void LoadingModuleConfigExt::ToLoadingConfig(const Loading& loading, LoadingModuleConfig& moduleConfig) {
    const Engine::TypeInfo& from = Registered(typeid(loading));
    const Engine::TypeInfo& to = Registered(typeid(moduleConfig));
    // The const_cast serves only to obtain the pointer; Overwrite takes its source as const void*.
    Overwrite(from, from.Cast(const_cast<Loading&>(loading)), to, to.Cast(moduleConfig));
}

void LoadingModuleConfigExt::ToLoading(const LoadingModuleConfig& moduleConfig, Loading& loading) {
    const Engine::TypeInfo& from = Registered(typeid(moduleConfig));
    const Engine::TypeInfo& to = Registered(typeid(loading));
    Overwrite(from, from.Cast(moduleConfig), to, to.Cast(loading));
}

}  // namespace Game
