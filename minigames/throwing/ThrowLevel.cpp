/*
 * Runs throws until the first contact ends the level. Start connects the input events and the
 * throwable's OnHit, with a flag for each that tells OnDestroy what to disconnect. OnInput feeds
 * the finger to the input logic, and OnInputUp throws with the direction and force that logic then
 * holds and starts the miss timer. After that, either ThrowableCollision sets m_hasHit and
 * schedules completion, or the timer has ReturnUntouchedThrow put the throwable back for another
 * try.
 */
#include "minigames/throwing/ThrowLevel.h"

#include <string>

#include "engine/runtime/TweenFacade.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "level_play/BaseInputLogic.h"
#include "level_play/IInputManager.h"
#include "level_play/ServiceRef.h"
#include "level_play/TutorialManager.h"
#include "minigames/throwing/BaseAim.h"
#include "minigames/throwing/Throwable.h"
#include "services/audio/SoundCue.h"

namespace Game {

void ThrowLevel::Reflect(Engine::TypeBuilder<ThrowLevel>& builder) {
    builder.Base<PuzzleLevelInfo>()
        .Field("m_inputLogic", &ThrowLevel::m_inputLogic)
        .Field("m_aim", &ThrowLevel::m_aim)
        .Field("m_throwable", &ThrowLevel::m_throwable)
        .Field("m_target", &ThrowLevel::m_target)
        .Field("m_vfxObject", &ThrowLevel::m_vfxObject)
        .Field("m_forceMultiplier", &ThrowLevel::m_forceMultiplier)
        .Field("m_hintTarget", &ThrowLevel::m_hintTarget);
}

void ThrowLevel::Inject(Engine::DiContainer& container) {
    PuzzleLevelInfo::Inject(container);
    // Kept as a plain pointer for creating the effect at hit time, so the container has to outlive
    // its use there.
    m_container = &container;
    m_inputManager = ServiceRef(container.TryResolve<IInputManager>());
}

void ThrowLevel::Start() {
    if (IInputManager* input = m_inputManager.Get(); input && !m_subscribed) {
        input->EventInput().Add(this, &ThrowLevel::OnInput);
        input->EventInputUp().Add(this, &ThrowLevel::OnInputUp);
        m_subscribed = true;
    }
    if (Throwable* throwable = m_throwable.Get(); throwable && !m_hitSubscribed) {
        throwable->OnHit.Add(this, &ThrowLevel::ThrowableCollision);
        m_hitSubscribed = true;
    }
    // A missing reference is only logged. The level runs on, and the handlers test each pointer
    // again before using it.
    if (!m_inputLogic || !m_aim.Get() || !m_throwable.Get()) {
        Engine::Log::Error("ThrowLevel '" + gameObject().name() + "': m_inputLogic, m_aim and m_throwable must all be set");
    }
    ShowDropHint();
}

void ThrowLevel::Update() {
    PuzzleLevelInfo::Update();
    // Showing it again over the marker only moves it: a hint already shown keeps its fade.
    if (m_isHintShown && m_hintTarget.Get()) ShowDropHint();
}

void ThrowLevel::ShowDropHint() {
    TutorialManager* tutorials = m_tutorialManager.Get();
    if (!tutorials) return;
    // Set only when there is a tutorial manager, so Update does not keep repositioning a hint that
    // was never requested.
    m_isHintShown = true;
    if (Engine::RectTransform* target = m_hintTarget.Get()) {
        tutorials->ShowTutorialOver(TutorialType::Drop, *target, true);
    } else {
        tutorials->ShowTutorial(TutorialType::Drop, true);
    }
}

void ThrowLevel::OnDestroy() {
    // The timer's callback captures this, so it must not outlive the level.
    Engine::TweenFacade::Kill(&m_missTimer);
    if (IInputManager* input = m_inputManager.Get(); input && m_subscribed) {
        input->EventInput().Remove(this, &ThrowLevel::OnInput);
        input->EventInputUp().Remove(this, &ThrowLevel::OnInputUp);
    }
    m_subscribed = false;
    if (Throwable* throwable = m_throwable.Get(); throwable && m_hitSubscribed) {
        throwable->OnHit.Remove(this, &ThrowLevel::ThrowableCollision);
    }
    m_hitSubscribed = false;
}

void ThrowLevel::OnInput(Engine::Vector2 position) {
    BaseInputLogic* logic = m_inputLogic.get();
    IInputManager* input = m_inputManager.Get();
    Throwable* throwable = m_throwable.Get();
    if (!logic || !input || !throwable) return;
    // Comes before the aim is shown, which reads the direction and force worked out from this
    // position.
    logic->HandleInput(InputData{input->ClickInputPosition(), position});
    if (BaseAim* aim = m_aim.Get()) {
        aim->Show(throwable->transform().position(), logic->Direction(), logic->Force(), m_forceMultiplier);
    }
}

void ThrowLevel::OnInputUp(Engine::Vector2) {
    BaseInputLogic* logic = m_inputLogic.get();
    Throwable* throwable = m_throwable.Get();
    if (!logic || !throwable) return;
    // Uses the same product the preview was given as separate factors: a force of 1.5 with the
    // default multiplier of 10 throws with 15.
    throwable->Throw(logic->Direction(), logic->Force() * m_forceMultiplier);
    // The thrown thing carries its own whoosh, if its content gives it one.
    if (auto* whoosh = throwable->GetComponent<Zarvo::Meta::Audio::SoundCue>()) whoosh->Play();
    if (BaseAim* aim = m_aim.Get()) aim->Hide();
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->HideTutorial(TutorialType::Drop, true);
    m_isHintShown = false;
    // After a contact, a lift still throws, but no return is scheduled because the level is
    // already on its way to completion.
    if (m_hasHit) return;
    // Each throw gets its own wait: the last one decides whether anything was touched.
    Engine::TweenFacade::Kill(&m_missTimer);
    // With throws at 0 s and 2 s, the first timer is killed and the return comes at 5 s, not at 3
    // s.
    Engine::TweenFacade::Delay(kMissReturnSeconds, [this] { ReturnUntouchedThrow(); }).SetTarget(&m_missTimer);
}

void ThrowLevel::ReturnUntouchedThrow() {
    if (m_hasHit || IsCompleted()) return;
    Throwable* throwable = m_throwable.Get();
    if (!throwable) return;
    throwable->ReturnToStart();
    ++m_returns;
    // Lifting the finger hid the hint, so it is requested again for the next try.
    ShowDropHint();
}

void ThrowLevel::ThrowableCollision(Engine::GameObject* other, Engine::Vector3 position) {
    // Keeps a further contact during the completion delay from creating a second effect or
    // completing the level twice.
    if (IsCompleted() || m_hasHit) return;
    m_hasHit = true;
    // A hit 2.8 s after the throw completes at 3.35 s; the return timer would have come due in
    // between, at 3 s.
    Engine::TweenFacade::Kill(&m_missTimer);
    // The null test on other matters when m_target is unset, since two null pointers would compare
    // equal and count as a hit on the target.
    if (other && other == m_target.Get() && m_vfxObject && m_container) {
        Engine::GameObject& effect = m_container->InstantiatePrefab(*m_vfxObject, &gameObject());
        effect.transform().SetPositionAndRotation(position, Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Tagged with the level rather than with &m_missTimer, so killing the miss timer cannot cancel
    // the completion.
    Engine::TweenFacade::Delay(kCompleteDelaySeconds, [this] { OnLevelCompleted(-1); }).SetTarget(*this);
    // Only the first contact counts.
    if (Throwable* throwable = m_throwable.Get(); throwable && m_hitSubscribed) {
        throwable->OnHit.Remove(this, &ThrowLevel::ThrowableCollision);
    }
    // Cleared so that OnDestroy does not remove the handler a second time.
    m_hitSubscribed = false;
}

}  // namespace Game

ENGINE_COMPONENT(Game::ThrowLevel)
