#pragma once

#include "services/remote_config/RemoteConfig.h"

namespace Engine {
class DiContainer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::ResultScreen {

// How the result screen stages a result. Remote key "show_accuracy_stage" (an integer, 0 = off).
class ResultScreenConfig : public Game::RemoteConfig {
public:
    static void Reflect(Engine::TypeBuilder<ResultScreenConfig>& builder);

    const Game::RemoteFieldTable& RemoteFields() const override;

    void Inject(Engine::DiContainer& container) override { ApplyRemoteValues(container); }

    // Fill the accuracy bar before the money stage.
    bool ShowAccuracyStage = true;
};

}  // namespace Zarvo::Meta::ResultScreen
