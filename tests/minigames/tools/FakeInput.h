/*
 * Plays the input manager for tests, so a press, a drag or a lift happens exactly when the test
 * asks. Down, Drag and Up store the pressed flag and position before they raise an event, so a
 * handler that queries the manager from its callback sees state matching that event.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "level_play/IInputManager.h"

namespace ToolsTests {

// The finger, driven by the test: raises the input manager's events as a press, drags and a lift would.
class FakeInput : public Engine::Component, public Game::IInputManager {
public:
    Engine::Event<Engine::Vector2>& EventInputDown() override { return m_down; }
    Engine::Event<Engine::Vector2>& EventInput() override { return m_input; }
    Engine::Event<Engine::Vector2>& EventInputUp() override { return m_up; }
    bool IsInputHandle() const override { return m_pressed; }
    Engine::Vector2 InputPosition() const override { return m_position; }
    Engine::Vector2 ClickInputPosition() const override { return m_click; }
    // Clears the flag alone: listeners get no lift event.
    void ResetInput() override { m_pressed = false; }

    void Down(Engine::Vector2 at) {
        m_pressed = true;
        m_position = m_click = at;
        m_down.Invoke(at);
        // A press is also the first held input, at zero distance from the click.
        m_input.Invoke(at);
    }
    void Drag(Engine::Vector2 at) {
        m_position = at;
        m_input.Invoke(at);
    }
    void Up(Engine::Vector2 at) {
        m_pressed = false;
        m_position = at;
        m_up.Invoke(at);
    }

private:
    Engine::Event<Engine::Vector2> m_down;
    Engine::Event<Engine::Vector2> m_input;
    Engine::Event<Engine::Vector2> m_up;
    bool m_pressed = false;
    Engine::Vector2 m_position{0.0f};
    Engine::Vector2 m_click{0.0f};
};

}  // namespace ToolsTests
