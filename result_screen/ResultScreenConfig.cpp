/*
 * Exposes the ShowAccuracyStage switch twice: to reflection under its field name, and to the
 * remote config layer under an integer key.
 */
#include "result_screen/ResultScreenConfig.h"

#include "engine/reflect/TypeBuilder.h"
#include "meta/modules/ContractBindings.h"
#include "services/remote_config/RemoteFieldTable.h"
#include "services/remote_config/RemoteIntField.h"

namespace Zarvo::Meta::ResultScreen {

void ResultScreenConfig::Reflect(Engine::TypeBuilder<ResultScreenConfig>& builder) {
    builder.Base<Game::RemoteConfig>().Field("ShowAccuracyStage", &ResultScreenConfig::ShowAccuracyStage);
}

const Game::RemoteFieldTable& ResultScreenConfig::RemoteFields() const {
    // Built on the first call and shared by later ones; it names the field by member pointer, so
    // one table fits any instance.
    static const Game::RemoteFieldTable table = Game::RemoteFieldTable().Field(
        "ShowAccuracyStage", &ResultScreenConfig::ShowAccuracyStage, Game::RemoteIntField("show_accuracy_stage"));
    return table;
}

}  // namespace Zarvo::Meta::ResultScreen

ENGINE_ASSET(Zarvo::Meta::ResultScreen::ResultScreenConfig)
META_CONTRACTS(Zarvo::Meta::ResultScreen::ResultScreenConfig)
