/*
 * Keeps one process-wide table of types and enums behind a single mutex. Registering a type stores
 * only its name, C++ type, kind and build function; the first lookup that returns its TypeInfo
 * runs that function, exactly once on success, to fill in fields and methods. Lookups find the
 * entry under the lock and build it after releasing it. Enums are stored complete at registration,
 * and entries are not removed, so returned pointers stay valid.
 */
#include "engine/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/reflect/TypeInfo.h"

namespace Engine {

namespace {

struct Entry {
    std::unique_ptr<TypeInfo> info;
    TypeRegistry::BuildFunction build = nullptr;
    // A once_flag can be neither copied nor moved, one reason entries are held through unique_ptr.
    std::once_flag built;
    bool duplicate = false;
};

struct Registry {
    std::recursive_mutex mutex;
    // Owns the entries; byType only points into them. The transparent std::less<> lets find take a
    // string_view without building a string.
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> byName;
    std::unordered_map<std::type_index, Entry*> byType;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums;
};

std::string Demangle(const char* mangled) {
    int status = 0;
    char* raw = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && raw ? raw : mangled;
    // __cxa_demangle allocates with malloc, so the copy in out is made first and the buffer freed
    // here; free accepts null after a failure.
    std::free(raw);
    return out;
}

// Never destroyed: registrar objects and late lookups at exit must not race static destruction.
Registry& Raw() {
    static Registry* registry = new Registry();
    return *registry;
}

void RegisterIn(Registry& r, std::string_view name, std::type_index type, TypeKind kind,
                TypeRegistry::BuildFunction build) {
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    if (it != r.byName.end()) {
        // The same registration twice is harmless; another type under the same name is not.
        if (it->second->info->type() != type) it->second->duplicate = true;
        // The first registration keeps its place; the later build function is dropped.
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->info = std::make_unique<TypeInfo>(std::string(name), type, kind);
    entry->build = build;
    Entry* raw = entry.get();
    r.byName.emplace(std::string(name), std::move(entry));
    if (!r.byType.emplace(type, raw).second) r.byType[type]->duplicate = true;
}

Registry& Instance() { return Raw(); }

// Call this without holding the registry mutex: a build function may register enums, which locks
// it, and another thread could be waiting on the once_flag meanwhile. A build function must not
// look up its own type, since re-entering the same call_once deadlocks.
const TypeInfo* Built(Entry& entry) {
    if (entry.duplicate) {
        throw std::logic_error("two types are registered under the name '" + entry.info->name() + "'");
    }
    std::call_once(entry.built, [&entry] { entry.build(*entry.info); });
    return entry.info.get();
}

}  // namespace

// The result is a view into the argument, so it must not outlive it. "Game::Nail" has its last
// "::" at 4 and yields the text from 6, "Nail".
std::string_view UnqualifiedTypeName(std::string_view name) {
    const auto colons = name.rfind("::");
    return colons == std::string_view::npos ? name : name.substr(colons + 2);
}

void TypeRegistry::Register(std::string_view name, std::type_index type, TypeKind kind, BuildFunction build) {
    RegisterIn(Instance(), name, type, kind, build);
}

void TypeRegistry::RegisterEnum(std::type_index type, std::vector<std::pair<std::string, std::int64_t>> values) {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    auto it = r.enums.find(type);
    if (it != r.enums.end()) {
        // The comparison is ordered, so the same pairs listed in another order also throw.
        if (it->second->values != values) {
            throw std::logic_error("enum '" + it->second->name + "' is registered twice with different names");
        }
        return;
    }
    auto info = std::make_unique<EnumInfo>(
        EnumInfo{std::string(UnqualifiedTypeName(Demangle(type.name()))), type, std::move(values)});
    r.enums.emplace(type, std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = Instance();
    Entry* entry = nullptr;
    {
        std::lock_guard lock(r.mutex);
        auto it = r.byName.find(name);
        if (it == r.byName.end()) return nullptr;
        entry = it->second.get();
    }
    return Built(*entry);
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Registry& r = Instance();
    Entry* entry = nullptr;
    {
        std::lock_guard lock(r.mutex);
        auto it = r.byType.find(type);
        if (it == r.byType.end()) return nullptr;
        entry = it->second;
    }
    return Built(*entry);
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    auto it = r.enums.find(type);
    return it == r.enums.end() ? nullptr : it->second.get();
}

bool TypeRegistry::IsAssetType(std::type_index type) {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    auto it = r.byType.find(type);
    return it != r.byType.end() && it->second->info->kind() == TypeKind::Asset;
}

// The order comes from the std::map. One duplicate entry of this kind makes the whole call throw.
std::vector<const TypeInfo*> TypeRegistry::TypesOf(TypeKind kind) {
    std::vector<Entry*> entries;
    {
        Registry& r = Instance();
        std::lock_guard lock(r.mutex);
        for (auto& [name, entry] : r.byName) {
            if (entry->info->kind() == kind) entries.push_back(entry.get());
        }
    }
    std::vector<const TypeInfo*> out;
    for (Entry* entry : entries) out.push_back(Built(*entry));
    return out;
}

// Builds nothing, so it also works for a name whose lookup would throw.
std::string TypeRegistry::DisplayName(std::type_index type) {
    {
        Registry& r = Instance();
        std::lock_guard lock(r.mutex);
        auto it = r.byType.find(type);
        if (it != r.byType.end()) return it->second->info->name();
        auto e = r.enums.find(type);
        if (e != r.enums.end()) return e->second->name;
    }
    std::string name = Demangle(type.name());
    // Drop template arguments' namespaces too would be overkill; the outer class name is what people read.
    const auto angle = name.find('<');
    // Cut at the first '<' before stripping, or the last "::" could lie inside the template
    // arguments: "Game::Pool<Game::Nail>" becomes "Pool<Game::Nail>".
    const std::string head = name.substr(0, angle);
    const std::string tail = angle == std::string::npos ? std::string() : name.substr(angle);
    return std::string(UnqualifiedTypeName(head)) + tail;
}

// When several names share a value, the first listed wins. The pointer refers into values.
const std::string* EnumInfo::NameOf(std::int64_t value) const {
    for (const auto& [n, v] : values) {
        if (v == value) return &n;
    }
    return nullptr;
}

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view wanted) const {
    for (const auto& [n, v] : values) {
        if (n == wanted) return v;
    }
    return std::nullopt;
}

std::string EnumInfo::NameList() const {
    std::string out;
    for (const auto& [n, v] : values) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

}  // namespace Engine
