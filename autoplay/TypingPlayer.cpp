/*
 * Each Play works out one key from what the field holds now and taps it, keeping no record of
 * earlier taps, so a missed or wrong key is put right on a later call. A short pause after each
 * tap precedes the next reading of the field.
 */
#include "autoplay/TypingPlayer.h"

#include "autoplay/AutoplayContext.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "level_play/PuzzleLevelInfo.h"
#include "minigames/click_collect_install/OnScreenKeyboard.h"
#include "minigames/click_collect_install/StringInputTask.h"

namespace Game {

TypingPlayer::TypingPlayer(PuzzleLevelInfo& level, StringInputTask& task) : m_level(&level), m_task(&task) {}

// Passes over keys that are inactive or not interactable; the first whose text equals the label
// exactly is used.
std::optional<Engine::Vector2> TypingPlayer::KeyOf(const OnScreenKeyboard& keyboard, const std::string& label) {
    for (const Engine::Button* key : keyboard.gameObject().GetComponentsInChildren<Engine::Button>()) {
        if (!key->isActiveAndEnabled() || !key->IsInteractable()) continue;
        const Engine::Text* text = key->gameObject().GetComponentInChildren<Engine::Text>();
        if (text && text->text() == label) return ScreenLocator::CentreOf(key->gameObject());
    }
    return std::nullopt;
}

void TypingPlayer::Play(AutoplayContext& context) {
    PuzzleLevelInfo* level = m_level.Get();
    StringInputTask* task = m_task.Get();
    if (!level || !task || task->IsComplete() || !context.pointer.idle() || !m_view.Ready(context)) return;
    if (m_coolDown > 0.0f) {
        m_coolDown -= context.deltaTime;
        return;
    }
    const Engine::InputField* field = task->m_inputField.Get();
    const OnScreenKeyboard* keyboard = level->gameObject().GetComponentInChildren<OnScreenKeyboard>();
    if (!field || !keyboard) {
        m_stuck = field ? "no on-screen keyboard to type with" : "no text field to type into";
        return;
    }
    // Decoded to code points, so a letter of several UTF-8 bytes is compared and looked up as one
    // key.
    const std::u32string typed = Engine::Utf8::Decode(field->text());
    const std::u32string word = Engine::Utf8::Decode(task->m_targetString);
    // For the word "cat", "ca" asks for "t", while "cx" asks for the backspace, and so does text
    // as long as the word that has not completed the task.
    const bool onTrack = typed.size() < word.size() && word.compare(0, typed.size(), typed) == 0;
    const std::string label = onTrack ? Engine::Utf8::Encode(word.substr(typed.size(), 1)) : kBackspaceLabel;
    const std::optional<Engine::Vector2> at = KeyOf(*keyboard, label);
    if (!at) {
        m_stuck = "no key labelled '" + label + "'";
        return;
    }
    m_stuck = "the keys did not make '" + task->m_targetString + "'";
    context.pointer.Tap(*at);
    m_coolDown = kAfterKeySeconds;
}

}  // namespace Game
