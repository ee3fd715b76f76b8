/*
 * Turns JSON text into a registered configuration asset and back. Reading settles the concrete
 * type from the expected type and the document's "type" field, creates an instance of it and has
 * JsonFieldReader fill that instance in place. Mistakes in the content go to the error list, while
 * a type the program failed to register raises std::logic_error. The throwing variant takes the
 * same path and moves the collected errors into its exception.
 */
#include "engine/reflect/ConfigAsset.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/JsonText.h"
#include "engine/reflect/JsonFieldReader.h"
#include "engine/reflect/JsonFieldWriter.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

using Json = nlohmann::ordered_json;

std::shared_ptr<ScriptableAsset> ReadConfigAsset(std::string_view text, const std::string& file, IAssetResolver* assets,
                                                 ContentErrors& errors, std::string_view expectedType) {
    Json document;
    try {
        document = JsonText::ParseOrdered(text);
    } catch (const Json::parse_error& e) {
        errors.Add(file, "", std::string("malformed JSON: ") + e.what());
        return nullptr;
    }
    if (!document.is_object()) {
        errors.Add(file, "", "expected an object {\"type\": \"AssetType\", ...}, got " + DescribeJson(document));
        return nullptr;
    }

    // Checked ahead of the document's own "type", because a bad expectedType is a mistake in the
    // calling code that no edit of the file could cure.
    const TypeInfo* expected = nullptr;
    if (!expectedType.empty()) {
        expected = TypeRegistry::Find(expectedType);
        if (!expected || expected->kind() != TypeKind::Asset) {
            throw std::logic_error("ReadConfigAsset: '" + std::string(expectedType) +
                                   "' is not a registered asset type");
        }
    }

    // Starts as the expected type, so a file without "type" goes on with it; the field is required
    // only when no type was expected.
    const TypeInfo* type = expected;
    if (const auto it = document.find("type"); it != document.end()) {
        if (!it->is_string()) {
            errors.Add(file, "/type", "expected an asset type name, got " + DescribeJson(*it));
            return nullptr;
        }
        const std::string name = it->get<std::string>();
        type = TypeRegistry::Find(name);
        if (!type || type->kind() != TypeKind::Asset) {
            errors.Add(file, "/type", "unknown asset type '" + name + "'");
            return nullptr;
        }
        if (expected && !type->IsA(*expected)) {
            errors.Add(file, "/type", "asset type " + name + " is not a " + expected->name());
            return nullptr;
        }
    } else if (!type) {
        errors.Add(file, "", "missing \"type\" (the asset type name)");
        return nullptr;
    }
    // Also reached when the file left out "type" and the expected type is itself abstract.
    if (!type->creatable()) {
        errors.Add(file, "/type", "asset type " + type->name() + " is abstract and cannot be read from a file");
        return nullptr;
    }

    std::shared_ptr<ScriptableAsset> asset = type->CreateAsset();
    FieldReadContext context;
    context.file = file;
    context.errors = &errors;
    context.assets = assets;
    JsonFieldReader reader(std::move(context));
    // "type" is reserved because it was used above; otherwise it would be looked up as a field of
    // the asset. On failure the partly filled asset is dropped.
    if (!reader.ReadFields(document, *type, type->Cast(*asset), "", {"type"})) return nullptr;
    return asset;
}

std::shared_ptr<ScriptableAsset> ReadConfigAssetOrThrow(std::string_view text, const std::string& file,
                                                        IAssetResolver* assets, std::string_view expectedType) {
    ContentErrors errors;
    auto asset = ReadConfigAsset(text, file, assets, errors, expectedType);
    if (!asset) throw ContentException(std::move(errors));
    return asset;
}

std::string WriteConfigAsset(const ScriptableAsset& asset, int indent) {
    const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(asset)));
    if (!type || type->kind() != TypeKind::Asset) {
        throw std::logic_error("WriteConfigAsset: " + TypeRegistry::DisplayName(std::type_index(typeid(asset))) +
                               " is not a registered asset type");
    }
    // The ordered JSON type keeps insertion order, so adding "type" before copying the fields puts
    // it first in the text.
    Json out = Json::object();
    out["type"] = type->name();
    const Json fields = JsonFieldWriter::WriteFields(*type, type->Cast(asset));
    for (auto it = fields.begin(); it != fields.end(); ++it) out[it.key()] = it.value();
    return out.dump(indent);
}

}  // namespace Engine
