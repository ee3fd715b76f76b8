/*
 * Compares a text field with a target string whenever the text changes. Enabling subscribes to the
 * field and disabling unsubscribes, with m_listenedField remembering which field was really
 * subscribed to. OnTextChanged leads to CheckString, which reads the field itself, so wired calls
 * and text events share one path.
 */
#include "minigames/click_collect_install/StringInputTask.h"

#include "engine/ui/EventSystem.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"
#include "engine/scene/World.h"

namespace Game {

void StringInputTask::Reflect(Engine::TypeBuilder<StringInputTask>& builder) {
    builder.Field("m_targetString", &StringInputTask::m_targetString)
        .Field("m_selectAtStartup", &StringInputTask::m_selectAtStartup)
        .Field("m_inputField", &StringInputTask::m_inputField)
        .Field("m_comleteEvent", &StringInputTask::m_comleteEvent)
        .Field("m_negativeEvent", &StringInputTask::m_negativeEvent)
        .Method("CheckString", &StringInputTask::CheckString);
}

std::size_t StringInputTask::Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    // Code points above 0xFFFF take a surrogate pair in UTF-16: "a" followed by one emoji such as
    // U+1F600 gives 1 + 2 = 3.
    for (const char32_t c : Engine::Utf8::Decode(utf8)) units += c > 0xFFFF ? 2 : 1;
    return units;
}

void StringInputTask::Awake() {
    if (!m_selectAtStartup) return;
    Engine::InputField* field = m_inputField.Get();
    Engine::UISystem* ui = gameObject().world().services().Find<Engine::UISystem>();
    Engine::EventSystem* events = ui ? &ui->eventSystem() : nullptr;
    if (field && events) events->SetSelectedGameObject(&field->gameObject());
}

void StringInputTask::OnEnable() {
    Engine::InputField* field = m_inputField.Get();
    if (!field || m_listenedField.Get() == field) return;
    field->onValueChanged().Add(this, &StringInputTask::OnTextChanged);
    m_listenedField = field;
}

void StringInputTask::OnDisable() {
    // Unsubscribes from the remembered field, since m_inputField may have been pointed elsewhere
    // in the meantime.
    if (Engine::InputField* field = m_listenedField.Get()) field->onValueChanged().Remove(this, &StringInputTask::OnTextChanged);
    m_listenedField = {};
}

void StringInputTask::OnTextChanged(const std::string&) { CheckString(); }

void StringInputTask::CheckString() {
    const Engine::InputField* field = m_inputField.Get();
    if (m_isComplete || !field) return;
    const std::string& text = field->text();
    // Too short gives no verdict. For the target "cat", "ca" is ignored, "cat" completes, and
    // "car" or "cats" runs the negative event.
    if (Utf16Length(text) < Utf16Length(m_targetString)) return;
    if (text == m_targetString) {
        // Set before the event, so a handler that changes the text and gets back here finds the
        // task done and does not complete it again.
        m_isComplete = true;
        if (!m_comleteEvent.empty()) m_comleteEvent.Invoke();
        return;
    }
    if (!m_negativeEvent.empty()) m_negativeEvent.Invoke();
}

}  // namespace Game

ENGINE_COMPONENT(Game::StringInputTask)
