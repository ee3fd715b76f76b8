#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
class InputField;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// A word to type into a text field. The verdict comes as soon as the text is as long as the target:
// an exact, case-sensitive match completes the task once; any other text of that length (or longer)
// runs the negative event, again for every change while it stays wrong.
//
// The field's text-changed event can only be heard from code, so the task listens to it itself while
// it is enabled; CheckString stays callable from wired events too.
class StringInputTask : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<StringInputTask>& builder);

    void CheckString();
    bool IsComplete() const { return m_isComplete; }

    // Length in UTF-16 code units, as text boxes on phones count it: a character beyond the basic
    // plane counts twice.
    static std::size_t Utf16Length(std::string_view utf8);

    std::string m_targetString;
    bool m_selectAtStartup = false;
    Engine::Ref<Engine::InputField> m_inputField;
    Engine::EditorEvent m_comleteEvent;
    Engine::EditorEvent m_negativeEvent;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTextChanged(const std::string& text);

    bool m_isComplete = false;
    Engine::Ref<Engine::InputField> m_listenedField;
};

}  // namespace Game
