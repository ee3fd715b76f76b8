#pragma once

#include "engine/reflect/EditorEvent.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// An editor-wired event that runs a while after it is invoked. Authored as
//   {"m_editorEvent": [...calls...], "m_delay": 0.5}
// A plain record, so level components and mechanics can hold lists of them.
struct CustomEditorEvent {
    static void Reflect(Engine::TypeBuilder<CustomEditorEvent>& builder);

    // Starts a tween timer of m_delay seconds; the calls run from its completion, never inside this
    // call, even for a delay of 0. The calls are taken as they are now, so the record may go away
    // meanwhile; targets destroyed by then are skipped.
    void Invoke() const;

    Engine::EditorEvent m_editorEvent;
    float m_delay = 0.0f;  // seconds
};

}  // namespace Game
