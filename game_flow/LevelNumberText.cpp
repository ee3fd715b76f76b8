/*
 * Keeps a text label in step with the level number. Each frame the number is worked out afresh
 * from the progress data and the menu state, both looked up at injection, and the label is
 * rewritten only when the number differs from the last one handled.
 */
#include "game_flow/LevelNumberText.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game_flow/DataModel.h"
#include "game_flow/MenuState.h"

namespace Game {

void LevelNumberText::Reflect(Engine::TypeBuilder<LevelNumberText>& builder) {
    builder.Field("m_text", &LevelNumberText::m_text).Field("m_format", &LevelNumberText::m_format);
}

void LevelNumberText::Inject(Engine::DiContainer& container) {
    m_progress = container.TryResolve<Zarvo::Meta::GameCore::DataModel>();
    m_menuState = container.TryResolve<MenuState>();
}

int LevelNumberText::LevelNumber() const {
    if (!m_progress || !m_progress->HasData()) return 0;
    const Zarvo::Meta::GameCore::Data& data = m_progress->Data();
    // A null menu state counts as not being in the menu. With CurrentLevelIndex at 2 the menu
    // shows 3, whatever CurrentLevelNumber holds.
    const bool inMenu = m_menuState && m_menuState->IsOnState();
    // The number is set when a level starts; before the first start, and in the menu, the next level
    // is the one to name.
    if (inMenu || data.CurrentLevelNumber <= 0) return data.CurrentLevelIndex.Value() + 1;
    return data.CurrentLevelNumber;
}

void LevelNumberText::Update() {
    const int number = LevelNumber();
    if (number == m_shown) return;
    m_shown = number;
    Engine::Text* text = m_text.Get();
    if (!text) text = gameObject().GetComponent<Engine::Text>();
    if (!text) return;
    std::string label = m_format;
    // Only the first "{0}" is replaced; a format without it is shown unchanged.
    if (const std::size_t at = label.find("{0}"); at != std::string::npos) label.replace(at, 3, std::to_string(number));
    text->SetText(label);
}

}  // namespace Game

ENGINE_COMPONENT(Game::LevelNumberText)
