#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "level_play/IInputManager.h"

namespace Tests {

// A finger that the test puts down, moves and lifts; Lift raises EventInputUp as the real one does.
class FakeInput : public Engine::Component, public Game::IInputManager {
public:
    Engine::Event<Engine::Vector2>& EventInputDown() override { return m_down; }
    Engine::Event<Engine::Vector2>& EventInput() override { return m_move; }
    Engine::Event<Engine::Vector2>& EventInputUp() override { return m_up; }
    bool IsInputHandle() const override { return held; }
    Engine::Vector2 InputPosition() const override { return position; }
    Engine::Vector2 ClickInputPosition() const override { return position; }
    void ResetInput() override { held = false; }

    void Lift() {
        held = false;
        m_up.Invoke(position);
    }

    bool held = false;
    Engine::Vector2 position{0.0f};

private:
    Engine::Event<Engine::Vector2> m_down, m_move, m_up;
};

}  // namespace Tests
