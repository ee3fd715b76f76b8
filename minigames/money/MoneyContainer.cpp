/*
 * Takes sorted bundles onto a tray, stacks them and announces whether each one belongs there.
 * AddItem places and stores the bundle, then asks GetAnnouncer for the verdict, which also plays
 * the burst, and passes the caption to the HUD. The stored list gives both the stacking height and
 * the counts that the level's score is built from.
 */
#include "minigames/money/MoneyContainer.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "level_play/FxManager.h"
#include "level_play/GamePanel.h"
#include "level_play/ServiceRef.h"
#include "meta/ui/UIManager.h"
#include "minigames/money/UltravioletItem.h"

namespace Game {

void MoneyContainer::Reflect(Engine::TypeBuilder<MoneyContainer>& builder) {
    builder.Base<ItemsContainer>()
        .Field("m_isLabeledMoneyContainer", &MoneyContainer::m_isLabeledMoneyContainer)
        .Field("m_badAnnouncers", &MoneyContainer::m_badAnnouncers)
        .Field("m_goodAnnouncers", &MoneyContainer::m_goodAnnouncers)
        .Field("m_stackStep", &MoneyContainer::m_stackStep)
        .Field("m_onItemAdded", &MoneyContainer::m_onItemAdded);
}

void MoneyContainer::Inject(Engine::DiContainer& container) {
    m_uiManager = ServiceRef(container.TryResolve<Zarvo::Meta::Core::UIManager>());
    m_fxManager = ServiceRef(container.TryResolve<FxManager>());
}

int MoneyContainer::LabeledBundles() const {
    int count = 0;
    for (const Engine::Ref<UltravioletItem>& item : m_items) {
        if (item && item->IsLabeledBundle()) ++count;
    }
    return count;
}

// Whatever is not counted as labeled is clear: three held with two labeled gives 1.
int MoneyContainer::ClearBundles() const { return static_cast<int>(m_items.size()) - LabeledBundles(); }

void MoneyContainer::AddItem(UltravioletItem* item) {
    if (!item) return;
    item->SetIsOnContainer(true);
    // The size is read before the bundle is stored, so the first lands on the tray's position and
    // the third two steps away: a step of 0.1 in Y puts it 0.2 higher.
    item->JumpTo(transform().position() + m_stackStep * static_cast<float>(m_items.size()));
    m_items.emplace_back(item);
    const AnnouncerData announcer = GetAnnouncer(*item);
    Zarvo::Meta::Core::UIManager* ui = m_uiManager.Get();
    // Without a HUD the caption is dropped, but the burst has already played inside GetAnnouncer.
    if (GamePanel* hud = ui ? ui->TryGetPanel<GamePanel>() : nullptr) hud->ShowResultText(announcer, {});
    if (!m_onItemAdded.empty()) m_onItemAdded.Invoke();
}

AnnouncerData MoneyContainer::GetAnnouncer(const UltravioletItem& item) {
    // A drop is right when both flags agree, so a clear bundle on a clear tray counts as right
    // too.
    const bool right = m_isLabeledMoneyContainer == item.IsLabeledBundle();
    const std::vector<AnnouncerData>& captions = right ? m_goodAnnouncers : m_badAnnouncers;
    if (captions.empty()) {
        throw std::logic_error("MoneyContainer '" + gameObject().path() + "': " +
                               (right ? "m_goodAnnouncers" : "m_badAnnouncers") +
                               " is empty; a tray needs at least one caption for each verdict");
    }
    // The burst comes after the empty-list check, so a call that throws plays no effect.
    if (FxManager* fx = m_fxManager.Get()) right ? fx->ShowPositive() : fx->ShowNegative();
    return captions[static_cast<std::size_t>(Engine::Random::Shared().Range(0, static_cast<int>(captions.size())))];
}

}  // namespace Game

ENGINE_COMPONENT(Game::MoneyContainer)
