#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

template <class T>
class TypeBuilder;

class Text;

// A single-line text box. Pressing it (or selecting it) starts editing; while editing, typed text is
// inserted at the caret and Backspace, Delete, the arrows, Home and End edit and move. Return ends
// the edit (onEndEdit); Escape ends it too after putting back the text it started with. Losing the
// selection ends it as well. Lengths and the caret count code points, not bytes.
class InputField : public Selectable, public ITextInputHandler {
public:
    static void Reflect(TypeBuilder<InputField>& b);
    const std::string& text() const { return m_text; }
    // Cut to characterLimit; onValueChanged fires when the text changes.
    void SetText(std::string text) { Assign(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }

    // 0 for no limit. Lowering it cuts the text that is already there.
    int characterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit);

    // 0 is before the first character; clamped to the text.
    std::size_t caretPosition() const { return m_caret; }
    void SetCaretPosition(std::size_t position);

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // The Text that shows the field's contents; kept equal to text().
    void SetTextComponent(Text* text);
    Text* textComponent() const { return m_textComponent.Get(); }

    // Code only, like Slider's: content cannot wire calls that take the text.
    Event<const std::string&>& onValueChanged() { return m_onValueChanged; }
    Event<const std::string&>& onEndEdit() { return m_onEndEdit; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKeyDown(Key key) override;

protected:
    void OnDisable() override;

private:
    void Assign(std::string text, bool notify);
    void Changed();
    std::size_t length() const;

    std::string m_text;
    std::string m_textAtActivation;
    std::size_t m_caret = 0;
    int m_characterLimit = 0;
    bool m_focused = false;
    Ref<Text> m_textComponent;
    Event<const std::string&> m_onValueChanged;
    Event<const std::string&> m_onEndEdit;
};

}  // namespace Engine
