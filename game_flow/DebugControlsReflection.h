/*
 * Registers the shared overlay members on a concrete overlay's type builder, so that both forms
 * expose one set of names. The constraint admits only types derived from DebugLevelControls, which
 * is what lets one list of base-class members serve them all. Whatever belongs to a single form is
 * registered by that form's own Reflect.
 */
#pragma once

#include <concepts>

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game_flow/DebugLevelControls.h"

namespace Game {

// The authored fields and editor-callable buttons both overlay forms list under the same names.
template <class T>
    requires std::derived_from<T, DebugLevelControls>
void ReflectDebugLevelControls(Engine::TypeBuilder<T>& builder) {
    // The names are plain strings, so renaming a member in code does not change the name listed
    // here.
    builder.Field("m_levelId", &DebugLevelControls::m_levelId)
        .Field("m_levelNumber", &DebugLevelControls::m_levelNumber)
        .Field("m_nextLevelButton", &DebugLevelControls::m_nextLevelButton)
        .Field("m_failLevelButton", &DebugLevelControls::m_failLevelButton)
        .Field("m_winLevelButton", &DebugLevelControls::m_winLevelButton)
        .Field("m_restartLevelButton", &DebugLevelControls::m_restartLevelButton)
        .Field("m_completeSubLevelButton", &DebugLevelControls::m_completeSubLevelButton)
        .Field("m_startLevelInput", &DebugLevelControls::m_startLevelInput)
        .Method("OnNextLevel", &DebugLevelControls::OnNextLevel)
        .Method("OnCompleteSubLevel", &DebugLevelControls::OnCompleteSubLevel)
        .Method("OnWinLevel", &DebugLevelControls::OnWinLevel)
        .Method("OnLoseLevel", &DebugLevelControls::OnLoseLevel)
        .Method("OnRestartLevel", &DebugLevelControls::OnRestartLevel)
        .Method("OnStartLevel", &DebugLevelControls::OnStartLevel);
}

}  // namespace Game
