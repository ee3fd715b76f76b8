/*
 * Saves and loads a data model through commands that its two factories create with the model as
 * argument. Inject has to run first; until then the factory accessors throw std::logic_error
 * naming the model. Save and Load execute their command before returning it, while GetLoader
 * leaves that to the caller.
 */
#include "meta/model/DataModel.h"

#include "engine/di/DiContainer.h"

namespace Zarvo::Meta::Core {

void DataModel<>::Inject(Engine::DiContainer& container) {
    _saveDataCommandFactory = container.Resolve<SaveDataCommand::Factory>();
    _loadDataCommandFactory = container.Resolve<LoadDataCommand::Factory>();
}

SaveDataCommand::Factory& DataModel<>::SaveFactory() const {
    if (!_saveDataCommandFactory) throw std::logic_error(FullTypeName() + " cannot save before it is injected");
    return *_saveDataCommandFactory;
}

LoadDataCommand::Factory& DataModel<>::LoadFactory() const {
    if (!_loadDataCommandFactory) throw std::logic_error(FullTypeName() + " cannot load before it is injected");
    return *_loadDataCommandFactory;
}

std::shared_ptr<SaveDataCommand> DataModel<>::Save() {
    std::shared_ptr<SaveDataCommand> command = SaveFactory().Create(*this);
    command->Execute();
    return command;
}

std::shared_ptr<LoadDataCommand> DataModel<>::Load() {
    // Built by GetLoader, so an immediate load and one run by a boot sequence use the same kind of
    // command.
    std::shared_ptr<LoadDataCommand> command = GetLoader();
    command->Execute();
    return command;
}

std::shared_ptr<LoadDataCommand> DataModel<>::GetLoader() { return LoadFactory().Create(*this); }

}  // namespace Zarvo::Meta::Core
