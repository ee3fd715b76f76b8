#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// The properties animation clips may drive, by name ("localPosition.x", "active", "CanvasGroup.alpha").
// Modules outside the engine's core register theirs (UI colour, group opacity) once at start-up, before
// clips are loaded: a clip naming an unregistered property is a content error. Clips copy the entry
// they use when parsed, so unregistering later does not break them. Main thread only.
//
// Built in: localPosition.x/y/z, localEulerAngles.x/y/z, localScale.x/y/z (on the object's Transform)
// and active (stepped: on at 0.5 and above).
class PropertyBinder {
public:
    using Setter = std::function<void(GameObject&, float)>;

    struct Property {
        Setter set;
        // A stepped property jumps from key to key (no interpolation, no cross-fade), like a flag.
        bool stepped = false;
    };

    // Throws std::invalid_argument for an empty name or setter, or a name registered already.
    static void Register(std::string name, Setter setter, bool stepped = false);
    // False when the name was not registered.
    static bool Unregister(std::string_view name);
    static const Property* Find(std::string_view name);
    // Sorted.
    static std::vector<std::string> Names();
};

}  // namespace Engine
