/*
 * Edits a single line of text held as UTF-8, with a caret that counts code points. Typing and
 * deleting decode the text, change it at the caret, encode it again and finish in Changed, while
 * whole-text replacement goes through Assign. Editing runs from ActivateInputField to
 * DeactivateInputField, and input outside that span is ignored. Selection, deselection, disabling
 * and keys all lead to this pair.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace Engine {

namespace {
// Typed control characters (a tab, a stray newline from a paste) have no place in a single line.
bool IsPrintable(char32_t c) { return c >= 0x20 && c != 0x7F; }
}  // namespace

std::size_t InputField::length() const { return Utf8::Length(m_text); }

void InputField::Assign(std::string text, bool notify) {
    if (m_characterLimit > 0) {
        std::u32string cps = Utf8::Decode(text);
        if (cps.size() > static_cast<std::size_t>(m_characterLimit)) {
            cps.resize(static_cast<std::size_t>(m_characterLimit));
            text = Utf8::Encode(cps);
        }
    }
    // Text that is unchanged after trimming raises no event and leaves the caret alone.
    if (text == m_text) return;
    m_text = std::move(text);
    // The new text may be shorter, and the caret must not point past its end.
    m_caret = std::min(m_caret, length());
    if (Text* shown = m_textComponent.Get()) shown->SetText(m_text);
    if (notify) m_onValueChanged.Invoke(m_text);
}

void InputField::Changed() {
    if (Text* shown = m_textComponent.Get()) shown->SetText(m_text);
    m_onValueChanged.Invoke(m_text);
}

void InputField::SetCharacterLimit(int limit) {
    m_characterLimit = std::max(limit, 0);
    // Assigning the current text again trims it to the new limit, and listeners hear of it only if
    // something was cut.
    Assign(m_text, true);
}

void InputField::SetCaretPosition(std::size_t position) { m_caret = std::min(position, length()); }

void InputField::SetTextComponent(Text* text) {
    m_textComponent = text;
    if (text) text->SetText(m_text);
}

void InputField::ActivateInputField() {
    // A repeated call while editing must not reach the lines below, or Escape would restore
    // half-edited text and the caret would jump to the end.
    if (m_focused || !IsInteractable()) return;
    m_focused = true;
    m_textAtActivation = m_text;
    m_caret = length();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the event, so a listener that deactivates the field again doesn't raise a
    // second onEndEdit.
    m_focused = false;
    m_onEndEdit.Invoke(m_text);
}

void InputField::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // Already selected after a Return: pressing again resumes editing.
    if (isSelected()) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!m_focused || !IsInteractable()) return;
    std::u32string typed = Utf8::Decode(utf8);
    // Filtered before the limit is applied, so dropped characters don't use up room.
    std::erase_if(typed, [](char32_t c) { return !IsPrintable(c); });
    std::u32string cps = Utf8::Decode(m_text);
    if (m_characterLimit > 0) {
        // With a limit of 10 and 8 characters present, a paste of 5 keeps its first 2. The
        // comparison comes first because the unsigned subtraction would wrap if the text were
        // already over the limit.
        const std::size_t room =
            cps.size() >= static_cast<std::size_t>(m_characterLimit) ? 0 : m_characterLimit - cps.size();
        if (typed.size() > room) typed.resize(room);
    }
    if (typed.empty()) return;
    m_caret = std::min(m_caret, cps.size());
    cps.insert(m_caret, typed);
    m_caret += typed.size();
    m_text = Utf8::Encode(cps);
    Changed();
}

void InputField::OnKeyDown(Key key) {
    if (!m_focused || !IsInteractable()) return;
    std::u32string cps = Utf8::Decode(m_text);
    m_caret = std::min(m_caret, cps.size());
    switch (key) {
        case Key::Backspace:
            // Nothing lies before the caret, so no change is reported.
            if (m_caret == 0) return;
            cps.erase(m_caret - 1, 1);
            --m_caret;
            m_text = Utf8::Encode(cps);
            Changed();
            return;
        case Key::Delete:
            if (m_caret >= cps.size()) return;
            cps.erase(m_caret, 1);
            m_text = Utf8::Encode(cps);
            Changed();
            return;
        case Key::LeftArrow: m_caret = m_caret > 0 ? m_caret - 1 : 0; return;
        case Key::RightArrow: m_caret = std::min(m_caret + 1, cps.size()); return;
        case Key::Home: m_caret = 0; return;
        case Key::End: m_caret = cps.size(); return;
        // Ends editing but not the selection, so a later press can resume it.
        case Key::Return: DeactivateInputField(); return;
        case Key::Escape: {
            const std::string original = m_textAtActivation;
            // Restores before deactivating, so onEndEdit receives the original text.
            // onValueChanged fires only if the text had changed.
            Assign(original, true);
            DeactivateInputField();
            return;
        }
        default: return;
    }
}

void InputField::Reflect(TypeBuilder<InputField>& b) {
    // Text is written through the variant without notification, and the text component is
    // converted between a raw pointer and a Ref.
    b.Base<Selectable>()
        .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
        .Property("text", &InputField::text, &InputField::SetTextWithoutNotify)
        .Property(
            "textComponent", [](const InputField& field) { return Ref<Text>(field.textComponent()); },
            [](InputField& field, const Ref<Text>& text) { field.SetTextComponent(text.Get()); });
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::InputField)
