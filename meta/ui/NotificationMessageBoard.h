#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "meta/ui/MessageBoardData.h"
#include "meta/ui/UIMessageBoard.h"

namespace Engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

// A message that hides itself once its lifetime has passed. The countdown starts when the board is
// initialised, before its show animation; an update shows the new message and starts the countdown over
// with the new lifetime.
class NotificationMessageBoard : public UIMessageBoard<NotificationMessageBoardData> {
public:
    static void Reflect(Engine::TypeBuilder<NotificationMessageBoard>& builder);

    void Initialize(std::shared_ptr<UIPanelData> data) override;
    void UpdatePanel(std::shared_ptr<UIPanelData> data) override;
    void DeInitialize() override;

    float CurrentTime() const { return m_currentTime; }
    bool IsCountingDown() const { return m_lifeTimeRoutine.IsRunning(); }

    Engine::Ref<Engine::Text> m_message;

private:
    Engine::Routine LifeTimeRoutine();
    void ShowMessage();

    Engine::RoutineHandle m_lifeTimeRoutine;
    float m_currentTime = 0.0f;
};

}  // namespace Zarvo::Meta::Core
