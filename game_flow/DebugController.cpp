/*
 * Binds the shared level controls to a scene component. Injection gathers the collaborators and
 * the initial shown flag, Start applies that flag to the canvas, and each Update refreshes the
 * shared labels and buttons before writing the sub-level type. The flag switches the canvas alone,
 * so the refresh does not depend on it.
 */
#include "game_flow/DebugController.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game_flow/DebugControlsReflection.h"
#include "game_flow/DebugControlsSettings.h"
#include "game_flow/DebugManager.h"
#include "game_flow/LevelLoader.h"

namespace Game {

void DebugController::Reflect(Engine::TypeBuilder<DebugController>& builder) {
    builder.Field("m_debugManager", &DebugController::m_debugManager)
        .Field("m_subLevelType", &DebugController::m_subLevelType)
        .Field("m_levelLoader", &DebugController::m_levelLoader);
    ReflectDebugLevelControls(builder);
}

void DebugController::Inject(Engine::DiContainer& container) {
    InjectControls(container);
    // A container without a manager leaves the existing reference untouched; the loader below
    // follows the same rule.
    if (std::shared_ptr<DebugManager> manager = container.TryResolve<DebugManager>()) m_debugManager = manager.get();
    if (std::shared_ptr<LevelLoader> loader = container.TryResolve<LevelLoader>()) m_levelLoader = loader.get();
    if (std::shared_ptr<DebugControlsSettings> settings = container.TryResolve<DebugControlsSettings>()) {
        m_shown = settings->shown;
    }
    if (std::shared_ptr<Engine::DebugOptions> options = container.TryResolve<Engine::DebugOptions>()) {
        // Injection may run more than once, so the property is added only while the option has
        // none.
        if (m_option.properties().empty()) {
            m_option.Property<bool>("Shown", [this] { return m_shown; }, [this](bool shown) { SetShown(shown); });
        }
        // The earlier registration is released first, so the option is not registered a second
        // time while the old entry still stands.
        m_registration.Reset();
        m_registration = options->Register("Tools", m_option);
    }
}

void DebugController::SetShown(bool shown) {
    // An unchanged value stops here, touching neither the canvas nor the option's listeners.
    if (m_shown == shown) return;
    m_shown = shown;
    ApplyShown();
    m_option.NotifyPropertyChanged("Shown");
}

void DebugController::ApplyShown() {
    if (auto* canvas = GetComponent<Engine::Canvas>()) canvas->SetEnabled(m_shown);
}

void DebugController::Start() { ApplyShown(); }

void DebugController::Update() {
    RefreshOverlay();
    if (Engine::Text* label = m_subLevelType.Get()) label->SetText(SubLevelTypeText());
}

std::string DebugController::SubLevelTypeText() const {
    const LevelLoader* loader = m_levelLoader.Get();
    // The level is asked for only while the loader reports one on screen; a missing loader or
    // level gives blank text.
    const LevelInfo<>* level = loader && loader->IsLevelShowed() ? loader->CurrentLevel() : nullptr;
    if (!level) return "";
    return "Sub-level type: " + Engine::TypeRegistry::DisplayName(std::type_index(typeid(*level)));
}

Engine::Animator* DebugController::StateGraph() const {
    const DebugManager* manager = m_debugManager.Get();
    return manager ? manager->GameManager() : nullptr;
}

}  // namespace Game

ENGINE_COMPONENT(Game::DebugController)
