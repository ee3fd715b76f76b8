#pragma once

#include <optional>

namespace Engine {
class Button;
}

namespace Zarvo::Meta::Core {
class UIManager;
}

namespace Game {

// The button a player presses to move the flow on, on whichever panel shows one: the start menu's
// play, the result screen's continue (declining a multiplier offer: the bot watches no videos), or the
// plain complete panel's continue.
struct FlowButton {
    Engine::Button* button = nullptr;
    // Shown in full and taking touches.
    bool ready = false;
    // Pressing it ends a level (the result screen or the complete panel).
    bool endsLevel = false;
};

std::optional<FlowButton> FindFlowButton(const Zarvo::Meta::Core::UIManager& ui);

}  // namespace Game
