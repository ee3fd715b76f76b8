#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/ContentError.h"
#include "engine/reflect/ScriptableAsset.h"

namespace Engine {

class IAssetResolver;

// Reading and writing configuration assets: {"type": "GameCoreConfig", "m_field": value, ...}.
//
// The type is the registered ENGINE_ASSET named by "type". `expectedType`, when given, is what the caller
// needs: the file must name that type or one derived from it, and a file without "type" is read as it.
// Fields not in the file keep their default. Asset references are GUID strings resolved through `assets`
// (null: any asset reference is an error). Null on error, with every error found added to `errors`. The
// returned asset has no GUID or name; the loader stamps them.
std::shared_ptr<ScriptableAsset> ReadConfigAsset(std::string_view text, const std::string& file, IAssetResolver* assets,
                                                 ContentErrors& errors, std::string_view expectedType = {});

// Same, throwing ContentException.
std::shared_ptr<ScriptableAsset> ReadConfigAssetOrThrow(std::string_view text, const std::string& file,
                                                        IAssetResolver* assets, std::string_view expectedType = {});

// The asset as JSON that ReadConfigAsset reads back into an equal object: "type" first, then every field,
// base fields first. Asset references are written as their GUID (null when empty); in-file references and
// editor events have no meaning outside a prefab and are written as null / []. Throws std::logic_error for an
// unregistered type.
std::string WriteConfigAsset(const ScriptableAsset& asset, int indent = 2);

}  // namespace Engine
