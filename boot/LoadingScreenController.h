#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// The loading screen: a progress bar and an optional percentage label that glide towards the boot's
// current milestone, the game icon, and a message with a Retry button for a start-up that takes too long.
//
// The display never quite reaches a milestone: each frame it moves by frame time x m_speed of what is
// left. A new milestone first makes it jump to the previous one, so the bar shows at least every
// milestone passed.
class LoadingScreenController : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<LoadingScreenController>& builder);

    // Shows the screen at 0 % (the label only with m_usePercents) and starts the display routine.
    void Initialize();
    // `percent` in 0..1 becomes the milestone the display approaches.
    void ChangeProgress(float percent);
    // Stops the display at "100%" with the bar full.
    void EndProgress();
    // Stops the display routine if it runs and hides the screen.
    void DeInitialize();

    // Shows `message` with the Retry button; a click hides them again and calls `onRetry`.
    void ShowTimeout(const std::string& message, std::function<void()> onRetry);
    void HideTimeout();
    bool IsTimeoutShown() const;

    float PercentValue() const { return m_percentValue; }
    float OldValue() const { return m_oldValue; }
    float Progress() const { return m_progress; }

    Engine::Ref<Engine::Slider> m_progressBar;
    bool m_usePercents = true;
    Engine::Ref<Engine::Text> m_percent;
    float m_speed = 0.5f;
    Engine::Ref<Engine::Image> m_gameIcon;
    std::string m_androidIcon;  // sprite GUIDs; this build shows the first
    std::string m_iosIcon;
    // The time-out message: an object holding the text and the Retry button, hidden until needed.
    Engine::Ref<Engine::GameObject> m_timeoutPanel;
    Engine::Ref<Engine::Text> m_timeoutText;
    Engine::Ref<Engine::Button> m_retryButton;

protected:
    void OnDestroy() override;

private:
    Engine::Routine Display();
    void Show(float value);
    void OnRetryClicked();

    float m_percentValue = 0.0f;
    float m_oldValue = 0.0f;
    float m_progress = 1.0f;
    Engine::RoutineHandle m_displayRoutine;
    std::function<void()> m_onRetry;
    Engine::EventToken m_retryToken;
    Engine::Ref<Engine::Button> m_retrySubscribed;
};

}  // namespace Game
