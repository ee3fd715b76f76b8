/*
 * Keeps one sorted table from property name to setter, filled with the Transform and active
 * entries when it is first touched. Register, Unregister, Find and Names all reach it through
 * GetRegistry, so the built-in names exist before any of them looks. There is no lock around the
 * table.
 */
#include "engine/anim/PropertyBinder.h"

#include <map>
#include <stdexcept>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

using Registry = std::map<std::string, PropertyBinder::Property, std::less<>>;

// The whole vector is read and written back so that the other two axes keep their values. The axis
// is a template argument, which lets each instance be stored as a plain function with the Setter
// signature.
template <int Axis>
void SetLocalPosition(GameObject& object, float value) {
    Vector3 position = object.transform().localPosition();
    position[Axis] = value;
    object.transform().SetLocalPosition(position);
}

// Read-modify-write through Euler angles is lossy once the rotation leaves the range the decomposition
// answers in; the animator sets all animated axes of an object at once for that reason, and this entry
// is for callers that drive a single axis.
template <int Axis>
void SetLocalEuler(GameObject& object, float value) {
    Vector3 euler = object.transform().localEulerAngles();
    euler[Axis] = value;
    object.transform().SetLocalEulerAngles(euler);
}

template <int Axis>
void SetLocalScale(GameObject& object, float value) {
    Vector3 scale = object.transform().localScale();
    scale[Axis] = value;
    object.transform().SetLocalScale(scale);
}

// Built on first use, so registrations from other files' static initialisers find it ready.
Registry& GetRegistry() {
    // The lambda runs once, on the first call. A later Register of a built-in name such as
    // "active" therefore finds it taken and throws.
    static Registry registry = [] {
        Registry r;
        r.emplace("localPosition.x", PropertyBinder::Property{&SetLocalPosition<0>, false});
        r.emplace("localPosition.y", PropertyBinder::Property{&SetLocalPosition<1>, false});
        r.emplace("localPosition.z", PropertyBinder::Property{&SetLocalPosition<2>, false});
        r.emplace("localEulerAngles.x", PropertyBinder::Property{&SetLocalEuler<0>, false});
        r.emplace("localEulerAngles.y", PropertyBinder::Property{&SetLocalEuler<1>, false});
        r.emplace("localEulerAngles.z", PropertyBinder::Property{&SetLocalEuler<2>, false});
        r.emplace("localScale.x", PropertyBinder::Property{&SetLocalScale<0>, false});
        r.emplace("localScale.y", PropertyBinder::Property{&SetLocalScale<1>, false});
        r.emplace("localScale.z", PropertyBinder::Property{&SetLocalScale<2>, false});
        // The float is turned into a flag at one half: 0.49 switches the object off and 0.5
        // switches it on.
        r.emplace("active", PropertyBinder::Property{[](GameObject& object, float value) {
                                                         object.SetActive(value >= 0.5f);
                                                     },
                                                     true});
        return r;
    }();
    return registry;
}

}  // namespace

void PropertyBinder::Register(std::string name, Setter setter, bool stepped) {
    if (name.empty()) throw std::invalid_argument("PropertyBinder::Register: the property name is empty");
    if (!setter) throw std::invalid_argument("PropertyBinder::Register: no setter given for '" + name + "'");
    Registry& registry = GetRegistry();
    // Checked by hand because emplace would quietly keep the old setter when the name exists.
    if (registry.contains(name)) {
        throw std::invalid_argument("PropertyBinder::Register: '" + name +
                                    "' is registered already; unregister it first to replace it");
    }
    registry.emplace(std::move(name), Property{std::move(setter), stepped});
}

bool PropertyBinder::Unregister(std::string_view name) {
    Registry& registry = GetRegistry();
    const auto it = registry.find(name);
    if (it == registry.end()) return false;
    registry.erase(it);
    return true;
}

// The pointer leads into the map. Adding or removing other names leaves it valid, but
// unregistering this name makes it dangle, so copy the Property to keep it longer.
const PropertyBinder::Property* PropertyBinder::Find(std::string_view name) {
    const Registry& registry = GetRegistry();
    const auto it = registry.find(name);
    return it == registry.end() ? nullptr : &it->second;
}

std::vector<std::string> PropertyBinder::Names() {
    std::vector<std::string> names;
    for (const auto& [name, property] : GetRegistry()) names.push_back(name);
    return names;
}

}  // namespace Engine
