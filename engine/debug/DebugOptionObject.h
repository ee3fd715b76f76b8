#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/debug/DebugValue.h"

namespace Engine {

// One named value of an option object. Without a setter it is read-only.
struct DebugProperty {
    std::string name;
    DebugValueKind kind = DebugValueKind::Bool;
    std::function<DebugValue()> get;
    std::function<void(const DebugValue&)> set;
    std::vector<std::string> choices;  // Choice: the names of indices 0..n-1
    float min = 0.0f;                  // Int and Float: shown as a slider when min < max
    float max = 0.0f;

    bool writable() const { return static_cast<bool>(set); }
    bool hasRange() const { return min < max; }
};

// One button of an option object.
struct DebugOperation {
    std::string name;
    std::function<void()> invoke;
};

// A group of tweakable values and actions that a debug tool hands to DebugOptions, described by plain
// getters, setters and callbacks so the tool needs neither the reflection layer nor any UI code:
//
//   DebugOptionObject time("Time");
//   time.Property<float>("Scale", [&] { return clock.timeScale(); }, [&](float s) { clock.SetTimeScale(s); })
//       .Range(0.0f, 4.0f)
//       .Property<int>("Frame", [&] { return int(clock.frameCount()); })   // read-only
//       .Operation("Reset scale", [&] { clock.SetTimeScale(1.0f); });
//
// The registry caches the values it shows; when one changes behind its back the tool says so with
// NotifyPropertyChanged (or raises propertyChanged itself). The object must stay where it is while
// registered, so it can be neither copied nor moved.
class DebugOptionObject {
public:
    explicit DebugOptionObject(std::string name);
    DebugOptionObject(const DebugOptionObject&) = delete;
    DebugOptionObject& operator=(const DebugOptionObject&) = delete;

    const std::string& name() const { return m_name; }

    // T is bool, int, float or std::string. Throws std::invalid_argument for an empty getter or a name
    // this object already uses.
    template <class T>
        requires(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                 std::is_same_v<T, std::string>)
    DebugOptionObject& Property(std::string name, std::function<T()> getter, std::function<void(T)> setter = {}) {
        DebugProperty property;
        property.name = std::move(name);
        property.kind = KindFor<T>();
        if (getter) property.get = [getter = std::move(getter)] { return DebugValue(getter()); };
        if (setter) {
            property.set = [setter = std::move(setter)](const DebugValue& value) { setter(std::get<T>(value)); };
        }
        return Add(std::move(property));
    }
    // An index into `choices`, shown as a drop-down. Needs at least one choice.
    DebugOptionObject& Choice(std::string name, std::vector<std::string> choices, std::function<int()> getter,
                              std::function<void(int)> setter = {});
    // Shows the last added Int or Float property as a slider over [min, max]; writes outside it are
    // still the setter's to accept or refuse. Throws std::logic_error after a property of another kind.
    DebugOptionObject& Range(float min, float max);
    DebugOptionObject& Operation(std::string name, std::function<void()> action);

    const std::vector<DebugProperty>& properties() const { return m_properties; }
    const std::vector<DebugOperation>& operations() const { return m_operations; }
    std::optional<std::size_t> FindProperty(std::string_view name) const;
    std::optional<std::size_t> FindOperation(std::string_view name) const;

    // Calls the getter. Throws std::out_of_range for an index past the end.
    DebugValue Read(std::size_t property) const;
    // Calls the setter. Throws std::logic_error for a read-only property and std::invalid_argument for a
    // value of the wrong kind or a choice index out of range; a setter may throw std::invalid_argument
    // to refuse a value.
    void Write(std::size_t property, const DebugValue& value);
    void Invoke(std::size_t operation);

    // A property's value changed without going through Write: its name, or empty when any may have.
    Event<std::string_view> propertyChanged;
    void NotifyPropertyChanged(std::string_view property = {}) { propertyChanged.Invoke(property); }

    // Expires when the object goes, so a registration it outlives cannot reach it.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

private:
    template <class T>
    static constexpr DebugValueKind KindFor() {
        if constexpr (std::is_same_v<T, bool>) return DebugValueKind::Bool;
        else if constexpr (std::is_same_v<T, int>) return DebugValueKind::Int;
        else if constexpr (std::is_same_v<T, float>) return DebugValueKind::Float;
        else return DebugValueKind::String;
    }
    DebugOptionObject& Add(DebugProperty property);
    const DebugProperty& At(std::size_t property) const;

    std::string m_name;
    std::vector<DebugProperty> m_properties;
    std::vector<DebugOperation> m_operations;
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
};

}  // namespace Engine
