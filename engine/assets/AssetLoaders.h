#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetEntry.h"
#include "engine/assets/AssetKind.h"
#include "engine/reflect/ContentError.h"

namespace Engine {

class AssetDatabase;

// What a loader is handed for one entry being read.
struct AssetLoadContext {
    AssetDatabase& database;  // for assets this one pulls in (AssetDatabase::LoadDependency)
    const AssetEntry& entry;
    const std::string& displayPath;  // "content/<path>", for messages
    ContentErrors& errors;           // where a failed load says why

    // What the asset is called at run time (a sound's name, in its warnings): its address, else its file
    // name up to the first dot.
    std::string RuntimeName() const;
};

// Turns one kind's file into the object it is loaded as. The floor that defines the object's type
// registers it, so the database itself names none of them.
struct AssetLoader {
    std::type_index type;  // what `load` gives; a request must ask for it (configs: a class derived from it)
    std::string typeName;  // how messages name what the kind loads as: "AudioClip, or BinaryAsset for its bytes"
    bool alsoAsBytes = false;  // may also be asked for as its file's bytes (BinaryAsset)
    // Null with the reasons in context.errors when the file does not make the object.
    std::function<std::shared_ptr<void>(const AssetLoadContext& context, std::vector<std::uint8_t> bytes)> load;
};

// The kind -> loader table of one database.
class AssetLoaders {
public:
    // Replaces what was registered for `kind`.
    void Register(AssetKind kind, AssetLoader loader);
    const AssetLoader* Find(AssetKind kind) const;
    // Whether some kind loads as exactly `type`.
    bool AnyLoads(std::type_index type) const;

private:
    std::map<AssetKind, AssetLoader> m_loaders;
};

}  // namespace Engine
