#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/debug/DebugOptionObject.h"
#include "engine/debug/DebugOptions.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"
#include "game_flow/DebugLevelControls.h"

namespace Engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

class DebugManager;
class LevelLoader;

// The debug overlay as a plain component of the game scene. It reaches the state graph through the
// scene's DebugManager and offers the win button on every sub-level. Its canvas shows only when the
// project's DebugControlsSettings ask for it (always, where none are bound) or the "Tools" debug option
// "LevelControls" is switched on; hidden, it draws nothing and takes no touches, but still works.
class DebugController : public Engine::Component, public Engine::IInjectable, public DebugLevelControls {
public:
    static void Reflect(Engine::TypeBuilder<DebugController>& builder);

    DebugController() : DebugLevelControls(SubLevelButtons::WinOnly) {}

    // Takes the scene's DebugManager when the container has one, else keeps the authored one.
    void Inject(Engine::DiContainer& container) override;

    Engine::Ref<DebugManager> m_debugManager;
    // Shows which kind of sub-level is in play, so a tester can tell the mechanics apart at a glance.
    Engine::Ref<Engine::Text> m_subLevelType;
    Engine::Ref<LevelLoader> m_levelLoader;

    // "Sub-level type: " and the registered type name of the sub-level on screen; blank between
    // sub-levels.
    std::string SubLevelTypeText() const;

    bool IsShown() const { return m_shown; }
    void SetShown(bool shown);

protected:
    void Start() override;
    void Update() override;
    Engine::Animator* StateGraph() const override;

private:
    void ApplyShown();

    bool m_shown = true;
    Engine::DebugOptionObject m_option{"LevelControls"};
    Engine::DebugOptions::Registration m_registration;
};

}  // namespace Game
