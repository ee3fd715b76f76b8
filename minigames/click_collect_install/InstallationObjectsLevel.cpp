/*
 * Counts a level as won when each listed part reports itself fixed. Initialize subscribes to the
 * parts' fixed events and DeInitialize unsubscribes over the same list, which must not change in
 * between. Each event runs CheckProgressLevel, which fires the wired event and then rescans all
 * parts.
 */
#include "minigames/click_collect_install/InstallationObjectsLevel.h"

#include "engine/reflect/TypeBuilder.h"
#include "minigames/click_collect_install/InstallationObject.h"

namespace Game {

void InstallationObjectsLevel::Reflect(Engine::TypeBuilder<InstallationObjectsLevel>& builder) {
    builder.Base<PuzzleLevelInfo>()
        .Field("m_OnFixObject", &InstallationObjectsLevel::m_OnFixObject)
        .Field("m_installationObject", &InstallationObjectsLevel::m_installationObject)
        .Method("CheckProgressLevel", &InstallationObjectsLevel::CheckProgressLevel);
}

void InstallationObjectsLevel::Initialize(std::shared_ptr<LevelConfig> config) {
    PuzzleLevelInfo::Initialize(std::move(config));
    for (const Engine::Ref<InstallationObject>& entry : m_installationObject) {
        if (InstallationObject* part = entry.Get()) part->OnFixObject().Add(this, &InstallationObjectsLevel::CheckProgressLevel);
    }
}

void InstallationObjectsLevel::DeInitialize() {
    PuzzleLevelInfo::DeInitialize();
    for (const Engine::Ref<InstallationObject>& entry : m_installationObject) {
        if (InstallationObject* part = entry.Get()) {
            part->OnFixObject().Remove(this, &InstallationObjectsLevel::CheckProgressLevel);
        }
    }
}

void InstallationObjectsLevel::CheckProgressLevel() {
    if (IsCompleted()) return;
    // Runs before the scan, so the last installation gets its event too, ahead of the level's
    // completion. With three parts it runs three times, and the third call goes on to win.
    if (!m_OnFixObject.empty()) m_OnFixObject.Invoke();
    for (const Engine::Ref<InstallationObject>& entry : m_installationObject) {
        const InstallationObject* part = entry.Get();
        // An entry that does not resolve counts as not installed and holds the win back.
        if (!part || !part->IsFixed()) return;
    }
    OnLevelCompleted(-1);
}

}  // namespace Game

ENGINE_COMPONENT(Game::InstallationObjectsLevel)
