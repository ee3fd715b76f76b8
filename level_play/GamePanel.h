#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "meta/ui/UIPanel.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Game {

class AnnouncerConfig;
struct AnnouncerData;

// The in-game HUD: the current sub-level's task at the top and the announcer, a caption that grows in,
// stays a moment and shrinks away. The task's banner (m_taskBanner, optional) shows only while there is
// a task to read, so an announcement does not leave an empty bubble on screen. Announcements are not queued: one started while another runs
// drives the same label from then on, and both still run their completion actions.
class GamePanel : public Zarvo::Meta::Core::UIPanel {
public:
    using Callback = std::function<void()>;

    static void Reflect(Engine::TypeBuilder<GamePanel>& builder);

    void ShowTaskText(const std::string& taskText);
    // A random praise of the config. onComplete (may be empty) runs when the caption has gone.
    void ShowGoodResultText(Callback onComplete);
    // A random verdict for a bad move.
    void ShowBadResultText(Callback onComplete);
    // The grade of a money-sorting score (AnnouncerConfig::GetMoneySortAnnouncer).
    void ShowMoneySortText(int score, Callback onComplete);
    // Clears the task, then pops up the given caption in its colour: grow over m_showResultTime, stay
    // m_resultDuration, shrink over m_showResultTime; then onComplete, if given.
    void ShowResultText(const AnnouncerData& announcerData, Callback onComplete);
    // The announcer label's grow or shrink towards targetScale, eased by m_animationCurve.
    Engine::Tween GetScaleTween(const Engine::Vector3& targetScale);

    Engine::Ref<Engine::Text> m_taskText;
    Engine::Ref<Engine::GameObject> m_taskBanner;
    Engine::Ref<Engine::Text> m_resultText;
    std::shared_ptr<AnnouncerConfig> m_announcersConfig;
    float m_showResultTime = 0.5f;  // seconds, each of the grow and the shrink
    float m_resultDuration = 0.5f;  // seconds at full size
    Engine::AnimationCurve m_animationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

protected:
    // Sub-levels also write the task label directly, so the banner follows the label once a frame.
    void LateUpdate() override;

private:
    // Throws std::logic_error naming the panel when a required part was not authored.
    Engine::Text& ResultText() const;
    const AnnouncerConfig& Config() const;
};

}  // namespace Game
