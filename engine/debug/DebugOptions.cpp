/*
 * Keeps the entries in a State that the registry owns, while Registration handles and
 * propertyChanged callbacks hold it weakly and do nothing once it is gone. Register fills an
 * entry's cache and subscribes to its object; Write, Refresh and propertyChanged then update that
 * cache through State::Refresh. Callbacks and handles name an entry by id, not by pointer, because
 * the entry may have been removed by the time they run.
 */
#include "engine/debug/DebugOptions.h"

#include <algorithm>
#include <stdexcept>

#include "engine/debug/DebugOptionObject.h"

namespace Engine {

struct DebugOptions::Registration::State {
    // Held by pointer so an Entry keeps its address when the vector grows or loses other entries;
    // lookups hand out such addresses.
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<std::string> categories;
    // Starts at 1 because 0 is the id of an empty Registration. Ids are not handed out again, so
    // an old handle cannot reach a newer entry.
    EntryId nextId = 1;

    // Entries whose object went before its registration are dropped here, so nothing reaches a dead object.
    void Prune() {
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->lifetime.expired(); });
        // Runs after the entries are pruned, so a category whose last entry has just expired goes
        // in the same pass.
        std::erase_if(categories, [this](const std::string& category) {
            return std::none_of(entries.begin(), entries.end(),
                                [&](const std::unique_ptr<Entry>& e) { return e->category == category; });
        });
    }

    Entry* Find(EntryId id) {
        for (auto& e : entries) {
            // The lifetime is tested here because this lookup does not prune: an expired entry may
            // still be in the list.
            if (e->id == id && !e->lifetime.expired()) return e.get();
        }
        return nullptr;
    }

    void Remove(EntryId id) {
        std::erase_if(entries, [id](const std::unique_ptr<Entry>& e) { return e->id == id; });
        Prune();
    }

    // Uses the object pointer without testing it, so the entry must come from Find, a fresh Prune
    // or a live object. If a getter throws during a full refresh, the values read before it stay
    // updated.
    static void Refresh(Entry& entry, std::string_view property) {
        const DebugOptionObject& object = *entry.object;
        // Properties added after registration get a slot here.
        entry.values.resize(object.properties().size());
        if (property.empty()) {
            for (std::size_t i = 0; i < entry.values.size(); ++i) entry.values[i] = object.Read(i);
            return;
        }
        const auto index = object.FindProperty(property);
        if (!index) {
            throw std::invalid_argument("debug option '" + object.name() + "' has no property '" +
                                        std::string(property) + "' to refresh");
        }
        entry.values[*index] = object.Read(*index);
    }
};

DebugOptions::Registration::Registration(Registration&& other) noexcept
    : m_state(std::move(other.m_state)), m_id(other.m_id) {
    // Moving empties the weak pointer but not the plain id, which is cleared by hand.
    other.m_id = 0;
}

DebugOptions::Registration& DebugOptions::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        Reset();
        m_state = std::move(other.m_state);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

void DebugOptions::Registration::Reset() {
    // Once the registry is gone the lock fails and just the handle is cleared. A second call finds
    // an empty pointer and does nothing.
    if (std::shared_ptr<State> state = m_state.lock()) state->Remove(m_id);
    m_state.reset();
    m_id = 0;
}

bool DebugOptions::Registration::active() const {
    const std::shared_ptr<State> state = m_state.lock();
    return state && state->Find(m_id) != nullptr;
}

DebugOptions::DebugOptions() : m_state(std::make_shared<State>()) {}

DebugOptions::~DebugOptions() = default;

DebugOptions::Registration DebugOptions::Register(std::string category, DebugOptionObject& object) {
    if (category.empty()) {
        throw std::invalid_argument("debug option '" + object.name() + "' needs a category to be listed under");
    }
    // Must precede the duplicate check, which compares addresses: a new object may sit where a
    // dead one was and would be taken for it.
    m_state->Prune();
    for (const auto& e : m_state->entries) {
        if (e->object == &object && e->category == category) {
            throw std::logic_error("debug option '" + object.name() + "' is already registered under '" + category +
                                   "'");
        }
    }
    auto entry = std::make_unique<Entry>();
    entry->id = m_state->nextId++;
    entry->category = std::move(category);
    entry->object = &object;
    entry->lifetime = object.lifetime();
    // Runs while the entry is still local, so a throwing getter costs an id and nothing else.
    State::Refresh(*entry, {});
    entry->changed = object.propertyChanged.Subscribe(
        [state = std::weak_ptr<State>(m_state), id = entry->id](std::string_view property) {
            const std::shared_ptr<State> alive = state.lock();
            if (!alive) return;
            if (Entry* found = alive->Find(id)) State::Refresh(*found, property);
        });
    // Reads entry->category because the parameter has been moved from. No Prune may come between
    // this and the push below, as it would drop a category that has no entry yet.
    if (std::find(m_state->categories.begin(), m_state->categories.end(), entry->category) ==
        m_state->categories.end()) {
        m_state->categories.push_back(entry->category);
    }
    const EntryId id = entry->id;
    m_state->entries.push_back(std::move(entry));
    return Registration(m_state, id);
}

std::vector<std::string> DebugOptions::categories() const {
    m_state->Prune();
    return m_state->categories;
}

std::vector<const DebugOptions::Entry*> DebugOptions::EntriesIn(std::string_view category) const {
    m_state->Prune();
    std::vector<const Entry*> out;
    for (const auto& e : m_state->entries) {
        if (e->category == category) out.push_back(e.get());
    }
    return out;
}

const DebugOptions::Entry* DebugOptions::Find(EntryId id) const { return m_state->Find(id); }

std::size_t DebugOptions::size() const {
    m_state->Prune();
    return m_state->entries.size();
}

bool DebugOptions::Write(EntryId id, std::size_t property, const DebugValue& value) {
    Entry* entry = m_state->Find(id);
    if (!entry) return false;
    entry->object->Write(property, value);
    // The setter may have unregistered this very entry.
    if ((entry = m_state->Find(id)) != nullptr) {
        // If the setter clamps to 4, writing 5 leaves 4 in the cache.
        State::Refresh(*entry, entry->object->properties().at(property).name);
    }
    return true;
}

bool DebugOptions::Invoke(EntryId id, std::size_t operation) {
    Entry* entry = m_state->Find(id);
    if (!entry) return false;
    // Held: the operation may unregister the entry, or the registry's last owner may drop it.
    const std::shared_ptr<State> keep = m_state;
    // The cache is not read again afterwards; values the operation changes show up through
    // propertyChanged or a later refresh.
    entry->object->Invoke(operation);
    return true;
}

void DebugOptions::Refresh(EntryId id, std::string_view property) {
    if (Entry* entry = m_state->Find(id)) State::Refresh(*entry, property);
}

void DebugOptions::RefreshAll() {
    // Needed before the loop, which reaches each object unchecked. Getters must not register or
    // unregister entries, since the loop walks the live vector.
    m_state->Prune();
    for (auto& e : m_state->entries) State::Refresh(*e, {});
}

}  // namespace Engine
