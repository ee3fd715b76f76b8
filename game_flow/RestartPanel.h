#pragma once

#include <memory>

#include "game_flow/LosePanel.h"
#include "meta/ui/UiPanel.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

class ILevelResult;

class RestartPanelData : public Zarvo::Meta::Core::UIPanelData {
public:
    // Seconds the offer stays open; 0 or less keeps it open until the panel goes.
    float Delay = 0.0f;
};

// Offers to replay the failed sub-level while a countdown runs. When the countdown runs out the panel
// prepares the lose panel's data and does nothing more: opening the lose panel is its owner's call.
class RestartPanel : public Zarvo::Meta::Core::UiPanel<RestartPanelData> {
public:
    static void Reflect(Engine::TypeBuilder<RestartPanel>& builder);

    void Inject(Engine::DiContainer& container) override;
    void Initialize(std::shared_ptr<Zarvo::Meta::Core::UIPanelData> data) override;
    void Tick() override;

    // Wired to the restart button. It does not stop the countdown: the flow leaves the fail state and
    // whoever opened the panel closes it.
    void OnRestart();
    // The offer ran out.
    void OnLevelFail();

    // Seconds left on the offer.
    float CurrentTime() const { return m_currentTime; }
    // What the run-out prepared for the lose panel; null before.
    const std::shared_ptr<LosePanelData>& LoseData() const { return m_loseData; }

    std::shared_ptr<ILevelResult> m_levelResult;

private:
    float m_currentTime = 0.0f;
    std::shared_ptr<LosePanelData> m_loseData;
};

}  // namespace Game
