#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Engine {
class RectTransform;
}

namespace Game {

class IInputManager;
class MoneyContainer;
class ObjectSpawner;
class UltravioletItem;
class UltravioletLamp;

// The sorting table: bundles come one at a time, the player checks each under the lamp and drops it
// into the tray for marked or for clear bundles. Each accepted drop is judged at once by its tray;
// after m_moneyBundlesCount accepted drops the sub-level completes with a score counting the mistakes
// (a clear bundle among the marked costs 1, a marked one among the clear costs 2; 0 is a perfect sort).
// A bundle dropped outside every tray hops back and stays in play.
class LabeledMoneyLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<LabeledMoneyLevel>& builder);

    void Inject(Engine::DiContainer& container) override;
    void Initialize(std::shared_ptr<LevelConfig> config) override;
    void DeInitialize() override;

    // After m_delayBeforeSpawn: the next bundle lands, the lamp lights it and its release is judged.
    void SpawnMaskable();
    // The judgement of a released bundle.
    void OnUnSelected(UltravioletItem* item);
    // The score of the trays as they are now.
    int Score() const;
    int VerifiedMoneyBundles() const { return m_verifiedMoneyBundles; }
    // The bundle in play, the one the level listens to (null between bundles).
    UltravioletItem* CurrentBundle() const { return m_currentBundle.Get(); }

    Engine::Ref<ObjectSpawner> m_objectSpawner;
    Engine::Ref<UltravioletLamp> m_ultravioletLamp;
    std::vector<Engine::Ref<MoneyContainer>> m_containers;
    int m_moneyBundlesCount = 2;
    float m_delayBeforeSpawn = 0.5f;  // seconds
    // Where the swipe and arrow hints are shown (UI elements over the table); without them the hints
    // show where the hint layer has them.
    Engine::Ref<Engine::RectTransform> m_swipeHintTarget;
    Engine::Ref<Engine::RectTransform> m_arrowHintTarget;

    Engine::Ref<IInputManager> m_inputManager;

private:
    void HandleLevelResult();
    void OnInputUp(Engine::Vector2 position);
    void Unsubscribe(UltravioletItem* item);
    void ShowHint(int type, Engine::RectTransform* target);

    Engine::DiContainer* m_container = nullptr;
    int m_verifiedMoneyBundles = 0;
    Engine::Ref<UltravioletItem> m_currentBundle;
    bool m_inputSubscribed = false;
};

}  // namespace Game
