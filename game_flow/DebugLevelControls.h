#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class DiContainer;
class GameObject;
class InputField;
class Text;
}  // namespace Engine

namespace Zarvo::Meta::GameCore {
class DataModel;
class GameCoreConfig;
}  // namespace Zarvo::Meta::GameCore

namespace Game {

class ILevelExit;
class ILevelResult;
class IStateComplete;

// What both forms of the debug overlay share: the hub and progress they act through, the authored
// labels, buttons and jump field, the button operations and the per-frame refresh. The forms differ in
// where they find the flow's state graph and in how they split the win and complete-sub-level buttons.
class DebugLevelControls {
public:
    virtual ~DebugLevelControls() = default;

    // Level number typed into the jump field: an integer, with blanks around it and an optional sign.
    // Anything else, and anything below 1, is level 1, since the catalogue has no level before it.
    static int ParseLevelNumber(std::string_view text);

    void OnNextLevel();
    void OnCompleteSubLevel();
    void OnWinLevel();
    void OnLoseLevel();
    void OnRestartLevel();
    // Stores the typed level as the one to play, saves, and sends the state graph straight into
    // "LevelStart", bypassing its transitions.
    void OnStartLevel();

    // Labels and buttons as the current progress and flow state call for.
    void RefreshOverlay();

    std::shared_ptr<ILevelExit> m_levelExit;
    std::shared_ptr<ILevelResult> m_levelResult;
    std::shared_ptr<IStateComplete> m_stateComplete;
    std::shared_ptr<Zarvo::Meta::GameCore::GameCoreConfig> m_gameCoreConfig;
    std::shared_ptr<Zarvo::Meta::GameCore::DataModel> m_gameManagerData;

    Engine::Ref<Engine::Text> m_levelId;
    Engine::Ref<Engine::Text> m_levelNumber;
    Engine::Ref<Engine::GameObject> m_nextLevelButton;
    Engine::Ref<Engine::GameObject> m_failLevelButton;
    Engine::Ref<Engine::GameObject> m_winLevelButton;
    Engine::Ref<Engine::GameObject> m_restartLevelButton;
    Engine::Ref<Engine::GameObject> m_completeSubLevelButton;
    Engine::Ref<Engine::InputField> m_startLevelInput;

protected:
    // Which of the win and complete-sub-level buttons a sub-level in play shows.
    enum class SubLevelButtons {
        // Complete-sub-level while more than one sub-level is left, win on the last one.
        SplitOnLastSubLevel,
        // Win always; complete-sub-level never.
        WinOnly,
    };

    explicit DebugLevelControls(SubLevelButtons subLevelButtons) : m_subLevelButtons(subLevelButtons) {}

    void InjectControls(Engine::DiContainer& container);
    // The object holding the flow's state graph; null while there is none.
    virtual Engine::Animator* StateGraph() const = 0;

private:
    std::optional<std::string> CurrentLevelId() const;

    SubLevelButtons m_subLevelButtons;
};

}  // namespace Game
