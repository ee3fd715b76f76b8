#pragma once

#include <vector>

namespace Engine {
class RectTransform;
}

namespace Zarvo::Meta::ResultScreen {

// Cells of a layout: the rectangle's direct children that are rectangles, child 0 being the template
// the others are cloned from.
class UILayoutGroupExt {
public:
    UILayoutGroupExt() = delete;

    static std::vector<Engine::RectTransform*> GetAllChildList(Engine::RectTransform& rect);
    // The active children, each renamed "cell_000", "cell_001", ... by its place among them.
    static std::vector<Engine::RectTransform*> GetActiveCells(Engine::RectTransform& rect);
    // Clones the template until there are `cellsCount` cells besides it, activates cells 1..cellsCount,
    // deactivates the ones beyond and the template itself. Nothing without a template.
    static void SetupCellsCount(Engine::RectTransform& rect, int cellsCount);
    // A clone of `cellTemplate` under `rect` with the template's local placement, active; null without a
    // template, or when either is not a rectangle (the clone is destroyed then).
    static Engine::RectTransform* AddChild(Engine::RectTransform& rect, Engine::RectTransform* cellTemplate);
};

}  // namespace Zarvo::Meta::ResultScreen
