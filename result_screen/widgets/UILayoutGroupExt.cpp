/*
 * Keeps a pool of layout cells under a rectangle, cloned from its first rectangle child.
 * SetupCellsCount grows the pool when needed and otherwise only switches cells on or off, so
 * surplus cells stay for a later, larger count. GetActiveCells then returns the cells in use, in
 * child order; the hidden template is not among them.
 */
#include "result_screen/widgets/UILayoutGroupExt.h"

#include <fmt/format.h>

#include "engine/prefab/ObjectCloner.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Zarvo::Meta::ResultScreen {

// Children without a RectTransform are skipped, so a position in this list can differ from the
// child index.
std::vector<Engine::RectTransform*> UILayoutGroupExt::GetAllChildList(Engine::RectTransform& rect) {
    std::vector<Engine::RectTransform*> children;
    Engine::GameObject& owner = rect.gameObject();
    for (std::size_t i = 0; i < owner.childCount(); ++i) {
        if (auto* child = owner.child(i).GetComponent<Engine::RectTransform>()) children.push_back(child);
    }
    return children;
}

std::vector<Engine::RectTransform*> UILayoutGroupExt::GetActiveCells(Engine::RectTransform& rect) {
    std::vector<Engine::RectTransform*> cells;
    for (Engine::RectTransform* child : GetAllChildList(rect)) {
        if (!child->gameObject().activeSelf()) continue;
        // The size is read before the push, so numbering starts at 000 and inactive children use
        // up no number.
        child->gameObject().SetName(fmt::format("cell_{:03}", cells.size()));
        cells.push_back(child);
    }
    return cells;
}

void UILayoutGroupExt::SetupCellsCount(Engine::RectTransform& rect, int cellsCount) {
    std::vector<Engine::RectTransform*> children = GetAllChildList(rect);
    if (children.empty()) return;
    Engine::RectTransform* cellTemplate = children.front();
    const std::size_t existing = children.size();
    // One more than the cells asked for, to count the template; a negative count is taken as 0.
    const std::size_t wanted = static_cast<std::size_t>(cellsCount < 0 ? 0 : cellsCount) + 1;
    while (children.size() < wanted) {
        Engine::RectTransform* added = AddChild(rect, cellTemplate);
        // A failed clone would fail again, so stopping here avoids an endless loop.
        if (!added) break;
        children.push_back(added);
    }
    // Starts past the template. With 4 old cells and a count of 2, wanted is 3: children 1 and 2
    // go on, 3 and 4 go off.
    for (std::size_t i = 1; i < children.size(); ++i) {
        if (i < wanted) {
            children[i]->gameObject().SetActive(true);
        } else if (i < existing) {
            children[i]->gameObject().SetActive(false);
        }
    }
    if (cellTemplate->gameObject().activeSelf()) cellTemplate->gameObject().SetActive(false);
}

Engine::RectTransform* UILayoutGroupExt::AddChild(Engine::RectTransform& rect, Engine::RectTransform* cellTemplate) {
    if (!cellTemplate) return nullptr;
    Engine::GameObject& clone = Engine::ObjectCloner::Clone(cellTemplate->gameObject(), &rect.gameObject());
    auto* cloneRect = clone.GetComponent<Engine::RectTransform>();
    if (!cloneRect) {
        // Removed at once, so the failed clone does not stay behind as a child of the rectangle.
        Engine::DestroyImmediate(clone);
        return nullptr;
    }
    cloneRect->SetAnchoredPosition(cellTemplate->anchoredPosition());
    cloneRect->SetLocalScale(cellTemplate->localScale());
    cloneRect->SetLocalRotation(cellTemplate->localRotation());
    // The template is usually inactive after an earlier setup, so the clone is switched on
    // explicitly.
    clone.SetActive(true);
    return cloneRect;
}

}  // namespace Zarvo::Meta::ResultScreen
