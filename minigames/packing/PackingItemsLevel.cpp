/*
 * Judges a packing puzzle by footprints on the table and by which items rest in a container. Start
 * hooks two events on each listed item and stores the dead zone bounds that HasIntersection later
 * tests; OnDisable unhooks the events. Releasing an item puts an overlap flag on it, and the end
 * of its jump puts an in-container flag on it, after which HandleResult reads that second flag
 * across the whole list.
 */
#include "minigames/packing/PackingItemsLevel.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "level_play/TutorialManager.h"
#include "minigames/money/ItemsContainer.h"
#include "minigames/packing/PackableItem.h"
#include "services/audio/SoundCue.h"

namespace Game {

void PackingItemsLevel::Reflect(Engine::TypeBuilder<PackingItemsLevel>& builder) {
    builder.Base<PuzzleLevelInfo>()
        .Field("m_packableItems", &PackingItemsLevel::m_packableItems)
        .Field("m_itemsContainer", &PackingItemsLevel::m_itemsContainer)
        .Field("m_deadZone", &PackingItemsLevel::m_deadZone)
        .Field("m_hintTarget", &PackingItemsLevel::m_hintTarget);
}

void PackingItemsLevel::Start() {
    PuzzleLevelInfo::Start();
    // Guards against a second Start adding the same handlers again, which would judge each landing
    // twice.
    if (!m_subscribed) {
        for (const Engine::Ref<PackableItem>& entry : m_packableItems) {
            if (PackableItem* item = entry.Get()) {
                item->EventUnSelected().Add(this, &PackingItemsLevel::OnItemUnSelected);
                item->EventCompleteJump().Add(this, &PackingItemsLevel::OnCompleteJump);
            }
        }
        m_subscribed = true;
    }
    // A snapshot: a dead zone is where the scene put it when play began.
    m_boundsesDeadZone.clear();
    // Empty references are dropped here, so an index into the snapshot need not match one in
    // m_deadZone.
    for (const Engine::Ref<Engine::BoxCollider>& zone : m_deadZone) {
        if (const Engine::BoxCollider* box = zone.Get()) m_boundsesDeadZone.push_back(box->bounds());
    }
    if (TutorialManager* tutorials = m_tutorialManager.Get()) {
        if (Engine::RectTransform* target = m_hintTarget.Get()) {
            tutorials->ShowTutorialOver(TutorialType::DragAndDrop, *target, true);
        } else {
            tutorials->ShowTutorial(TutorialType::DragAndDrop, true);
        }
    }
}

void PackingItemsLevel::OnDisable() {
    PuzzleLevelInfo::OnDisable();
    if (!m_subscribed) return;
    // Walks the same list that Start did, so an item taken out of m_packableItems in between would
    // keep its handlers.
    for (const Engine::Ref<PackableItem>& entry : m_packableItems) {
        if (PackableItem* item = entry.Get()) {
            item->EventUnSelected().Remove(this, &PackingItemsLevel::OnItemUnSelected);
            item->EventCompleteJump().Remove(this, &PackingItemsLevel::OnCompleteJump);
        }
    }
    m_subscribed = false;
}

// Height is ignored. With a spanning X 0 to 1 and b spanning X 1 to 2, 1 > 1 is false, so X does
// not part them and Z decides.
bool PackingItemsLevel::Overlap(const Engine::Bounds& a, const Engine::Bounds& b) {
    const bool apartX = b.max().x < a.min().x || b.min().x > a.max().x;
    const bool apartZ = b.max().z < a.min().z || b.min().z > a.max().z;
    return !apartX && !apartZ;
}

void PackingItemsLevel::OnItemUnSelected(PackableItem* item) {
    if (item) item->SetHasIntersection(HasIntersection(*item));
}

bool PackingItemsLevel::HasIntersection(const PackableItem& item) const {
    // An item without bounds gets an empty footprint and so overlaps nothing.
    const std::vector<Engine::Bounds> footprint = item.Boundses().value_or(std::vector<Engine::Bounds>{});
    for (const Engine::Ref<PackableItem>& entry : m_packableItems) {
        const PackableItem* other = entry.Get();
        // The item is in the list itself and would otherwise collide with its own footprint.
        if (!other || other == &item) continue;
        const std::vector<Engine::Bounds> obstacle = other->Boundses().value_or(std::vector<Engine::Bounds>{});
        for (const Engine::Bounds& a : footprint) {
            for (const Engine::Bounds& b : obstacle) {
                if (Overlap(a, b)) return true;
            }
            for (const Engine::Bounds& d : m_boundsesDeadZone) {
                if (Overlap(a, d)) return true;
            }
        }
    }
    return false;
}

void PackingItemsLevel::OnCompleteJump(PackableItem* item) {
    if (!item) return;
    const ItemsContainer* box = m_itemsContainer.Get();
    // Without a container every landing counts as outside. The flag has to be set before
    // HandleResult runs, because that reads it back from the item.
    item->SetIsOnContainer(box && box->IsOnContainer(*item));
    // An item that lands in the box sounds like it; the box's content names the sound.
    if (item->IsOnContainer()) {
        if (auto* drop = box->GetComponent<Zarvo::Meta::Audio::SoundCue>()) drop->Play();
    }
    HandleResult();
    // Any finished jump hides the hint, whether or not the item ended up in the box.
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->HideTutorial(TutorialType::DragAndDrop, true);
}

void PackingItemsLevel::HandleResult() {
    for (const Engine::Ref<PackableItem>& entry : m_packableItems) {
        const PackableItem* item = entry.Get();
        if (!item) return;  // a destroyed item can never be packed
        Engine::Log::Info(item->gameObject().name() + " " + (item->IsOnContainer() ? "True" : "False"));
        // With the second of three items outside, the third is neither logged nor looked at.
        if (!item->IsOnContainer()) return;
    }
    OnLevelCompleted(-1);
}

}  // namespace Game

ENGINE_COMPONENT(Game::PackingItemsLevel)
