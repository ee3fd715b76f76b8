/*
 * Edits a text field on behalf of on-screen keys by rebuilding its whole text and putting the
 * caret back at the end.
 */
#include "minigames/click_collect_install/OnScreenKeyboard.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Utf8.h"

namespace Game {

void OnScreenKeyboard::Reflect(Engine::TypeBuilder<OnScreenKeyboard>& builder) {
    builder.Field("m_inputField", &OnScreenKeyboard::m_inputField)
        .Field("m_onKey", &OnScreenKeyboard::m_onKey)
        .Method("Type", &OnScreenKeyboard::Type)
        .Method("Backspace", &OnScreenKeyboard::Backspace);
}

void OnScreenKeyboard::Type(const std::string& characters) {
    Engine::InputField* field = m_inputField.Get();
    if (!field || characters.empty()) return;
    // A copy, because SetText replaces the field's text and the result is compared with it below.
    // In a field limited to five characters, a sixth key after "hello" leaves "hello", so m_onKey
    // stays silent.
    const std::string before = field->text();
    field->SetText(before + characters);  // the field cuts it to its limit
    field->SetCaretPosition(Engine::Utf8::Length(field->text()));
    if (field->text() != before && !m_onKey.empty()) m_onKey.Invoke();
}

void OnScreenKeyboard::Backspace() {
    Engine::InputField* field = m_inputField.Get();
    if (!field || field->text().empty()) return;
    // Decoded first so that a whole character goes: "né" is three bytes but two code points, and
    // dropping one byte would leave half of the é.
    std::u32string codePoints = Engine::Utf8::Decode(field->text());
    codePoints.pop_back();
    field->SetText(Engine::Utf8::Encode(codePoints));
    field->SetCaretPosition(codePoints.size());
    if (!m_onKey.empty()) m_onKey.Invoke();
}

}  // namespace Game

ENGINE_COMPONENT(Game::OnScreenKeyboard)
