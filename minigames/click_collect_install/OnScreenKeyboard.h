#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
class InputField;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// The keys a phone player types with: each key's button is wired to Type with its character, and one
// to Backspace. They edit the text field at its end, as a keyboard with the caret at the end would,
// so the field's text-changed listeners hear every key.
class OnScreenKeyboard : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<OnScreenKeyboard>& builder);

    // Appends `characters` (UTF-8) unless the field's character limit is reached.
    void Type(const std::string& characters);
    // Removes the last character (code point); nothing on an empty field.
    void Backspace();

    Engine::Ref<Engine::InputField> m_inputField;
    // Runs after every key that changed the text (a click sound, a key punch).
    Engine::EditorEvent m_onKey;
};

}  // namespace Game
