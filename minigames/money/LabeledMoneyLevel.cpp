/*
 * Runs the sorting round as a loop of spawn, release and judgement. Initialize injects the trays,
 * starts the first delayed spawn and shows the hints; each spawned bundle then reports its release
 * to OnUnSelected. A release over a tray adds the bundle there and either starts the next spawn or
 * completes the level, while a release elsewhere leaves the subscription in place for another try.
 * The trays hold the sorted bundles, and the score is computed from them at the end.
 */
#include "minigames/money/LabeledMoneyLevel.h"

#include "engine/runtime/TweenFacade.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "level_play/IInputManager.h"
#include "level_play/ServiceRef.h"
#include "level_play/TutorialManager.h"
#include "minigames/money/MoneyContainer.h"
#include "minigames/money/ObjectSpawner.h"
#include "minigames/money/UltravioletItem.h"
#include "minigames/money/UltravioletLamp.h"

namespace Game {

void LabeledMoneyLevel::Reflect(Engine::TypeBuilder<LabeledMoneyLevel>& builder) {
    builder.Base<PuzzleLevelInfo>()
        .Field("m_objectSpawner", &LabeledMoneyLevel::m_objectSpawner)
        .Field("m_ultravioletLamp", &LabeledMoneyLevel::m_ultravioletLamp)
        .Field("m_containers", &LabeledMoneyLevel::m_containers)
        .Field("m_moneyBundlesCount", &LabeledMoneyLevel::m_moneyBundlesCount)
        .Field("m_delayBeforeSpawn", &LabeledMoneyLevel::m_delayBeforeSpawn)
        .Field("m_swipeHintTarget", &LabeledMoneyLevel::m_swipeHintTarget)
        .Field("m_arrowHintTarget", &LabeledMoneyLevel::m_arrowHintTarget)
        .Property("m_verifiedMoneyBundles", &LabeledMoneyLevel::VerifiedMoneyBundles,
                  [](LabeledMoneyLevel& l, int value) { l.m_verifiedMoneyBundles = value; });
}

// The container is kept because Initialize needs it to inject the trays. The input manager is
// optional, so its uses check for null.
void LabeledMoneyLevel::Inject(Engine::DiContainer& container) {
    PuzzleLevelInfo::Inject(container);
    m_container = &container;
    m_inputManager = ServiceRef(container.TryResolve<IInputManager>());
}

void LabeledMoneyLevel::Initialize(std::shared_ptr<LevelConfig> config) {
    PuzzleLevelInfo::Initialize(std::move(config));
    // The trays are plain scene objects of the prefab; injecting them here gives them the HUD and the
    // effects they announce with.
    if (m_container) {
        for (const Engine::Ref<MoneyContainer>& tray : m_containers) {
            if (MoneyContainer* container = tray.Get()) m_container->Inject(*container);
        }
    }
    // The trays are injected before the first bundle is requested, so a drop finds their HUD and
    // effects already resolved.
    SpawnMaskable();
    // The flag keeps a repeated Initialize from adding the input handler twice, which would run it
    // twice per release.
    if (IInputManager* input = m_inputManager.Get(); input && !m_inputSubscribed) {
        input->EventInputUp().Add(this, &LabeledMoneyLevel::OnInputUp);
        m_inputSubscribed = true;
    }
    ShowHint(static_cast<int>(TutorialType::Swipe), m_swipeHintTarget.Get());
    ShowHint(static_cast<int>(TutorialType::Arrow), m_arrowHintTarget.Get());
}

void LabeledMoneyLevel::ShowHint(int type, Engine::RectTransform* target) {
    TutorialManager* tutorials = m_tutorialManager.Get();
    if (!tutorials) return;
    if (target) {
        tutorials->ShowTutorialOver(static_cast<TutorialType>(type), *target, true);
    } else {
        tutorials->ShowTutorial(static_cast<TutorialType>(type), true);
    }
}

void LabeledMoneyLevel::DeInitialize() {
    PuzzleLevelInfo::DeInitialize();
    if (IInputManager* input = m_inputManager.Get(); input && m_inputSubscribed) {
        input->EventInputUp().Remove(this, &LabeledMoneyLevel::OnInputUp);
    }
    // Cleared even when the input manager is gone, so a later Initialize can subscribe again.
    m_inputSubscribed = false;
}

void LabeledMoneyLevel::OnInputUp(Engine::Vector2) {
    // Any input release dismisses the swipe hint; the arrow hint stays until HandleLevelResult
    // hides it.
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->HideTutorial(TutorialType::Swipe, false);
}

void LabeledMoneyLevel::SpawnMaskable() {
    // The callback runs after the delay, when the level may no longer exist, so it holds a Ref and
    // checks it instead of capturing this directly.
    Engine::TweenFacade::Delay(m_delayBeforeSpawn, [self = Engine::Ref<LabeledMoneyLevel>(this)] {
        LabeledMoneyLevel* level = self.Get();
        ObjectSpawner* spawner = level ? level->m_objectSpawner.Get() : nullptr;
        if (!spawner) return;
        Engine::GameObject& bundleObject = spawner->Spawn();
        auto* bundle = bundleObject.GetComponentInChildren<UltravioletItem>();
        if (!bundle) return;
        if (UltravioletLamp* lamp = level->m_ultravioletLamp.Get()) lamp->SetMaskable(bundle);
        // From here on a release of this bundle reaches OnUnSelected. A spawned object without an
        // UltravioletItem returns above and gets no handler.
        bundle->EventUnSelected().Add(level, &LabeledMoneyLevel::OnUnSelected);
        level->m_currentBundle = bundle;
    });
}

void LabeledMoneyLevel::Unsubscribe(UltravioletItem* item) {
    item->EventUnSelected().Remove(this, &LabeledMoneyLevel::OnUnSelected);
    // The current bundle is cleared just when it is the item being dropped, so unsubscribing
    // another item leaves the bundle in play alone.
    if (m_currentBundle.Get() == item) m_currentBundle = nullptr;
}

void LabeledMoneyLevel::OnUnSelected(UltravioletItem* item) {
    if (!item) return;
    bool sorted = false;
    for (const Engine::Ref<MoneyContainer>& tray : m_containers) {
        MoneyContainer* container = tray.Get();
        // The first tray in list order that contains the bundle takes it, so a bundle inside two
        // overlapping trays is counted once.
        if (!container || !container->IsOnContainer(*item)) continue;
        container->AddItem(item);
        ++m_verifiedMoneyBundles;
        sorted = true;
        break;
    }
    // The target is tested before the next spawn is requested, so no extra bundle follows the last
    // drop. With a count of 2, the first accepted drop gives 1 and spawns another; the second
    // gives 2 and completes the level. Unsubscribing first keeps a placed bundle from being judged
    // again.
    if (m_verifiedMoneyBundles >= m_moneyBundlesCount) {
        Unsubscribe(item);
        HandleLevelResult();
    } else if (sorted) {
        Unsubscribe(item);
        SpawnMaskable();
    }
}

int LabeledMoneyLevel::Score() const {
    int score = 0;
    for (const Engine::Ref<MoneyContainer>& tray : m_containers) {
        const MoneyContainer* container = tray.Get();
        if (!container) continue;
        // A marked tray with one clear bundle adds 1 and a clear tray with one marked bundle adds
        // 2, for a score of 3.
        score += container->IsLabeledMoneyContainer() ? container->ClearBundles() : 2 * container->LabeledBundles();
    }
    return score;
}

void LabeledMoneyLevel::HandleLevelResult() {
    const int score = Score();
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->HideTutorial(TutorialType::Arrow, true);
    OnLevelCompleted(score);
}

}  // namespace Game

ENGINE_COMPONENT(Game::LabeledMoneyLevel)
