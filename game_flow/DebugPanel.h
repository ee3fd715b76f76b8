#pragma once

#include "engine/core/Ref.h"
#include "game_flow/DebugLevelControls.h"
#include "meta/ui/UiPanel.h"

namespace Engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

class DebugPanelData : public Zarvo::Meta::Core::UIPanelData {
public:
    // The object holding the flow's state graph, which the panel inspects and restarts.
    Engine::Ref<Engine::Animator> GameManager;
};

// The debug overlay as a panel. On a sub-level with more to come it offers to complete the sub-level,
// on the last one to win the level.
class DebugPanel : public Zarvo::Meta::Core::UiPanel<DebugPanelData>, public DebugLevelControls {
public:
    static void Reflect(Engine::TypeBuilder<DebugPanel>& builder);

    DebugPanel() : DebugLevelControls(SubLevelButtons::SplitOnLastSubLevel) {}

    void Inject(Engine::DiContainer& container) override;
    void Tick() override;

protected:
    Engine::Animator* StateGraph() const override;
};

}  // namespace Game
