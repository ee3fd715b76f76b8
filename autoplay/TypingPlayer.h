#pragma once

#include <optional>
#include <string>

#include "autoplay/ISubLevelPlayer.h"
#include "autoplay/SettledView.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Game {

class OnScreenKeyboard;
class PuzzleLevelInfo;
class StringInputTask;

// Types the word a sub-level asks for on its on-screen keyboard, key by key: the next letter while what
// is typed so far is the start of the word, the backspace key (labelled "DEL") otherwise.
class TypingPlayer : public ISubLevelPlayer {
public:
    static constexpr float kAfterKeySeconds = 0.2f;
    static constexpr const char* kBackspaceLabel = "DEL";

    TypingPlayer(PuzzleLevelInfo& level, StringInputTask& task);

    void Play(AutoplayContext& context) override;
    void OnWon(AutoplayContext& context) override { SettledView::Won(context); }
    std::string Stuck() const override { return m_stuck; }

    // The screen centre of the key of `keyboard` whose label reads `label`.
    static std::optional<Engine::Vector2> KeyOf(const OnScreenKeyboard& keyboard, const std::string& label);

private:
    Engine::Ref<PuzzleLevelInfo> m_level;
    Engine::Ref<StringInputTask> m_task;
    SettledView m_view;
    float m_coolDown = 0.0f;
    std::string m_stuck;
};

}  // namespace Game
