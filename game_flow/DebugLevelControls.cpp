/*
 * Carries out the overlay's buttons and redraws its labels. Most operations forward to the hub
 * interfaces taken in InjectControls, which must run before any of them; the level jump instead
 * writes the progress and restarts the state graph itself. RefreshOverlay reads the progress and
 * the graph's current state anew on each call and derives every button's visibility from them, so
 * nothing is remembered between frames.
 */
#include "game_flow/DebugLevelControls.h"

#include <cctype>
#include <charconv>
#include <exception>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/GameState.h"
#include "game_flow/ILevelExit.h"
#include "game_flow/ILevelResult.h"
#include "game_flow/IStateComplete.h"
#include "game_flow/LevelsConfig.h"

namespace Game {

namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& button, bool shown) {
    // SetActive is called only on a real change, since the refresh asks for the same visibility
    // again and again.
    if (Engine::GameObject* object = button.Get(); object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

int DebugLevelControls::ParseLevelNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text: " +12 " gives 12, while "12a", an empty field or a
    // value too large for int gives 1.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return 1;
    return number < 1 ? 1 : number;
}

void DebugLevelControls::InjectControls(Engine::DiContainer& container) {
    m_levelExit = container.Resolve<ILevelExit>();
    m_levelResult = container.Resolve<ILevelResult>();
    m_stateComplete = container.Resolve<IStateComplete>();
    m_gameCoreConfig = container.Resolve<Zarvo::Meta::GameCore::GameCoreConfig>();
    m_gameManagerData = container.Resolve<Zarvo::Meta::GameCore::DataModel>();
}

void DebugLevelControls::OnNextLevel() { m_stateComplete->OnStateComplete(); }

// No state listens to this while a sub-level is in play; it is kept as the overlay has always had it.
void DebugLevelControls::OnCompleteSubLevel() { m_stateComplete->OnStateComplete(); }

void DebugLevelControls::OnWinLevel() { m_levelResult->OnLevelComplete(); }

void DebugLevelControls::OnLoseLevel() { m_levelResult->OnLevelFail(); }

void DebugLevelControls::OnRestartLevel() { m_levelResult->OnLevelRestart(); }

void DebugLevelControls::OnStartLevel() {
    const Engine::InputField* input = m_startLevelInput.Get();
    const int number = ParseLevelNumber(input ? input->text() : std::string());
    // The typed number counts from 1 and the index from 0, so level 7 is stored as 6.
    m_gameManagerData->Data().CurrentLevelIndex.SetValue(number - 1);
    m_gameManagerData->Save();
    if (Engine::Animator* graph = StateGraph()) {
        // The index is already stored and saved by now, so the restarted state finds the new
        // level.
        graph->Play(GameState::LevelStartState);
    } else {
        Engine::Log::Warning("Debug jump to level " + std::to_string(number) +
                             ": no state graph to restart; the level starts with the next level start");
    }
}

std::optional<std::string> DebugLevelControls::CurrentLevelId() const {
    try {
        return m_gameCoreConfig->LevelsConfig().GetLevelConfig(m_gameManagerData->Data().CurrentLevelIndex.Value()).LevelId;
    } catch (const std::exception&) {
        // A catalogue that cannot answer is reported where the flow asks it; the overlay just shows no id.
        return std::nullopt;
    }
}

void DebugLevelControls::RefreshOverlay() {
    // Before injection there is no progress to show, and the refresh does nothing.
    if (!m_gameManagerData) return;
    if (Engine::Text* label = m_levelNumber.Get()) {
        label->SetText("Level number: " + std::to_string(m_gameManagerData->Data().CurrentLevelIndex.Value() + 1));
    }
    if (Engine::Text* label = m_levelId.Get()) label->SetText("Level ID: " + CurrentLevelId().value_or(""));

    const Engine::Animator* graph = StateGraph();
    // Without a graph or its controller every state test is false, which hides all five buttons.
    auto isIn = [graph](const char* state) { return graph && graph->controller() && graph->IsName(0, state); };
    const bool inSubLevel = isIn(GameState::SubLevelStartState);
    const bool inComplete = isIn(GameState::LevelCompleteState);
    const bool inFail = isIn(GameState::LevelFailState);

    SetShown(m_failLevelButton, inSubLevel);
    SetShown(m_nextLevelButton, inComplete);
    SetShown(m_restartLevelButton, inComplete || inFail);
    // This form needs no count of the remaining sub-levels, so it settles both buttons and leaves
    // before the count is read.
    if (m_subLevelButtons == SubLevelButtons::WinOnly) {
        SetShown(m_completeSubLevelButton, false);
        SetShown(m_winLevelButton, inSubLevel);
        return;
    }
    const char* subLevels = GameState::Parameters.SubLevels;
    // A graph lacking the parameter counts as 0 left, which offers the win button.
    const int left = graph && graph->HasParameter(subLevels) ? graph->GetInteger(subLevels) : 0;
    // The two conditions exclude each other: with 3 left only complete-sub-level shows, with 1
    // left only win.
    SetShown(m_completeSubLevelButton, inSubLevel && left > 1);
    SetShown(m_winLevelButton, inSubLevel && left < 2);
}

}  // namespace Game
