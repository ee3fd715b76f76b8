#pragma once

#include "engine/reflect/EditorEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace InteractablesTests {

// A target for editor-wired events that counts its calls.
class EventCounter : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<EventCounter>& builder);

    void Count() { ++count; }
    // An event calling Count on this counter.
    Engine::EditorEvent Event();

    int count = 0;
};

}  // namespace InteractablesTests
