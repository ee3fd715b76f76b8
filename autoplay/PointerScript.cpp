#include "autoplay/PointerScript.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Game {

void PointerScript::Tap(Engine::Vector2 at, float holdSeconds) {
    Press(at);
    Wait(holdSeconds);
    Release();
}

void PointerScript::Stroke(const std::vector<Engine::Vector2>& path, float speed, float holdAtEndSeconds) {
    if (!(speed > 0.0f)) {
        throw std::invalid_argument("PointerScript::Stroke: the speed must be above 0 pixels per second, got " +
                                    std::to_string(speed));
    }
    if (path.empty()) return;
    Press(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float length = glm::length(path[i] - path[i - 1]);
        m_steps.push_back({Step::Kind::Move, path[i], length / speed});
    }
    if (holdAtEndSeconds > 0.0f) Wait(holdAtEndSeconds);
    Release();
}

void PointerScript::Glide(const std::vector<Engine::Vector2>& path, float speed) {
    if (!(speed > 0.0f)) {
        throw std::invalid_argument("PointerScript::Glide: the speed must be above 0 pixels per second, got " +
                                    std::to_string(speed));
    }
    // The length of each leg is only known when it starts (the finger may be anywhere by then), so the
    // first leg is timed from where the finger was last told to be.
    Engine::Vector2 from = m_position;
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
        if (it->kind == Step::Kind::Down || it->kind == Step::Kind::Move) {
            from = it->to;
            break;
        }
    }
    for (const Engine::Vector2& to : path) {
        m_steps.push_back({Step::Kind::Move, to, glm::length(to - from) / speed});
        from = to;
    }
}

void PointerScript::Press(Engine::Vector2 at) { m_steps.push_back({Step::Kind::Down, at, 0.0f}); }

void PointerScript::Release() { m_steps.push_back({Step::Kind::Up, Engine::Vector2(0.0f), 0.0f}); }

void PointerScript::MoveTo(Engine::Vector2 to, float seconds) {
    m_steps.push_back({Step::Kind::Move, to, std::max(0.0f, seconds)});
}

void PointerScript::Wait(float seconds) { m_steps.push_back({Step::Kind::Wait, Engine::Vector2(0.0f), std::max(0.0f, seconds)}); }

void PointerScript::Cancel() {
    m_steps.clear();
    m_stepTime = 0.0f;
    m_moveStarted = false;
    // The lift has to be queued after the clear, or it would be dropped with the rest.
    if (m_pressed) Release();
}

void PointerScript::Update(float deltaTime, std::vector<Engine::InputEvent>& out) {
    float budget = std::max(0.0f, deltaTime);
    bool moved = false;
    while (!m_steps.empty()) {
        Step& step = m_steps.front();
        if (step.kind == Step::Kind::Down || step.kind == Step::Kind::Up) {
            if (moved) break;  // the next frame
            if (step.kind == Step::Kind::Down && m_pressed) {
                // Pressed again while down: lift first, press in the next frame.
                m_pressed = false;
                out.push_back(Engine::InputEvent::PointerUp(m_position, m_pointerId));
                break;
            }
            if (step.kind == Step::Kind::Down) {
                m_position = step.to;
                m_pressed = true;
                ++m_presses;
                out.push_back(Engine::InputEvent::PointerDown(m_position, m_pointerId));
            } else if (m_pressed) {
                m_pressed = false;
                out.push_back(Engine::InputEvent::PointerUp(m_position, m_pointerId));
            }
            // What follows a press or lift starts with the next frame: the events of this one reach the
            // game at the start of that frame, so its time is not yet time held or moved.
            m_steps.pop_front();
            break;
        }
        if (!m_moveStarted) {
            m_moveFrom = m_position;
            m_moveStarted = true;
            m_stepTime = 0.0f;
        }
        const float left = step.seconds - m_stepTime;
        if (budget < left) {
            m_stepTime += budget;
            if (step.kind == Step::Kind::Move) {
                m_position = m_moveFrom + (step.to - m_moveFrom) * (m_stepTime / step.seconds);
                moved = true;
            }
            break;
        }
        budget -= left;
        if (step.kind == Step::Kind::Move) {
            m_position = step.to;
            moved = true;
        }
        m_moveStarted = false;
        m_stepTime = 0.0f;
        m_steps.pop_front();
    }
    if (moved && m_pressed) out.push_back(Engine::InputEvent::PointerMove(m_position, m_pointerId));
}

}  // namespace Game
