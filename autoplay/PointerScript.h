#pragma once

#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace Game {

// A finger's plan: taps, presses, strokes and pauses, played out in game time as pointer events. Each
// Update hands over the events of one frame. A frame carries at most one press or lift, so every
// receiver sees the finger down for at least a frame before it lifts.
class PointerScript {
public:
    // Long enough for a UI button and a collider to see the press on separate frames.
    static constexpr float kTapHoldSeconds = 0.05f;

    // Press at `at`, hold, lift there.
    void Tap(Engine::Vector2 at, float holdSeconds = kTapHoldSeconds);
    // Press at the first point, glide through the others at `speed` pixels per second, lift at the last.
    // A path of one point is a tap. Speeds at or below 0 are refused (std::invalid_argument). With
    // `holdAtEndSeconds` the finger rests at the last point that long before it lifts (what it drags
    // settles there first).
    void Stroke(const std::vector<Engine::Vector2>& path, float speed, float holdAtEndSeconds = 0.0f);
    // Moves the finger, down or not, through the path at `speed` pixels per second without pressing or
    // lifting: a drag that goes on after the player has looked at what it holds. Speeds at or below 0
    // are refused (std::invalid_argument).
    void Glide(const std::vector<Engine::Vector2>& path, float speed);
    // Press and stay down until Release.
    void Press(Engine::Vector2 at);
    // Lift wherever the finger is, once what is queued before has played.
    void Release();
    // Glide to `to` over `seconds`, pressed or not; a press held meanwhile drags. A frame reports one
    // move, to where the finger is at its end, so a jump (0 seconds) lands in the next frame, or within
    // the first step of whatever glide follows it there.
    void MoveTo(Engine::Vector2 to, float seconds);
    void Wait(float seconds);
    // Drops what is still to come; a finger still down lifts in the next frame.
    void Cancel();

    // Advances the plan by `deltaTime` seconds (game time) and appends this frame's events to `out`.
    void Update(float deltaTime, std::vector<Engine::InputEvent>& out);

    // Nothing left to play; the finger may still be held down after a Press.
    bool idle() const { return m_steps.empty(); }
    bool pressed() const { return m_pressed; }
    // How many presses Update has handed over so far: a sub-level won with none while it was up was
    // not won by touch.
    long long presses() const { return m_presses; }
    Engine::Vector2 position() const { return m_position; }
    int pointerId() const { return m_pointerId; }
    void SetPointerId(int id) { m_pointerId = id; }

private:
    struct Step {
        enum class Kind { Down, Move, Up, Wait } kind;
        Engine::Vector2 to{0.0f};
        float seconds = 0.0f;  // Move and Wait
    };

    std::deque<Step> m_steps;
    float m_stepTime = 0.0f;      // seconds spent in the front step
    Engine::Vector2 m_moveFrom{0.0f};
    bool m_moveStarted = false;
    bool m_pressed = false;
    Engine::Vector2 m_position{0.0f};
    int m_pointerId = 0;
    long long m_presses = 0;
};

}  // namespace Game
