/*
 * Opens a content folder's JSON index, then reads, decodes and caches the listed files on demand.
 * Immediate loads and queued ones meet in Fetch, which finds the entry, checks its kind, gets the
 * object through LoadResident and adds one reference; Release takes it back. Assets named inside
 * other assets enter through ResolveAsset or ResolveClip and are cached without a reference.
 * Queued requests wait for Pump, which runs from the attached Application's frame hook or is
 * called by hand. Failures are mostly gathered as ContentErrors, while asking for an asset as the
 * wrong type throws on the direct paths.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetTypeError.h"
#include "engine/assets/ContentFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "engine/runtime/Application.h"
#include "engine/reflect/ConfigAsset.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/PrefabAsset.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

AssetDatabase* g_current = nullptr;  // main thread only

const std::string kIndexFile = "assets.json";
const std::string kLayersFile = "layers.json";
// Deepest chain of assets loaded while loading another (a config naming a config naming ...).
constexpr std::size_t kMaxAssetNesting = 64;

std::string Quote(std::string_view text) { return ContentFiles::Quote(text); }

// Used for the type names in error texts.
std::string ShortTypeName(std::type_index type) { return TypeRegistry::DisplayName(type); }

// The C++ type an entry of `kind` is loaded as.
std::string_view LoadedTypeName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Prefab:
        case AssetKind::Scene:
            return "PrefabAsset";
        case AssetKind::Config:
            return "ScriptableAsset";
        case AssetKind::Text:
            return "TextAsset";
        case AssetKind::Texture:
            return "ImageData";
        case AssetKind::Sound:
            return "AudioClip, or BinaryAsset for its bytes";
        case AssetKind::Font:
            return "BinaryAsset";
        case AssetKind::Animator:
            return "AnimatorController";
        case AssetKind::Clip:
            return "AnimationClip";
    }
    // Reached just for a value outside the enumerators; the text ends up in a mismatch message, so
    // a placeholder is enough.
    return "?";
}

// "a sound", "an animator".
std::string KindWithArticle(AssetKind kind) {
    const std::string name(ToString(kind));
    // Looks at the first letter, so ToString must give a non-empty name for the kind.
    return (std::string("aeiou").find(name.front()) != std::string::npos ? "an " : "a ") + name;
}

// Which of an entry's objects a request wants: what its kind decodes to, or the file's bytes. Only sounds
// have both (for a font the bytes are what it decodes to).
enum class Form { Decoded, Bytes };

Form FormFor(AssetKind kind, std::type_index type) {
    // A font asked for as BinaryAsset stays Decoded, because Decode already wraps its bytes;
    // treating it as Bytes would put the same content in the other slot of its Resident and read
    // the file again.
    return kind == AssetKind::Sound && type == std::type_index(typeid(BinaryAsset)) ? Form::Bytes : Form::Decoded;
}

// What an asset is called at run time (an AudioClip's name, in its warnings): its address, else its file
// name up to the first dot.
std::string RuntimeName(const AssetEntry& entry) {
    if (!entry.address.empty()) return entry.address;
    const std::string file = fs::path(entry.path).filename().string();
    // "sounds/step.loop.wav" gives "step". Without a dot, find returns npos and substr keeps the
    // whole name.
    return file.substr(0, file.find('.'));
}

// Decides whether an index path is accepted: it refuses an empty path, a leading '/', a backslash
// and a ".." component. The path is compared component by component, so "a/../b" is refused while
// "a..b/c" passes.
bool SafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    for (const auto& part : fs::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

// The state behind the database. `entries` is filled while opening and not changed afterwards,
// which is what lets the maps store positions and the finders hand out pointers into it.
struct AssetDatabase::Impl {
    std::string root;
    std::vector<AssetEntry> entries;
    // The transparent comparator lets the maps be searched with a string_view without building a
    // std::string.
    std::map<std::string, std::size_t, std::less<>> byGuid;
    std::map<std::string, std::size_t, std::less<>> byAddress;
    Layers layers;

    // The cached forms of one asset. Both share one count and one map node, so dropping the entry
    // drops the object and the bytes together. A node can exist with just one of the two set.
    struct Resident {
        std::shared_ptr<void> object;  // the kind's own type; configs as their ScriptableAsset base
        std::shared_ptr<void> bytes;   // a decoded kind's BinaryAsset, once asked for
        // Raised by Fetch once per successful load. Zero is a normal state for an asset that was
        // reached through another asset.
        int references = 0;
    };
    std::map<std::string, Resident, std::less<>> resident;
    std::vector<std::string> loading;  // GUIDs being read right now, innermost last

    // One queued load. `type` is a borrowed pointer, so the TypeInfo passed to BeginLoad has to
    // live until the request is served; `frame` is the count at the time of asking and decides
    // which Pump may serve it.
    struct Request {
        std::shared_ptr<detail::LoadState> state;
        const TypeInfo* type;
        std::uint64_t frame;
    };
    std::vector<Request> pending;
    std::shared_ptr<detail::LoadQueue> queue;

    Application* application = nullptr;
    Subscription frameHook;
    std::uint64_t manualFrame = 0;
    // Counts attempts, including reads that fail.
    std::size_t fileReads = 0;

    std::uint64_t CurrentFrame() const {
        // The attached Application may be gone (it does not tell us); then count pumps ourselves.
        if (application && Application::TryCurrent() == application) return application->clock().frameCount();
        return manualFrame;
    }

    const AssetEntry* FindGuid(std::string_view guid) const {
        auto it = byGuid.find(guid);
        return it == byGuid.end() ? nullptr : &entries[it->second];
    }
    const AssetEntry* FindAddress(std::string_view address) const {
        if (address.empty()) return nullptr;
        auto it = byAddress.find(address);
        return it == byAddress.end() ? nullptr : &entries[it->second];
    }
    const AssetEntry* Find(std::string_view key) const {
        // A GUID match wins, so an address spelled like another entry's GUID cannot shadow that
        // entry.
        if (const AssetEntry* e = FindGuid(key)) return e;
        return FindAddress(key);
    }

    std::string TypeMismatch(const AssetEntry& entry, std::type_index asked) const {
        std::string who = entry.address.empty() ? entry.guid : Quote(entry.address) + " (" + entry.guid + ")";
        return "asset " + who + " is " + KindWithArticle(entry.kind) + " asset (loaded as " +
               std::string(LoadedTypeName(entry.kind)) + "); it cannot be loaded as " + ShortTypeName(asked);
    }

    // The entry's object in the form asked for, from the cache or read now. Null with `errors` filled on
    // failure.
    std::shared_ptr<void> LoadResident(AssetDatabase& self, const AssetEntry& entry, ContentErrors& errors,
                                       Form form = Form::Decoded);
    std::shared_ptr<void> Decode(AssetDatabase& self, const AssetEntry& entry, std::vector<std::uint8_t> bytes,
                                 ContentErrors& errors);
    // A state's "clip" of an animator being read: a clip asset by GUID or address, loaded now.
    std::shared_ptr<AnimationClip> ResolveClip(AssetDatabase& self, std::string_view key, std::string& error);
    // Serves one request: the asset as the asked type, or null with the reasons in `errors`.
    std::shared_ptr<void> Fetch(AssetDatabase& self, std::string_view key, const TypeInfo& type, ContentErrors& errors,
                                bool throwOnMismatch, std::string& guidOut);
};

// Finds the cached object or reads the file, in this order: cache, cycle test, depth test, read,
// decode, store. An asset enters the cache after it has decoded completely, so a nested request
// for one still being decoded misses the cache and is caught by the cycle test. Failures are not
// cached, so the next request reads the file again. No reference is added here; that is left to
// Fetch.
std::shared_ptr<void> AssetDatabase::Impl::LoadResident(AssetDatabase& self, const AssetEntry& entry,
                                                        ContentErrors& errors, Form form) {
    if (auto it = resident.find(entry.guid); it != resident.end()) {
        const std::shared_ptr<void>& held = form == Form::Bytes ? it->second.bytes : it->second.object;
        // An entry holding just the other form falls through to a read. A sound loaded as
        // AudioClip and then as BinaryAsset is read twice, and both results end up in the same
        // Resident.
        if (held) return held;
    }
    const std::string display = DisplayPath(entry.path);
    // The caller may pass a list that already has errors, so a later comparison with this size
    // shows whether this load added a reason.
    const std::size_t errorsBefore = errors.size();
    if (std::find(loading.begin(), loading.end(), entry.guid) != loading.end()) {
        std::string chain;
        // For a.json naming b.json naming a.json, `loading` holds a and b, and the message reads
        // "a.json -> b.json -> a.json".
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
    std::vector<std::uint8_t> bytes;
    std::string readError;
    ++fileReads;
    if (!ContentFiles::Read(fs::path(root) / entry.path, bytes, readError)) {
        errors.Add(display, "", readError);
        return nullptr;
    }
    // The raw form names no other asset, so it returns before joining `loading`. Assigning just
    // `bytes` leaves a decoded object and the count of an existing entry untouched.
    if (form == Form::Bytes) {
        auto binary = std::make_shared<BinaryAsset>();
        binary->bytes = std::move(bytes);
        resident[entry.guid].bytes = binary;
        return binary;
    }
    // From here until the matching pop this GUID counts as being read; nested loads made by Decode
    // see it.
    loading.push_back(entry.guid);
    std::shared_ptr<void> object;
    try {
        object = Decode(self, entry, std::move(bytes), errors);
    } catch (const ContentException& e) {
        // A ContentException carries its own list of located errors, so these are merged one by
        // one instead of being flattened into one what() text. This handler has to come before the
        // general one.
        errors.Append(e.errors());
        object = nullptr;
    } catch (const std::exception& e) {
        errors.Add(display, "", e.what());
        object = nullptr;
    }
    // Both handlers continue to this point, so a failed decode also takes its GUID off the stack.
    // Left behind, it would make the next request for the asset look like a cycle.
    loading.pop_back();
    if (!object) {
        // Keeps the promise that a null result comes with at least one error, even when a parser
        // returned null silently.
        if (errors.size() == errorsBefore) errors.Add(display, "", "could not be loaded");
        return nullptr;
    }
    // Looked up only after decoding, since nested loads may have added entries of their own
    // meanwhile. Only `object` is set, so bytes cached earlier for the same asset stay.
    resident[entry.guid].object = object;
    return object;
}

// Turns a file's bytes into the object for the entry's kind. The result is type-erased, so the
// pointer stored for a kind must be of exactly the type that readers later cast it back to. Null
// means failure; a case that adds no error gets a general one from LoadResident.
std::shared_ptr<void> AssetDatabase::Impl::Decode(AssetDatabase& self, const AssetEntry& entry,
                                                  std::vector<std::uint8_t> bytes, ContentErrors& errors) {
    const std::string display = DisplayPath(entry.path);
    switch (entry.kind) {
        case AssetKind::Text: {
            auto text = std::make_shared<TextAsset>();
            text->text.assign(bytes.begin(), bytes.end());
            return text;
        }
        case AssetKind::Texture: {
            std::string error;
            std::optional<ImageData> image = ImageData::Decode(bytes, error);
            if (!image) {
                errors.Add(display, "", error);
                return nullptr;
            }
            return std::make_shared<ImageData>(std::move(*image));
        }
        case AssetKind::Sound: {
            std::string error;
            // The bytes are moved into the clip, so nothing in this case may use them afterwards.
            std::shared_ptr<AudioClip> clip = AudioClip::FromFileBytes(std::move(bytes), RuntimeName(entry), error);
            if (!clip) {
                errors.Add(display, "", error);
                return nullptr;
            }
            clip->SetGuid(entry.guid);
            return clip;
        }
        case AssetKind::Font: {
            auto binary = std::make_shared<BinaryAsset>();
            binary->bytes = std::move(bytes);
            return binary;
        }
        case AssetKind::Clip: {
            const std::string text(bytes.begin(), bytes.end());
            return AnimationClip::Parse(text, display, errors);
        }
        case AssetKind::Animator: {
            const std::string text(bytes.begin(), bytes.end());
            std::shared_ptr<AnimatorController> controller = AnimatorController::Parse(
                text, display, errors,
                [&](std::string_view key, std::string& error) { return ResolveClip(self, key, error); });
            if (!controller) return nullptr;
            controller->SetGuid(entry.guid);
            return controller;
        }
        case AssetKind::Prefab:
        case AssetKind::Scene: {
            const std::string text(bytes.begin(), bytes.end());
            std::shared_ptr<PrefabAsset> prefab = PrefabAsset::Parse(text, display, errors);
            if (!prefab) return nullptr;
            // The index and the file must agree on scene or prefab: code that chose by kind from
            // the index would otherwise receive the other sort. Both are held as PrefabAsset, so
            // the C++ type alone would not reveal the difference.
            if (prefab->isScene() != (entry.kind == AssetKind::Scene)) {
                errors.Add(
                    display, "",
                    entry.kind == AssetKind::Scene
                        ? "listed as a scene in the index, but the file holds one prefab object (a scene has \"roots\")"
                        : "listed as a prefab in the index, but the file is a scene (it has \"roots\")");
                return nullptr;
            }
            prefab->SetGuid(entry.guid);
            return prefab;
        }
        case AssetKind::Config: {
            const std::string text(bytes.begin(), bytes.end());
            // Passing the database lets the reader load assets the config refers to, which can
            // re-enter LoadResident before this call returns.
            std::shared_ptr<ScriptableAsset> config = ReadConfigAsset(text, display, &self, errors);
            if (!config) return nullptr;
            config->SetGuid(entry.guid);
            // Named after its address, or its file name when it has none.
            config->SetName(entry.address.empty() ? fs::path(entry.path).stem().stem().string() : entry.address);
            // The erased pointer is that of the ScriptableAsset base, not of the concrete class.
            // Fetch casts it back to that same base, and a pointer to another type stored here
            // would make that cast invalid.
            return std::static_pointer_cast<void>(config);
        }
    }
    return nullptr;
}

std::shared_ptr<AnimationClip> AssetDatabase::Impl::ResolveClip(AssetDatabase& self, std::string_view key,
                                                                std::string& error) {
    const AssetEntry* entry = Find(key);
    if (!entry) {
        error = "expected the GUID or address of a clip asset in " + DisplayPath(kIndexFile) + "; got " + Quote(key);
        return nullptr;
    }
    if (entry->kind != AssetKind::Clip) {
        error = "expected a clip asset; " + Quote(key) + " (" + DisplayPath(entry->path) + ") is " +
                KindWithArticle(entry->kind) + " asset";
        return nullptr;
    }
    // The clip's errors are collected apart from the animator's, because the parser accepts a
    // single string. Three errors become the first one followed by " (and 2 more)".
    ContentErrors clipErrors;
    std::shared_ptr<void> clip = LoadResident(self, *entry, clipErrors);
    if (!clip) {
        error = "clip " + Quote(key) + " failed to load: " +
                (clipErrors.empty() ? std::string("unknown error") : clipErrors.entries().front().ToString());
        if (clipErrors.size() > 1) error += " (and " + std::to_string(clipErrors.size() - 1) + " more)";
        return nullptr;
    }
    // Valid because the kind was checked above and Decode stores an AnimationClip for it. The clip
    // gains no reference in the cache; the returned shared_ptr is what keeps it alive for its
    // holder.
    return std::static_pointer_cast<AnimationClip>(clip);
}

// The common path of immediate and queued loads. An unknown key or a failed read gives null with
// errors. A kind that can never yield the type throws, whatever `throwOnMismatch` says; that flag
// covers just the mismatch found after reading.
std::shared_ptr<void> AssetDatabase::Impl::Fetch(AssetDatabase& self, std::string_view key, const TypeInfo& type,
                                                 ContentErrors& errors, bool throwOnMismatch, std::string& guidOut) {
    const AssetEntry* entry = Find(key);
    if (!entry) {
        errors.Add(DisplayPath(kIndexFile), "", "no asset with GUID or address " + Quote(key));
        return nullptr;
    }
    // Set before anything can fail further on, so the caller learns the GUID even when the load
    // itself does not succeed.
    guidOut = entry->guid;
    // Checked against the index entry, so a wrong request is refused without touching the file.
    if (!type.accepts(entry->kind)) throw AssetTypeError("AssetDatabase: " + TypeMismatch(*entry, type.type));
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
    // Counted last, so a failed request leaves nothing to release. After a class mismatch the
    // config stays cached with its count unchanged.
    ++resident[entry->guid].references;
    return converted;
}

// ---------------------------------------------------------------------------------------------------------
// Opening: the index file.

namespace {

// Validates the index and appends the good entries to `out`. It keeps going after an error, so one
// run reports the problems of the whole list; an entry with any problem is left out while its
// neighbours are kept.
void ReadIndex(const std::string& root, const Json& doc, std::vector<AssetEntry>& out, ContentErrors& errors) {
    const std::string file = AssetDatabase::DisplayPath(kIndexFile);
    if (!doc.is_object()) {
        errors.Add(file, "", "expected an object with an \"assets\" array, got " + std::string(doc.type_name()));
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        // Reported, but not a reason to stop: the "assets" array is still read.
        if (key != "assets") errors.Add(file, "/" + key, "unknown field " + Quote(key) + " (expected \"assets\")");
    }
    if (!doc.contains("assets")) {
        errors.Add(file, "", "missing the \"assets\" array");
        return;
    }
    const Json& list = doc["assets"];
    if (!list.is_array()) {
        errors.Add(file, "/assets", "expected an array, got " + list.dump());
        return;
    }

    // Positions of values already seen, including those of entries rejected for another reason, so
    // a duplicate of a rejected entry is reported too.
    std::map<std::string, std::size_t> guidAt;  // -> position in the file
    std::map<std::string, std::size_t> addressAt;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        const std::string at = "/assets/" + std::to_string(i);
        if (!item.is_object()) {
            errors.Add(file, at, "expected an asset object, got " + item.dump());
            continue;
        }
        // Compared at the end of the loop body to tell whether this entry added an error.
        const std::size_t before = errors.size();
        AssetEntry entry;
        // The position in the file, which can differ from the position in `out` once an entry has
        // been skipped: if item 1 is bad, item 2 lands in slot 1 with index 2.
        entry.index = i;

        for (const auto& [key, value] : item.items()) {
            if (key != "guid" && key != "path" && key != "type" && key != "address" && key != "labels") {
                errors.Add(file, at + "/" + key,
                           "unknown field " + Quote(key) + " (expected guid, path, type, address, labels)");
            }
        }
        // Returns false after recording the error, so the checks on the value are skipped for a
        // field that is missing or not a string. The presence test has to come first, because
        // operator[] on a const json object requires the key to exist.
        auto requireString = [&](const char* field, std::string& target) {
            if (!item.contains(field)) {
                errors.Add(file, at, std::string("missing \"") + field + "\"");
                return false;
            }
            const Json& v = item[field];
            if (!v.is_string()) {
                errors.Add(file, at + "/" + field, "expected a string, got " + v.dump());
                return false;
            }
            target = v.get<std::string>();
            return true;
        };

        if (requireString("guid", entry.guid)) {
            if (!IsValidGuid(entry.guid)) {
                errors.Add(file, at + "/guid",
                           "malformed GUID " + Quote(entry.guid) + " (expected 32 lower-case hex digits)");
            } else if (auto it = guidAt.find(entry.guid); it != guidAt.end()) {
                errors.Add(
                    file, at + "/guid",
                    "duplicate GUID " + Quote(entry.guid) + " (first at /assets/" + std::to_string(it->second) + ")");
            } else {
                guidAt.emplace(entry.guid, i);
            }
        }
        std::string type;
        if (requireString("type", type)) {
            if (auto kind = ParseAssetKind(type)) {
                entry.kind = *kind;
            } else {
                errors.Add(file, at + "/type",
                           "unknown asset type " + Quote(type) + " (expected one of " + AssetKindNames() + ")");
            }
        }
        if (requireString("path", entry.path)) {
            if (!SafeRelativePath(entry.path)) {
                errors.Add(file, at + "/path",
                           "path " + Quote(entry.path) +
                               " must be relative to the content folder, '/'-separated, "
                               "without \"..\"");
            } else {
                // The error_code overload keeps a file system failure from throwing; it is
                // reported as a missing file like any other.
                std::error_code ec;
                if (!fs::is_regular_file(fs::path(root) / entry.path, ec)) {
                    errors.Add(file, at + "/path", "missing file " + Quote(entry.path));
                }
            }
        }
        if (item.contains("address")) {
            const Json& v = item["address"];
            if (!v.is_string()) {
                errors.Add(file, at + "/address", "expected a string, got " + v.dump());
            } else {
                entry.address = v.get<std::string>();
                // An empty address means the same as none, so several entries may have one without
                // clashing.
                if (!entry.address.empty()) {
                    if (auto it = addressAt.find(entry.address); it != addressAt.end()) {
                        errors.Add(file, at + "/address",
                                   "duplicate address " + Quote(entry.address) + " (first at /assets/" +
                                       std::to_string(it->second) + ")");
                    } else {
                        addressAt.emplace(entry.address, i);
                    }
                }
            }
        }
        if (item.contains("labels")) {
            const Json& v = item["labels"];
            if (!v.is_array()) {
                errors.Add(file, at + "/labels", "expected an array of strings, got " + v.dump());
            } else {
                for (std::size_t j = 0; j < v.size(); ++j) {
                    // A bad label is reported by its own position, and it costs the entry its
                    // place in the database like any other error.
                    if (!v[j].is_string() || v[j].get<std::string>().empty()) {
                        errors.Add(file, at + "/labels/" + std::to_string(j),
                                   "expected a label (a non-empty string), got " + v[j].dump());
                    } else {
                        entry.labels.push_back(v[j].get<std::string>());
                    }
                }
            }
        }
        // `entry` is moved from here, so this has to remain its last use in the loop body.
        if (errors.size() == before) out.push_back(std::move(entry));
    }
}

}  // namespace

AssetDatabase::AssetDatabase(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
    Impl* raw = m_impl.get();
    // The queue asks for the current frame through the Impl's address, which stays the same
    // because the Impl lives on the heap and m_impl is not reseated.
    m_impl->queue = std::make_shared<detail::LoadQueue>([raw] { return raw->CurrentFrame(); });
}

// Shuts down in order: stop being current, stop frame callbacks, fail the waiting requests, then
// empty the queue. Disposing of the hook first means no Pump can start on a database that is being
// taken apart.
AssetDatabase::~AssetDatabase() {
    if (g_current == this) g_current = nullptr;
    m_impl->frameHook.Dispose();
    // Nobody will pump again: fail what is still waiting so no one waits on it forever. Callbacks are
    // dropped rather than run from a destructor.
    for (Impl::Request& request : m_impl->pending) {
        // Must precede Complete, which would otherwise have callbacks to deal with.
        request.state->callbacks.clear();
        request.state->Complete(nullptr, request.state->key + ": the asset database closed before the load finished");
    }
    m_impl->pending.clear();
    m_impl->queue->Clear();
}

// Returns null in either mode when the index cannot be read or is not JSON. Problems inside the
// index or the layers file are fatal in Strict mode; otherwise the database opens with the entries
// that passed.
std::unique_ptr<AssetDatabase> AssetDatabase::Open(const std::string& contentRoot, ContentErrors& errors,
                                                   OpenMode mode) {
    // Strict mode judges just the errors added by this call, not ones the caller's list already
    // had.
    const std::size_t before = errors.size();
    auto impl = std::make_unique<Impl>();
    impl->root = contentRoot;

    const fs::path indexPath = fs::path(contentRoot) / kIndexFile;
    std::vector<std::uint8_t> bytes;
    std::string readError;
    if (!ContentFiles::Read(indexPath, bytes, readError)) {
        errors.Add(DisplayPath(kIndexFile), "", readError + " in " + Quote(contentRoot));
        return nullptr;
    }
    Json doc;
    try {
        doc = JsonText::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const Json::exception& e) {
        errors.Add(DisplayPath(kIndexFile), "", "not valid JSON: " + ContentFiles::ParseErrorText(e.what()));
        return nullptr;
    }
    ReadIndex(contentRoot, doc, impl->entries, errors);
    // Runs after the entries are complete, because the maps hold positions in that vector.
    // ReadIndex has dropped repeated GUIDs and addresses by now, so every emplace finds its key
    // free.
    for (std::size_t i = 0; i < impl->entries.size(); ++i) {
        impl->byGuid.emplace(impl->entries[i].guid, i);
        if (!impl->entries[i].address.empty()) impl->byAddress.emplace(impl->entries[i].address, i);
    }

    std::error_code ec;
    const fs::path layersPath = fs::path(contentRoot) / kLayersFile;
    // The layers file is optional: without it, or when it fails to parse, `layers` keeps its
    // default value.
    if (fs::exists(layersPath, ec)) {
        std::vector<std::uint8_t> layerBytes;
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
    std::unique_ptr<AssetDatabase> database(new AssetDatabase(std::move(impl)));
    // With an Application already current, queued loads progress by themselves. Without one,
    // someone has to call AttachTo or Pump, or they stay pending.
    if (Application* app = Application::TryCurrent()) database->AttachTo(*app);
    return database;
}

AssetDatabase* AssetDatabase::TryCurrent() { return g_current; }

AssetDatabase& AssetDatabase::Current() {
    if (!g_current) {
        throw std::logic_error(
            "No current AssetDatabase: open one with AssetDatabase::Open and pass it to "
            "AssetDatabase::SetCurrent before using Resources or AssetReference");
    }
    return *g_current;
}

// Stores a plain pointer and takes no ownership. Null clears it, and a database that is destroyed
// while current clears it itself.
void AssetDatabase::SetCurrent(AssetDatabase* database) { g_current = database; }

const std::string& AssetDatabase::contentRoot() const { return m_impl->root; }

std::string AssetDatabase::DisplayPath(std::string_view relativePath) { return "content/" + std::string(relativePath); }

std::string AssetDatabase::FullPath(const AssetEntry& entry) const {
    return (fs::path(m_impl->root) / entry.path).string();
}

const std::vector<AssetEntry>& AssetDatabase::entries() const { return m_impl->entries; }
const AssetEntry* AssetDatabase::FindByGuid(std::string_view guid) const { return m_impl->FindGuid(guid); }
const AssetEntry* AssetDatabase::FindByAddress(std::string_view address) const { return m_impl->FindAddress(address); }
const AssetEntry* AssetDatabase::Find(std::string_view guidOrAddress) const { return m_impl->Find(guidOrAddress); }

// The results are in index order and point into the database's own entries, so they must not be
// used after it is gone.
std::vector<const AssetEntry*> AssetDatabase::LoadLocations(std::string_view label) const {
    std::vector<const AssetEntry*> out;
    for (const AssetEntry& e : m_impl->entries) {
        if (e.HasLabel(label)) out.push_back(&e);
    }
    return out;
}

const Layers& AssetDatabase::layers() const { return m_impl->layers; }

void AssetDatabase::AttachTo(Application& application) {
    // Drops an earlier subscription first, so attaching again does not leave the old Application's
    // hook in place.
    Detach();
    m_impl->application = &application;
    // The manual count carries on from the clock, so requests made before attaching still wait for a frame.
    m_impl->manualFrame = application.clock().frameCount();
    m_impl->frameHook = application.hooks().frameFinished.Subscribe([this] { Pump(); });
}

void AssetDatabase::Detach() {
    // Takes the frame while `application` is still set, since CurrentFrame needs it to read the
    // clock. Requests stamped with that clock then stay comparable with the manual count.
    if (m_impl->application) m_impl->manualFrame = m_impl->CurrentFrame();
    m_impl->frameHook.Dispose();
    m_impl->application = nullptr;
}

// Serves the requests made in earlier frames. The order matters: advance the count, set the due
// requests apart, complete them, then run what the queue has due for this frame.
void AssetDatabase::Pump() {
    Impl& impl = *m_impl;
    if (!impl.application || Application::TryCurrent() != impl.application) ++impl.manualFrame;
    const std::uint64_t frame = impl.CurrentFrame();

    // Requests made during this pump (from completion callbacks) carry this frame and wait for the next.
    std::vector<Impl::Request> due;
    // Moves the requests that must still wait to the front and keeps the order within both groups,
    // so loads complete in the order they were asked for. At frame 8 a request stamped 7 is due,
    // while one stamped 8 stays.
    auto split = std::stable_partition(impl.pending.begin(), impl.pending.end(),
                                       [frame](const Impl::Request& r) { return r.frame >= frame; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(impl.pending.end()));
    // The due requests leave `pending` before any of them is completed, because a callback may
    // call BeginLoad and grow that vector, which would invalidate iterators into it.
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
        // Fetch fills this in as soon as the key is found, so a request that failed later still
        // carries its GUID.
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

// The queue counts as one however much it holds, so zero means nothing is outstanding, but a
// larger number is not an exact count of loads.
std::size_t AssetDatabase::pendingCount() const { return m_impl->pending.size() + (m_impl->queue->empty() ? 0 : 1); }

// Queues a load and reads no file. A key of the wrong kind throws at once, at the call that made
// the mistake, whereas an unknown key is accepted and fails when Pump serves it.
std::shared_ptr<detail::LoadState> AssetDatabase::BeginLoad(std::string_view guidOrAddress, const TypeInfo& type) {
    if (const AssetEntry* entry = m_impl->Find(guidOrAddress); entry && !type.accepts(entry->kind)) {
        throw AssetTypeError("AssetDatabase::LoadAsync: " + m_impl->TypeMismatch(*entry, type.type));
    }
    auto state = std::make_shared<detail::LoadState>(std::string(guidOrAddress), type.type);
    state->queue = m_impl->queue;
    // Known this early, the GUID is available to the holder before the load has run.
    if (const AssetEntry* entry = m_impl->Find(guidOrAddress)) state->guid = entry->guid;
    m_impl->pending.push_back({state, &type, m_impl->CurrentFrame()});
    return state;
}

// Loads within the call. With `errors` the caller gets the reasons and nothing is logged here;
// without it they go to the log. A type mismatch throws in both cases, and each success adds a
// reference that Release has to give back.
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

// Takes a GUID, not an address. When the last reference goes, the cache forgets both forms, but
// shared_ptrs already handed out keep their object alive; loading again then reads the file and
// makes a second object.
void AssetDatabase::Release(std::string_view guid) {
    auto it = m_impl->resident.find(guid);
    // Also true for an asset that is cached merely because another one named it: it was never
    // counted, so there is nothing to give back.
    if (it == m_impl->resident.end() || it->second.references <= 0) {
        Log::Warning("AssetDatabase::Release: asset " + std::string(guid) + " holds no reference to release");
        return;
    }
    if (--it->second.references == 0) m_impl->resident.erase(it);
}

// Drops cache entries without references, such as clips loaded for an animator or configs named by
// other configs. Objects still shared elsewhere survive; the database just stops knowing them. The
// result counts assets, not the forms held for each.
std::size_t AssetDatabase::UnloadUnusedAssets() {
    std::size_t removed = 0;
    for (auto it = m_impl->resident.begin(); it != m_impl->resident.end();) {
        if (it->second.references <= 0) {
            // erase returns the next entry, so the loop must not advance again in this branch.
            it = m_impl->resident.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

// True for a cached asset without references too, and when just its raw bytes are held.
bool AssetDatabase::IsResident(std::string_view guid) const { return m_impl->resident.contains(guid); }

int AssetDatabase::ReferenceCount(std::string_view guid) const {
    auto it = m_impl->resident.find(guid);
    return it == m_impl->resident.end() ? 0 : it->second.references;
}

std::size_t AssetDatabase::fileReads() const { return m_impl->fileReads; }

std::weak_ptr<const void> AssetDatabase::lifetimeToken() const { return m_impl->queue; }

// Resolves a reference found while reading other content. Unlike Fetch it accepts a GUID alone,
// reports problems as one string instead of throwing on a mismatch, and adds no reference.
std::shared_ptr<void> AssetDatabase::ResolveAsset(std::string_view guid, std::type_index expected, std::string& error) {
    const AssetEntry* entry = m_impl->FindGuid(guid);
    if (!entry) {
        error = IsValidGuid(guid) ? "no asset with GUID " + std::string(guid) + " in " + DisplayPath(kIndexFile)
                                  : "malformed GUID " + Quote(guid) + " (expected 32 lower-case hex digits)";
        return nullptr;
    }
    // Settled from the index entry's kind before loading, so a reference of the wrong type costs
    // no file read. A newly supported asset class needs a branch here, or it is rejected as not
    // loadable.
    bool fits = false;
    if (expected == typeid(PrefabAsset)) {
        fits = LoadsAs<PrefabAsset>(entry->kind);
    } else if (expected == typeid(TextAsset)) {
        fits = LoadsAs<TextAsset>(entry->kind);
    } else if (expected == typeid(ImageData)) {
        fits = LoadsAs<ImageData>(entry->kind);
    } else if (expected == typeid(BinaryAsset)) {
        fits = LoadsAs<BinaryAsset>(entry->kind);
    } else if (expected == typeid(AudioClip)) {
        fits = LoadsAs<AudioClip>(entry->kind);
    } else if (expected == typeid(AnimatorController)) {
        fits = LoadsAs<AnimatorController>(entry->kind);
    } else if (expected == typeid(AnimationClip)) {
        fits = LoadsAs<AnimationClip>(entry->kind);
    } else if (TypeRegistry::IsAssetType(expected) || expected == typeid(ScriptableAsset)) {
        // Any configuration class (a field of the base class takes every one): the caller checks that the
        // concrete class fits.
        fits = entry->kind == AssetKind::Config;
    } else {
        error = TypeRegistry::DisplayName(expected) + " is not a kind of asset the database loads";
        return nullptr;
    }
    if (!fits) {
        error = m_impl->TypeMismatch(*entry, expected);
        return nullptr;
    }
    ContentErrors errors;
    // FormFor makes a BinaryAsset reference to a sound receive its raw bytes, while an AudioClip
    // reference gets the decoded clip.
    std::shared_ptr<void> object = m_impl->LoadResident(*this, *entry, errors, FormFor(entry->kind, expected));
    if (!object) {
        error = "asset " + entry->guid + " (" + DisplayPath(entry->path) + ") failed to load: " +
                (errors.empty() ? std::string("unknown error") : errors.entries().front().ToString());
        if (errors.size() > 1) error += " (and " + std::to_string(errors.size() - 1) + " more)";
        return nullptr;
    }
    // Still erased. For a config the pointer is to the ScriptableAsset base, so the caller has to
    // cast to that before narrowing to the concrete class.
    return object;
}

}  // namespace Engine
