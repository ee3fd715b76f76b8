#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetEntry.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/BinaryAsset.h"
#include "engine/assets/ImageData.h"
#include "engine/assets/Layers.h"
#include "engine/assets/LoadHandle.h"
#include "engine/assets/TextAsset.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/IAssetResolver.h"
#include "engine/reflect/ScriptableAsset.h"

namespace Engine {

class AssetIndex;
class Clock;

// The content index (content/assets.json) and the assets loaded from it.
//
// Loading. LoadAsync<T> never completes inside the call: the request is served by Step(), which the
// owner runs at the end of every frame, and only for requests made in an earlier frame. Files are read
// on the main thread when it steps (no threads, so the web build works the same). A failed load completes with its error ("<file>: <jsonPath>: <reason>" lines), logs
// it with Log::Error, and leaves nothing resident. Asking for a T that the entry's kind does not load
// as throws AssetTypeError at once.
//
// Kinds. What each kind of entry is loaded as is up to the loader registered for it (loaders()): the
// floors that define the asset types register theirs when the engine is composed. Text and configs are
// read by the database itself. An entry whose kind has no loader fails to load, naming the kind.
//
// Kinds that are decoded (a sound into a playable clip) may also be asked for as their raw bytes
// (BinaryAsset); each form is read when first asked for and both are resident under the asset's one
// GUID and reference count. An animator's state clips are looked up in the index by GUID or address
// and loaded with it (cached as ResolveAsset does).
//
// Residency. Every successful LoadAsync / LoadNow takes one reference on the asset; Release(guid) gives
// one back and the asset leaves the cache when none is left (objects already handed out stay valid;
// the next load reads the file again). Assets that other content pulled in through ResolveAsset are
// cached without a reference and go with UnloadUnusedAssets().
class AssetDatabase final : public IAssetResolver {
public:
    enum class OpenMode {
        Strict,   // any problem in the index: no database
        Lenient,  // problems are reported; entries that passed are usable (for content checking)
    };

    // Reads <contentRoot>/assets.json (and layers.json when present). Every problem found is added to
    // `errors` as "content/assets.json: /assets/3/guid: ..."; in Strict mode any problem gives null.
    static std::unique_ptr<AssetDatabase> Open(const std::string& contentRoot, ContentErrors& errors,
                                               OpenMode mode = OpenMode::Strict);
    ~AssetDatabase() override;
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    const std::string& contentRoot() const;
    // How files are named in messages: "content/<path>", whatever folder the content was opened from,
    // so messages read the same on every machine.
    static std::string DisplayPath(std::string_view relativePath);
    const AssetIndex& index() const;
    std::string FullPath(const AssetEntry& entry) const;

    // Index lookups; null when nothing matches.
    const std::vector<AssetEntry>& entries() const;
    const AssetEntry* FindByGuid(std::string_view guid) const;
    const AssetEntry* FindByAddress(std::string_view address) const;
    // A GUID first, then an address.
    const AssetEntry* Find(std::string_view guidOrAddress) const;
    // Every entry carrying `label`, in index order.
    std::vector<const AssetEntry*> LoadLocations(std::string_view label) const;

    const Layers& layers() const;

    // The kind -> loader table; filled before the first load.
    AssetLoaders& loaders();

    // Frames. The owner calls Step() at the end of every frame. Following a clock, a frame is the clock's
    // frame; otherwise each Step counts as a new frame. The clock must outlive the following: follow null
    // before it goes (the count carries on from it).
    void FollowClock(const Clock* clock);
    void Step();
    // Requests and deferred callbacks still waiting for a step.
    std::size_t pendingCount() const;

    template <class T>
    LoadHandle<T> LoadAsync(std::string_view guidOrAddress) {
        return LoadHandle<T>(BeginLoad(guidOrAddress, InfoOf<T>()));
    }

    // Synchronous: null when the load failed. The first form logs the problems; the second adds them
    // to `errors` and logs nothing.
    template <class T>
    std::shared_ptr<T> LoadNow(std::string_view guidOrAddress) {
        return std::static_pointer_cast<T>(LoadNowErased(guidOrAddress, InfoOf<T>(), nullptr));
    }
    template <class T>
    std::shared_ptr<T> LoadNow(std::string_view guidOrAddress, ContentErrors& errors) {
        return std::static_pointer_cast<T>(LoadNowErased(guidOrAddress, InfoOf<T>(), &errors));
    }

    // Gives back one reference; a warning when the asset holds none.
    void Release(std::string_view guid);
    template <class T>
    void Release(const LoadHandle<T>& handle) {
        if (handle.Succeeded()) Release(handle.guid());
    }
    // Drops every cached asset that holds no reference; returns how many went.
    std::size_t UnloadUnusedAssets();
    // Drops the cached assets that hold no reference and that nothing outside the cache still uses (a
    // level's textures and sounds once its objects are gone); whatever is still in use stays cached,
    // so it is never loaded twice. Returns how many went.
    std::size_t UnloadUnheldAssets();

    bool IsResident(std::string_view guid) const;
    int ReferenceCount(std::string_view guid) const;
    // Asset files read so far (a resident asset is not read again).
    std::size_t fileReads() const;
    // Expires when the database goes, for holders that may outlive it.
    std::weak_ptr<const void> lifetimeToken() const;

    // IAssetResolver: a synchronous, cached load of an indexed asset for content that refers to it.
    std::shared_ptr<void> ResolveAsset(std::string_view guid, std::type_index expected, std::string& error) override;
    // For a loader: the asset of `kind` that the file being read names by GUID or address, loaded now and
    // cached as ResolveAsset does; null with `error` saying why.
    std::shared_ptr<void> LoadDependency(std::string_view guidOrAddress, AssetKind kind, std::string& error);

    // Type-erased description of a requested C++ type; public for the templates above and AssetReference.
    struct TypeInfo {
        std::type_index type;
        bool config;  // a ScriptableAsset class: any config entry may hold one
        // From the resident object (the kind's own type; for configs the ScriptableAsset base) to a pointer
        // to T; null when a config asset is not a T.
        std::shared_ptr<void> (*convert)(const std::shared_ptr<void>& resident);
    };
    template <class T>
    static const TypeInfo& InfoOf() {
        static const TypeInfo info{
            std::type_index(typeid(T)), std::derived_from<T, ScriptableAsset>,
            [](const std::shared_ptr<void>& resident) -> std::shared_ptr<void> {
                if constexpr (std::derived_from<T, ScriptableAsset>) {
                    return std::dynamic_pointer_cast<T>(std::static_pointer_cast<ScriptableAsset>(resident));
                } else {
                    return resident;
                }
            }};
        return info;
    }

    std::shared_ptr<detail::LoadState> BeginLoad(std::string_view guidOrAddress, const TypeInfo& type);

private:
    struct Impl;
    explicit AssetDatabase(std::unique_ptr<Impl> impl);

    // Whether an entry of `kind` can be loaded as the type `type` describes (configs: before the class
    // is known).
    bool Accepts(AssetKind kind, std::type_index type, bool config) const;
    std::shared_ptr<void> LoadNowErased(std::string_view guidOrAddress, const TypeInfo& type, ContentErrors* errors);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace Engine
