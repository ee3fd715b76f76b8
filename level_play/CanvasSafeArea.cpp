#include "level_play/CanvasSafeArea.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/runtime/Screen.h"

namespace Game {

void CanvasSafeArea::Reflect(Engine::TypeBuilder<CanvasSafeArea>& /*builder*/) {}

void CanvasSafeArea::Awake() {
    _panel = GetComponent<Engine::RectTransform>();
    Refresh();
}

void CanvasSafeArea::Update() { Refresh(); }

void CanvasSafeArea::Refresh() {
    const Engine::Rect area = Engine::Screen::safeArea();
    if (area == _lastSafeArea) return;
    ApplySafeArea(area);
}

void CanvasSafeArea::ApplySafeArea(const Engine::Rect& area) {
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    Engine::RectTransform* panel = _panel.Get();
    // Without a screen size there is nothing to divide by; leaving _lastSafeArea as it was retries on
    // the next frame.
    if (!panel || width <= 0.0f || height <= 0.0f) return;
    _lastSafeArea = area;
    const Engine::Vector2 screen(width, height);
    panel->SetAnchors(area.position() / screen, (area.position() + area.size()) / screen);
}

}  // namespace Game

ENGINE_COMPONENT(Game::CanvasSafeArea)
