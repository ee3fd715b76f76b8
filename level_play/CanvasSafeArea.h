#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
template <class T>
class TypeBuilder;
}

namespace Game {

// Anchors its UI rectangle to the screen's safe area (away from notches and rounded corners), checked
// when created and every frame after, so a rotation or a changed safe area is picked up on the next
// frame. An unchanged safe area leaves the rectangle alone.
class CanvasSafeArea : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<CanvasSafeArea>& builder);

    const Engine::Rect& LastSafeArea() const { return _lastSafeArea; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();
    void ApplySafeArea(const Engine::Rect& area);

    Engine::Ref<Engine::RectTransform> _panel;
    Engine::Rect _lastSafeArea;
};

}  // namespace Game
