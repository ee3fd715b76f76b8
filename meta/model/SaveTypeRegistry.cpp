/*
 * Holds one process-wide list of entries and answers lookups by scanning it in registration order.
 * Add only records a clash, and the lookups all go through CheckedRegistry, which turns a recorded
 * clash into an exception. No lock is taken, so registration has to be finished before threads
 * look things up.
 */
#include "meta/model/SaveTypeRegistry.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace Zarvo::Meta::Core {

namespace {

struct Registry {
    std::vector<SaveTypeEntry> entries;
    std::string conflict;  // the first conflicting registration, reported on use
};

Registry& TheRegistry() {
    // Built on first call, so static objects in other source files can register in whatever order
    // they are initialised.
    static Registry registry;
    return registry;
}

const Registry& CheckedRegistry() {
    const Registry& registry = TheRegistry();
    if (!registry.conflict.empty()) throw std::logic_error(registry.conflict);
    return registry;
}

}  // namespace

void SaveTypeRegistry::Add(SaveTypeEntry entry) {
    Registry& registry = TheRegistry();
    for (const SaveTypeEntry& existing : registry.entries) {
        // Entries for different declared types never clash, which lets one class use the same tag
        // under several bases.
        if (existing.declared != entry.declared) continue;
        const bool sameTag = existing.tag == entry.tag;
        const bool sameClass = existing.concrete == entry.concrete;
        if (sameTag && sameClass) return;
        // Exactly one of the two can hold here, since a full match has already returned: one tag
        // for two classes, or one class with two tags.
        if ((sameTag || sameClass) && registry.conflict.empty()) {
            registry.conflict = "save type tag '" + entry.tag + "' for " + entry.concreteName +
                                " clashes with tag '" + existing.tag + "' for " + existing.concreteName +
                                " (both stand for " + entry.declaredName + ")";
        }
    }
    registry.entries.push_back(std::move(entry));
}

const SaveTypeEntry* SaveTypeRegistry::FindByType(std::type_index declared, std::type_index concrete) {
    for (const SaveTypeEntry& entry : CheckedRegistry().entries) {
        // Points into the vector, so a later Add may invalidate it.
        if (entry.declared == declared && entry.concrete == concrete) return &entry;
    }
    return nullptr;
}

const SaveTypeEntry* SaveTypeRegistry::FindByTag(std::type_index declared, std::string_view tag) {
    for (const SaveTypeEntry& entry : CheckedRegistry().entries) {
        if (entry.declared == declared && entry.tag == tag) return &entry;
    }
    return nullptr;
}

bool SaveTypeRegistry::IsKnownTag(std::string_view tag) {
    for (const SaveTypeEntry& entry : CheckedRegistry().entries) {
        if (entry.tag == tag) return true;
    }
    return false;
}

}  // namespace Zarvo::Meta::Core
