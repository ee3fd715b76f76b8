#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Game {

// One finger on the screen, as three events carrying the pointer's screen position (pixels, origin at
// the bottom-left) and the last positions for polling. EventInput fires once for the press itself and
// then for every reported move; EventInputUp once per press.
class IInputManager {
public:
    virtual ~IInputManager() = default;

    virtual Engine::Event<Engine::Vector2>& EventInputDown() = 0;
    virtual Engine::Event<Engine::Vector2>& EventInput() = 0;
    virtual Engine::Event<Engine::Vector2>& EventInputUp() = 0;
    // A finger is down.
    virtual bool IsInputHandle() const = 0;
    // The last pointer position seen (down, drag or up).
    virtual Engine::Vector2 InputPosition() const = 0;
    // Where the current or last press began; kept after the release until the next press.
    virtual Engine::Vector2 ClickInputPosition() const = 0;
    // Forgets the press and reports the screen centre through EventInput; the stored positions stay.
    virtual void ResetInput() = 0;
};

}  // namespace Game
