/*
 * Collects properties and operations through chained calls, then serves them by index. Each
 * property ends in Add, where the getter and name checks sit, and Range edits the one added last.
 * Nothing is removed from either list, so an index stays good for the object's lifetime. Read and
 * Write go straight to the stored callbacks and cache nothing, and Write does not raise
 * propertyChanged by itself.
 */
#include "engine/debug/DebugOptionObject.h"

#include <stdexcept>

namespace Engine {

DebugOptionObject::DebugOptionObject(std::string name) : m_name(std::move(name)) {
    // Tests the member, since the parameter has been moved from by now.
    if (m_name.empty()) throw std::invalid_argument("a debug option object needs a name");
}

// Both checks come before the push, so a refused property leaves the object as it was.
DebugOptionObject& DebugOptionObject::Add(DebugProperty property) {
    if (!property.get) {
        throw std::invalid_argument("debug option '" + m_name + "': property '" + property.name + "' has no getter");
    }
    if (FindProperty(property.name)) {
        throw std::invalid_argument("debug option '" + m_name + "' already has a property '" + property.name + "'");
    }
    m_properties.push_back(std::move(property));
    return *this;
}

DebugOptionObject& DebugOptionObject::Choice(std::string name, std::vector<std::string> choices,
                                             std::function<int()> getter, std::function<void(int)> setter) {
    if (choices.empty()) {
        throw std::invalid_argument("debug option '" + m_name + "': choice '" + name + "' lists no choices");
    }
    DebugProperty property;
    property.name = std::move(name);
    property.kind = DebugValueKind::Choice;
    property.choices = std::move(choices);
    // An empty getter must not be wrapped: the lambda would count as a getter, pass the check in
    // Add and fail only when read. In the same way, wrapping an empty setter would make a
    // read-only property look writable.
    if (getter) property.get = [getter = std::move(getter)] { return DebugValue(getter()); };
    if (setter) property.set = [setter = std::move(setter)](const DebugValue& value) { setter(std::get<int>(value)); };
    return Add(std::move(property));
}

DebugOptionObject& DebugOptionObject::Range(float min, float max) {
    // The empty test must come first, because back() needs an element. An operation added in
    // between does no harm, as it goes into the other list.
    if (m_properties.empty() ||
        (m_properties.back().kind != DebugValueKind::Int && m_properties.back().kind != DebugValueKind::Float)) {
        throw std::logic_error("debug option '" + m_name + "': Range() follows an int or float property");
    }
    // Written as a negation so that a NaN bound is refused too, since comparing with NaN gives
    // false.
    if (!(min < max)) {
        throw std::invalid_argument("debug option '" + m_name + "': range of '" + m_properties.back().name +
                                    "' needs min < max");
    }
    m_properties.back().min = min;
    m_properties.back().max = max;
    return *this;
}

// Names are unique among operations only; a property may carry the same name.
DebugOptionObject& DebugOptionObject::Operation(std::string name, std::function<void()> action) {
    if (!action) throw std::invalid_argument("debug option '" + m_name + "': operation '" + name + "' has no action");
    if (FindOperation(name)) {
        throw std::invalid_argument("debug option '" + m_name + "' already has an operation '" + name + "'");
    }
    m_operations.push_back({std::move(name), std::move(action)});
    return *this;
}

// Gives an index rather than a pointer, because a later addition may move the elements of the
// vector.
std::optional<std::size_t> DebugOptionObject::FindProperty(std::string_view name) const {
    for (std::size_t i = 0; i < m_properties.size(); ++i) {
        if (m_properties[i].name == name) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> DebugOptionObject::FindOperation(std::string_view name) const {
    for (std::size_t i = 0; i < m_operations.size(); ++i) {
        if (m_operations[i].name == name) return i;
    }
    return std::nullopt;
}

const DebugProperty& DebugOptionObject::At(std::size_t property) const {
    if (property >= m_properties.size()) {
        throw std::out_of_range("debug option '" + m_name + "' has " + std::to_string(m_properties.size()) +
                                " properties; there is no property " + std::to_string(property));
    }
    return m_properties[property];
}

DebugValue DebugOptionObject::Read(std::size_t property) const { return At(property).get(); }

void DebugOptionObject::Write(std::size_t index, const DebugValue& value) {
    const DebugProperty& property = At(index);
    if (!property.writable()) {
        throw std::logic_error("debug option '" + m_name + "': property '" + property.name + "' is read-only");
    }
    // KindOf reports a choice index as Int, so Choice has to be mapped before comparing. The match
    // is exact: an int 1 written to a float property is refused, not converted. This is also what
    // lets the stored setter call std::get without a mismatch.
    const DebugValueKind wanted = property.kind == DebugValueKind::Choice ? DebugValueKind::Int : property.kind;
    if (KindOf(value) != wanted) {
        throw std::invalid_argument("debug option '" + m_name + "': property '" + property.name + "' takes " +
                                    Describe(property.kind) + ", not " + Describe(KindOf(value)));
    }
    if (property.kind == DebugValueKind::Choice) {
        const int choice = std::get<int>(value);
        // With three choices 0 to 2 pass, while -1 and 3 throw. The size() - 1 in the message
        // cannot wrap, because Choice refuses an empty list.
        if (choice < 0 || static_cast<std::size_t>(choice) >= property.choices.size()) {
            throw std::invalid_argument("debug option '" + m_name + "': choice " + std::to_string(choice) + " of '" +
                                        property.name + "' is outside 0.." +
                                        std::to_string(property.choices.size() - 1));
        }
    }
    property.set(value);
}

void DebugOptionObject::Invoke(std::size_t operation) {
    if (operation >= m_operations.size()) {
        throw std::out_of_range("debug option '" + m_name + "' has " + std::to_string(m_operations.size()) +
                                " operations; there is no operation " + std::to_string(operation));
    }
    // A copy: the action may add operations to this object.
    const std::function<void()> action = m_operations[operation].invoke;
    action();
}

}  // namespace Engine
