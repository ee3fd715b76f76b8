#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/reflect/EditorEvent.h"
#include "level_play/AnnouncerData.h"
#include "minigames/money/ItemsContainer.h"

namespace Zarvo::Meta::Core {
class UIManager;
}

namespace Game {

class FxManager;
class UltravioletItem;

// A tray of the sorting table, for marked bundles or for clear ones. A bundle dropped in is judged at
// once: a right drop plays the positive burst and a good caption, a wrong one the negative burst and a
// bad caption. The tray keeps its bundles in drop order, for the count at the end.
class MoneyContainer : public ItemsContainer, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<MoneyContainer>& builder);

    void Inject(Engine::DiContainer& container) override;

    // Takes the bundle: marks it as on a tray, hops it to the tray's position (on top of the bundles
    // already there, see m_stackStep), keeps it and announces the verdict.
    void AddItem(UltravioletItem* item);
    // The caption for the bundle (a random good one when the tray is the bundle's kind, else a random
    // bad one), playing the matching burst. Throws std::logic_error when that caption list is empty.
    AnnouncerData GetAnnouncer(const UltravioletItem& item);

    bool IsLabeledMoneyContainer() const { return m_isLabeledMoneyContainer; }
    int LabeledBundles() const;
    int ClearBundles() const;
    const std::vector<Engine::Ref<UltravioletItem>>& Items() const { return m_items; }

    bool m_isLabeledMoneyContainer = false;
    std::vector<AnnouncerData> m_badAnnouncers;
    std::vector<AnnouncerData> m_goodAnnouncers;
    // Added to the tray's position for each bundle already in it, so bundles stack instead of sinking
    // into each other; zero puts every bundle on the tray's position.
    Engine::Vector3 m_stackStep{0.0f};
    // Runs after each drop, for the tray's own feedback (a sound, a bounce).
    Engine::EditorEvent m_onItemAdded;

    Engine::Ref<Zarvo::Meta::Core::UIManager> m_uiManager;
    Engine::Ref<FxManager> m_fxManager;

private:
    std::vector<Engine::Ref<UltravioletItem>> m_items;
};

}  // namespace Game
