/*
 * Shows the task text and plays result captions on a second label. The good, bad and money-sort
 * entry points pick a caption from the config and pass it to ShowResultText, which empties the
 * task and runs a grow, hold and shrink sequence. LateUpdate links the two halves: it reads the
 * task label each frame and switches the banner to match, so nothing else here touches the banner.
 */
#include "level_play/GamePanel.h"

#include <stdexcept>

#include "engine/runtime/TweenFacade.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "level_play/AnnouncerConfig.h"

namespace Game {

void GamePanel::Reflect(Engine::TypeBuilder<GamePanel>& builder) {
    builder.Base<Zarvo::Meta::Core::UIPanel>()
        .Field("m_taskText", &GamePanel::m_taskText)
        .Field("m_taskBanner", &GamePanel::m_taskBanner)
        .Field("m_resultText", &GamePanel::m_resultText)
        .Field("m_announcersConfig", &GamePanel::m_announcersConfig)
        .Field("m_showResultTime", &GamePanel::m_showResultTime)
        .Field("m_resultDuration", &GamePanel::m_resultDuration)
        .Field("m_animationCurve", &GamePanel::m_animationCurve);
}

Engine::Text& GamePanel::ResultText() const {
    Engine::Text* text = m_resultText.Get();
    if (!text) throw std::logic_error("GamePanel '" + gameObject().name() + "': m_resultText is not set");
    return *text;
}

const AnnouncerConfig& GamePanel::Config() const {
    if (!m_announcersConfig) throw std::logic_error("GamePanel '" + gameObject().name() + "': m_announcersConfig is not set");
    return *m_announcersConfig;
}

void GamePanel::ShowTaskText(const std::string& taskText) {
    // The task label is optional and skipped when unset, while a missing result label throws.
    if (Engine::Text* text = m_taskText.Get()) text->SetText(taskText);
}

void GamePanel::LateUpdate() {
    Engine::GameObject* banner = m_taskBanner.Get();
    const Engine::Text* text = m_taskText.Get();
    if (!banner || !text) return;
    const bool hasTask = !text->text().empty();
    // Compared first, so SetActive is called only when the state changes.
    if (banner->activeSelf() != hasTask) banner->SetActive(hasTask);
}

void GamePanel::ShowGoodResultText(Callback onComplete) {
    ShowResultText(Config().GetGoodAnnouncer(), std::move(onComplete));
}

void GamePanel::ShowBadResultText(Callback onComplete) {
    ShowResultText(Config().GetBadAnnouncer(), std::move(onComplete));
}

void GamePanel::ShowMoneySortText(int score, Callback onComplete) {
    ShowResultText(Config().GetMoneySortAnnouncer(score), std::move(onComplete));
}

void GamePanel::ShowResultText(const AnnouncerData& announcerData, Callback onComplete) {
    // Resolved before anything changes, so a missing label throws with the task text still in
    // place.
    Engine::Text& label = ResultText();
    // The empty text also makes LateUpdate hide the banner. The task is not put back after the
    // caption.
    ShowTaskText("");
    // Starts the growth from nothing, even when an earlier caption left the label at some other
    // size.
    label.transform().SetLocalScale(Engine::Vector3(0.0f));
    label.SetText(announcerData.text);
    label.SetColor(announcerData.color);

    // Tagged with the panel: should the HUD be torn down mid-caption, the sequence ends quietly with it.
    Engine::Sequence sequence = Engine::TweenFacade::Sequence();
    // With the default times this takes 0.5 + 0.5 + 0.5 = 1.5 seconds before onComplete runs.
    sequence.Append(GetScaleTween(Engine::Vector3(1.0f)))
        .AppendInterval(m_resultDuration)
        .Append(GetScaleTween(Engine::Vector3(0.0f)))
        .SetTarget(this);
    if (onComplete) sequence.OnComplete(std::move(onComplete));
}

Engine::Tween GamePanel::GetScaleTween(const Engine::Vector3& targetScale) {
    return Engine::Tweens::Scale(ResultText().transform(), targetScale, m_showResultTime).SetEase(m_animationCurve);
}

}  // namespace Game

ENGINE_COMPONENT(Game::GamePanel)
