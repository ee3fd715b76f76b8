#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::GameCore {
class DataModel;
}

namespace Game {

class MenuState;

// Writes the level's number into a label ("Level 3"): the level being played, or just completed while
// its result shows; in the menu, the level the play button starts. Follows the progress every frame.
class LevelNumberText : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<LevelNumberText>& builder);

    void Inject(Engine::DiContainer& container) override;

    // The number the label shows now; 0 before the progress is known.
    int LevelNumber() const;

    Engine::Ref<Engine::Text> m_text;
    // "{0}" stands for the number.
    std::string m_format = "Level {0}";

protected:
    void Update() override;

private:
    std::shared_ptr<Zarvo::Meta::GameCore::DataModel> m_progress;
    std::shared_ptr<MenuState> m_menuState;
    int m_shown = -1;
};

}  // namespace Game
