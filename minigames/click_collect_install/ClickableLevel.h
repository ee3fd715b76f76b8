#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Game {

class IInputManager;

// Tap anywhere: the first lift of a finger wins, even of a finger that went down before the sub-level
// started. Being a breather, it is never followed by an interstitial.
class ClickableLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<ClickableLevel>& builder);

    void Inject(Engine::DiContainer& container) override;
    void Initialize(std::shared_ptr<LevelConfig> config) override;
    void DeInitialize() override;
    bool HasInterOnComplete() const override { return false; }

    void OnInputUp(Engine::Vector2 position);

    Engine::Ref<IInputManager> m_inputManager;

private:
    bool m_subscribed = false;
};

}  // namespace Game
