#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/assets/AssetIndex.h"
#include "engine/assets/AssetTypeError.h"
#include "engine/assets/ContentFiles.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/reflect/ConfigAsset.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;

const std::string kIndexFile(AssetIndex::kFileName);
const std::string kLayersFile = "layers.json";
// Deepest chain of assets loaded while loading another (a config naming a config naming ...).
constexpr std::size_t kMaxAssetNesting = 64;

std::string Quote(std::string_view text) { return ContentFiles::Quote(text); }

std::string ShortTypeName(std::type_index type) { return TypeRegistry::DisplayName(type); }

// "a sound", "an animator".
std::string KindWithArticle(AssetKind kind) {
    const std::string name(ToString(kind));
    return (std::string("aeiou").find(name.front()) != std::string::npos ? "an " : "a ") + name;
}

// Which of an entry's objects a request wants: what its kind loads as, or the file's bytes (for kinds
// whose loader allows both).
enum class Form { Decoded, Bytes };

// The built-in kinds: text, and configs (read through the reflected types).
void RegisterOwnLoaders(AssetLoaders& loaders) {
    loaders.Register(AssetKind::Text,
                     {typeid(TextAsset), "TextAsset", false,
                      [](const AssetLoadContext&, std::vector<std::uint8_t> bytes) -> std::shared_ptr<void> {
                          auto text = std::make_shared<TextAsset>();
                          text->text.assign(bytes.begin(), bytes.end());
                          return text;
                      }});
    loaders.Register(AssetKind::Config,
                     {typeid(ScriptableAsset), "ScriptableAsset", false,
                      [](const AssetLoadContext& context, std::vector<std::uint8_t> bytes) -> std::shared_ptr<void> {
                          const std::string text(bytes.begin(), bytes.end());
                          std::shared_ptr<ScriptableAsset> config =
                              ReadConfigAsset(text, context.displayPath, &context.database, context.errors);
                          if (!config) return nullptr;
                          const AssetEntry& entry = context.entry;
                          config->SetGuid(entry.guid);
                          // Named after its address, or its file name when it has none.
                          config->SetName(entry.address.empty() ? fs::path(entry.path).stem().stem().string()
                                                                : entry.address);
                          return std::static_pointer_cast<void>(config);
                      }});
}

}  // namespace

struct AssetDatabase::Impl {
    std::string root;
    std::unique_ptr<AssetIndex> index;
    Layers layers;
    AssetLoaders loaders;

    struct Resident {
        std::shared_ptr<void> object;  // what the kind loads as; configs as their ScriptableAsset base
        std::shared_ptr<void> bytes;   // a decoded kind's BinaryAsset, once asked for
        int references = 0;
    };
    std::map<std::string, Resident, std::less<>> resident;
    std::vector<std::string> loading;  // GUIDs being read right now, innermost last

    struct Request {
        std::shared_ptr<detail::LoadState> state;
        const TypeInfo* type;
        std::uint64_t frame;
    };
    std::vector<Request> pending;
    std::shared_ptr<detail::LoadQueue> queue;

    const Clock* clock = nullptr;
    std::uint64_t manualFrame = 0;
    std::size_t fileReads = 0;

    std::uint64_t CurrentFrame() const { return clock ? clock->frameCount() : manualFrame; }

    const AssetEntry* FindGuid(std::string_view guid) const { return index->FindByGuid(guid); }
    const AssetEntry* Find(std::string_view key) const { return index->Find(key); }

    std::string LoadedTypeName(AssetKind kind) const {
        const AssetLoader* loader = loaders.Find(kind);
        return loader ? loader->typeName : "nothing: no loader is registered for the kind";
    }

    std::string TypeMismatch(const AssetEntry& entry, std::type_index asked) const {
        std::string who = entry.address.empty() ? entry.guid : Quote(entry.address) + " (" + entry.guid + ")";
        return "asset " + who + " is " + KindWithArticle(entry.kind) + " asset (loaded as " +
               LoadedTypeName(entry.kind) + "); it cannot be loaded as " + ShortTypeName(asked);
    }

    Form FormFor(AssetKind kind, std::type_index type) const {
        const AssetLoader* loader = loaders.Find(kind);
        return loader && loader->alsoAsBytes && loader->type != type && type == std::type_index(typeid(BinaryAsset))
                   ? Form::Bytes
                   : Form::Decoded;
    }

    // The entry's object in the form asked for, from the cache or read now. Null with `errors` filled on
    // failure.
    std::shared_ptr<void> LoadResident(AssetDatabase& self, const AssetEntry& entry, ContentErrors& errors,
                                       Form form = Form::Decoded);
    // Serves one request: the asset as the asked type, or null with the reasons in `errors`.
    std::shared_ptr<void> Fetch(AssetDatabase& self, std::string_view key, const TypeInfo& type, ContentErrors& errors,
                                bool throwOnMismatch, std::string& guidOut);
};

std::shared_ptr<void> AssetDatabase::Impl::LoadResident(AssetDatabase& self, const AssetEntry& entry,
                                                        ContentErrors& errors, Form form) {
    if (auto it = resident.find(entry.guid); it != resident.end()) {
        const std::shared_ptr<void>& held = form == Form::Bytes ? it->second.bytes : it->second.object;
        if (held) return held;
    }
    const std::string display = DisplayPath(entry.path);
    const std::size_t errorsBefore = errors.size();
    if (std::find(loading.begin(), loading.end(), entry.guid) != loading.end()) {
        std::string chain;
        for (const std::string& g : loading) chain += (FindGuid(g) ? FindGuid(g)->path : g) + " -> ";
        errors.Add(display, "", "circular asset reference: " + chain + entry.path);
        return nullptr;
    }
    // An asset read while another is being read (a config naming a config) recurses here; a chain
    // thousands long would exhaust the stack, so it ends with an error naming where it went too deep.
    if (loading.size() >= kMaxAssetNesting) {
        errors.Add(display, "",
                   "asset references nest deeper than " + std::to_string(kMaxAssetNesting) + " levels (reached from " +
                       (FindGuid(loading.front()) ? FindGuid(loading.front())->path : loading.front()) + ")");
        return nullptr;
    }
    const AssetLoader* loader = form == Form::Decoded ? loaders.Find(entry.kind) : nullptr;
    if (form == Form::Decoded && !loader) {
        errors.Add(display, "",
                   "no loader is registered for " + std::string(ToString(entry.kind)) +
                       " assets (the engine's composer registers them before content is loaded)");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    std::string readError;
    ++fileReads;
    if (!ContentFiles::Read(fs::path(root) / entry.path, bytes, readError)) {
        errors.Add(display, "", readError);
        return nullptr;
    }
    if (form == Form::Bytes) {
        auto binary = std::make_shared<BinaryAsset>();
        binary->bytes = std::move(bytes);
        resident[entry.guid].bytes = binary;
        return binary;
    }
    loading.push_back(entry.guid);
    std::shared_ptr<void> object;
    try {
        const AssetLoadContext context{self, entry, display, errors};
        object = loader->load(context, std::move(bytes));
    } catch (const ContentException& e) {
        errors.Append(e.errors());
        object = nullptr;
    } catch (const std::exception& e) {
        errors.Add(display, "", e.what());
        object = nullptr;
    }
    loading.pop_back();
    if (!object) {
        if (errors.size() == errorsBefore) errors.Add(display, "", "could not be loaded");
        return nullptr;
    }
    resident[entry.guid].object = object;
    return object;
}

std::shared_ptr<void> AssetDatabase::Impl::Fetch(AssetDatabase& self, std::string_view key, const TypeInfo& type,
                                                 ContentErrors& errors, bool throwOnMismatch, std::string& guidOut) {
    const AssetEntry* entry = Find(key);
    if (!entry) {
        errors.Add(DisplayPath(kIndexFile), "", "no asset with GUID or address " + Quote(key));
        return nullptr;
    }
    guidOut = entry->guid;
    if (!self.Accepts(entry->kind, type.type, type.config)) {
        throw AssetTypeError("AssetDatabase: " + TypeMismatch(*entry, type.type));
    }
    std::shared_ptr<void> object = LoadResident(self, *entry, errors, FormFor(entry->kind, type.type));
    if (!object) return nullptr;
    std::shared_ptr<void> converted = type.convert(object);
    if (!converted) {
        // A config asset of another class: only known once the file was read.
        const ScriptableAsset& config = *std::static_pointer_cast<ScriptableAsset>(object);
        const std::string what = "asset " + entry->guid + " (" + DisplayPath(entry->path) + ") holds " +
                                 ShortTypeName(typeid(config)) + "; it cannot be loaded as " + ShortTypeName(type.type);
        if (throwOnMismatch) throw AssetTypeError("AssetDatabase: " + what);
        errors.Add(DisplayPath(entry->path), "", what);
        return nullptr;
    }
    ++resident[entry->guid].references;
    return converted;
}

AssetDatabase::AssetDatabase(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
    Impl* raw = m_impl.get();
    m_impl->queue = std::make_shared<detail::LoadQueue>([raw] { return raw->CurrentFrame(); });
    RegisterOwnLoaders(m_impl->loaders);
}

AssetDatabase::~AssetDatabase() {
    // Nobody will step again: fail what is still waiting so no one waits on it forever. Callbacks are
    // dropped rather than run from a destructor.
    for (Impl::Request& request : m_impl->pending) {
        request.state->callbacks.clear();
        request.state->Complete(nullptr, request.state->key + ": the asset database closed before the load finished");
    }
    m_impl->pending.clear();
    m_impl->queue->Clear();
}

std::unique_ptr<AssetDatabase> AssetDatabase::Open(const std::string& contentRoot, ContentErrors& errors,
                                                   OpenMode mode) {
    const std::size_t before = errors.size();
    auto impl = std::make_unique<Impl>();
    impl->root = contentRoot;
    impl->index = AssetIndex::Read(contentRoot, errors);
    if (!impl->index) return nullptr;

    std::error_code ec;
    const fs::path layersPath = fs::path(contentRoot) / kLayersFile;
    if (fs::exists(layersPath, ec)) {
        std::vector<std::uint8_t> layerBytes;
        std::string readError;
        if (!ContentFiles::Read(layersPath, layerBytes, readError)) {
            errors.Add(DisplayPath(kLayersFile), "", readError);
        } else {
            const std::string text(layerBytes.begin(), layerBytes.end());
            if (std::optional<Layers> layers = Layers::Parse(text, DisplayPath(kLayersFile), errors)) {
                impl->layers = std::move(*layers);
            }
        }
    }

    if (mode == OpenMode::Strict && errors.size() != before) return nullptr;
    return std::unique_ptr<AssetDatabase>(new AssetDatabase(std::move(impl)));
}

const std::string& AssetDatabase::contentRoot() const { return m_impl->root; }

std::string AssetDatabase::DisplayPath(std::string_view relativePath) { return ContentFiles::DisplayPath(relativePath); }

const AssetIndex& AssetDatabase::index() const { return *m_impl->index; }

std::string AssetDatabase::FullPath(const AssetEntry& entry) const {
    return (fs::path(m_impl->root) / entry.path).string();
}

const std::vector<AssetEntry>& AssetDatabase::entries() const { return m_impl->index->entries(); }
const AssetEntry* AssetDatabase::FindByGuid(std::string_view guid) const { return m_impl->index->FindByGuid(guid); }
const AssetEntry* AssetDatabase::FindByAddress(std::string_view address) const {
    return m_impl->index->FindByAddress(address);
}
const AssetEntry* AssetDatabase::Find(std::string_view guidOrAddress) const { return m_impl->index->Find(guidOrAddress); }

std::vector<const AssetEntry*> AssetDatabase::LoadLocations(std::string_view label) const {
    return m_impl->index->WithLabel(label);
}

const Layers& AssetDatabase::layers() const { return m_impl->layers; }

AssetLoaders& AssetDatabase::loaders() { return m_impl->loaders; }

bool AssetDatabase::Accepts(AssetKind kind, std::type_index type, bool config) const {
    const AssetLoader* loader = m_impl->loaders.Find(kind);
    if (!loader) return false;
    if (loader->type == type) return true;
    if (config) return loader->type == std::type_index(typeid(ScriptableAsset));
    return loader->alsoAsBytes && type == std::type_index(typeid(BinaryAsset));
}

void AssetDatabase::FollowClock(const Clock* clock) {
    // The own count carries on from the clock (and the clock from it, as far as requests are concerned), so
    // requests made before the switch still wait for a frame.
    if (m_impl->clock) m_impl->manualFrame = m_impl->clock->frameCount();
    m_impl->clock = clock;
    if (clock) m_impl->manualFrame = clock->frameCount();
}

void AssetDatabase::Step() {
    Impl& impl = *m_impl;
    if (!impl.clock) ++impl.manualFrame;
    const std::uint64_t frame = impl.CurrentFrame();

    // Requests made during this step (from completion callbacks) carry this frame and wait for the next.
    std::vector<Impl::Request> due;
    auto split = std::stable_partition(impl.pending.begin(), impl.pending.end(),
                                       [frame](const Impl::Request& r) { return r.frame >= frame; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(impl.pending.end()));
    impl.pending.erase(split, impl.pending.end());

    for (Impl::Request& request : due) {
        ContentErrors errors;
        std::shared_ptr<void> asset;
        std::string guid;
        try {
            asset = impl.Fetch(*this, request.state->key, *request.type, errors, false, guid);
        } catch (const std::exception& e) {
            errors.Add(DisplayPath(kIndexFile), "", e.what());
        }
        if (!guid.empty()) request.state->guid = guid;
        if (!asset) {
            for (const ContentError& error : errors.entries()) Log::Error(error.ToString());
            request.state->Complete(nullptr, errors.ToString());
        } else {
            request.state->Complete(std::move(asset), {});
        }
    }
    impl.queue->RunDue(frame);
}

std::size_t AssetDatabase::pendingCount() const { return m_impl->pending.size() + (m_impl->queue->empty() ? 0 : 1); }

std::shared_ptr<detail::LoadState> AssetDatabase::BeginLoad(std::string_view guidOrAddress, const TypeInfo& type) {
    const AssetEntry* entry = m_impl->Find(guidOrAddress);
    if (entry && !Accepts(entry->kind, type.type, type.config)) {
        throw AssetTypeError("AssetDatabase::LoadAsync: " + m_impl->TypeMismatch(*entry, type.type));
    }
    auto state = std::make_shared<detail::LoadState>(std::string(guidOrAddress), type.type);
    state->queue = m_impl->queue;
    if (entry) state->guid = entry->guid;
    m_impl->pending.push_back({state, &type, m_impl->CurrentFrame()});
    return state;
}

std::shared_ptr<void> AssetDatabase::LoadNowErased(std::string_view guidOrAddress, const TypeInfo& type,
                                                   ContentErrors* errors) {
    ContentErrors local;
    std::string guid;
    std::shared_ptr<void> asset = m_impl->Fetch(*this, guidOrAddress, type, errors ? *errors : local, true, guid);
    if (!errors) {
        for (const ContentError& error : local.entries()) Log::Error(error.ToString());
    }
    return asset;
}

void AssetDatabase::Release(std::string_view guid) {
    auto it = m_impl->resident.find(guid);
    if (it == m_impl->resident.end() || it->second.references <= 0) {
        Log::Warning("AssetDatabase::Release: asset " + std::string(guid) + " holds no reference to release");
        return;
    }
    if (--it->second.references == 0) m_impl->resident.erase(it);
}

std::size_t AssetDatabase::UnloadUnusedAssets() {
    std::size_t removed = 0;
    for (auto it = m_impl->resident.begin(); it != m_impl->resident.end();) {
        if (it->second.references <= 0) {
            it = m_impl->resident.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

std::size_t AssetDatabase::UnloadUnheldAssets() {
    std::size_t removed = 0;
    // A dropped asset may have been the last holder of another (a prefab of its textures): repeat
    // until a pass drops nothing.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (auto it = m_impl->resident.begin(); it != m_impl->resident.end();) {
            const Impl::Resident& entry = it->second;
            const bool held = (entry.object && entry.object.use_count() > 1) || (entry.bytes && entry.bytes.use_count() > 1);
            if (entry.references <= 0 && !held) {
                it = m_impl->resident.erase(it);
                ++removed;
                dropped = true;
            } else {
                ++it;
            }
        }
    }
    return removed;
}

bool AssetDatabase::IsResident(std::string_view guid) const { return m_impl->resident.contains(guid); }

int AssetDatabase::ReferenceCount(std::string_view guid) const {
    auto it = m_impl->resident.find(guid);
    return it == m_impl->resident.end() ? 0 : it->second.references;
}

std::size_t AssetDatabase::fileReads() const { return m_impl->fileReads; }

std::weak_ptr<const void> AssetDatabase::lifetimeToken() const { return m_impl->queue; }

std::shared_ptr<void> AssetDatabase::ResolveAsset(std::string_view guid, std::type_index expected, std::string& error) {
    const AssetEntry* entry = m_impl->FindGuid(guid);
    if (!entry) {
        error = IsValidGuid(guid) ? "no asset with GUID " + std::string(guid) + " in " + DisplayPath(kIndexFile)
                                  : "malformed GUID " + Quote(guid) + " (expected 32 lower-case hex digits)";
        return nullptr;
    }
    // A type some kind loads as, its bytes, or any configuration class (a field of the base class takes
    // every one: the caller checks that the concrete class fits).
    const bool loaded = m_impl->loaders.AnyLoads(expected) || expected == std::type_index(typeid(BinaryAsset));
    const bool config = !loaded && TypeRegistry::IsAssetType(expected);
    if (!loaded && !config) {
        error = TypeRegistry::DisplayName(expected) + " is not a kind of asset the database loads";
        return nullptr;
    }
    if (!Accepts(entry->kind, expected, config)) {
        error = m_impl->TypeMismatch(*entry, expected);
        return nullptr;
    }
    ContentErrors errors;
    std::shared_ptr<void> object = m_impl->LoadResident(*this, *entry, errors, m_impl->FormFor(entry->kind, expected));
    if (!object) {
        error = "asset " + entry->guid + " (" + DisplayPath(entry->path) + ") failed to load: " +
                (errors.empty() ? std::string("unknown error") : errors.entries().front().ToString());
        if (errors.size() > 1) error += " (and " + std::to_string(errors.size() - 1) + " more)";
        return nullptr;
    }
    return object;
}

std::shared_ptr<void> AssetDatabase::LoadDependency(std::string_view key, AssetKind kind, std::string& error) {
    const std::string kindName(ToString(kind));
    const AssetEntry* entry = m_impl->Find(key);
    if (!entry) {
        error = "expected the GUID or address of " + KindWithArticle(kind) + " asset in " + DisplayPath(kIndexFile) +
                "; got " + Quote(key);
        return nullptr;
    }
    if (entry->kind != kind) {
        error = "expected " + KindWithArticle(kind) + " asset; " + Quote(key) + " (" + DisplayPath(entry->path) +
                ") is " + KindWithArticle(entry->kind) + " asset";
        return nullptr;
    }
    ContentErrors errors;
    std::shared_ptr<void> object = m_impl->LoadResident(*this, *entry, errors);
    if (!object) {
        error = kindName + " " + Quote(key) + " failed to load: " +
                (errors.empty() ? std::string("unknown error") : errors.entries().front().ToString());
        if (errors.size() > 1) error += " (and " + std::to_string(errors.size() - 1) + " more)";
        return nullptr;
    }
    return object;
}

}  // namespace Engine
