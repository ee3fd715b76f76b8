/*
 * Registers Count for lookup by name and builds editor events that call it by that same name.
 */
#include "tests/minigames/interactables/EventCounter.h"

#include "engine/reflect/TypeBuilder.h"

namespace InteractablesTests {

void EventCounter::Reflect(Engine::TypeBuilder<EventCounter>& builder) { builder.Method("Count", &EventCounter::Count); }

Engine::EditorEvent EventCounter::Event() {
    Engine::EditorEvent editorEvent;
    // Must match the name registered in Reflect.
    editorEvent.AddCall(*this, "Count");
    return editorEvent;
}

}  // namespace InteractablesTests

ENGINE_COMPONENT_AS(InteractablesTests::EventCounter, "InteractablesTests.EventCounter")
