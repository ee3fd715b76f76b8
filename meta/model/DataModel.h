#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "meta/model/IPersistence.h"
#include "meta/model/LoadDataCommand.h"
#include "meta/model/SaveDataCommand.h"

namespace Engine {
class DiContainer;
}

namespace Zarvo::Meta::Core {

template <class T = void>
class DataModel;

// The base of every data model: one persisted record, loaded at boot and written back only when Save()
// is called. `DataModel<>` is the base every data model is registered under; `DataModel<Record>` keeps a
// record of a given class. A concrete data model names itself through FullTypeName (its save key).
//
// The command factories come from the container (Inject); Save, Load and GetLoader need them.
template <>
class DataModel<void> : public IPersistence {
public:
    // Resolves the SaveDataCommand and LoadDataCommand factories.
    void Inject(Engine::DiContainer& container);

    bool JustCreate() const override { return m_justCreate; }
    void SetJustCreate(bool justCreate) override { m_justCreate = justCreate; }

    // Writes the record now; the command has completed by the time it is returned.
    std::shared_ptr<SaveDataCommand> Save();
    // Reads the record now (storing the defaults first on the first launch); completed when returned.
    std::shared_ptr<LoadDataCommand> Load();
    // The load command, not executed yet, for a boot sequence to run.
    std::shared_ptr<LoadDataCommand> GetLoader();

protected:
    DataModel() = default;

private:
    SaveDataCommand::Factory& SaveFactory() const;
    LoadDataCommand::Factory& LoadFactory() const;

    std::shared_ptr<SaveDataCommand::Factory> _saveDataCommandFactory;
    std::shared_ptr<LoadDataCommand::Factory> _loadDataCommandFactory;
    bool m_justCreate = false;
};

// A data model whose record is a T, created with T's default constructor, so a fresh data model always
// holds a default record.
template <class T>
class DataModel : public DataModel<> {
public:
    DataModel() : m_data(std::make_shared<T>()) {}

    // The record. Only a caller that assigned a null record can find none (std::logic_error).
    T& Data() { return *Checked(); }
    const T& Data() const { return *Checked(); }
    bool HasData() const { return m_data != nullptr; }
    // The record as a shared object, for those that keep it; null after a null record was assigned.
    const std::shared_ptr<T>& DataPointer() const { return m_data; }
    void SetData(std::shared_ptr<T> data) { m_data = std::move(data); }

    PersistentObject Persistence() const override { return PersistentObject::Of(m_data); }
    // Takes a record of class T (anything else is a RecordTypeError), or a null one.
    void SetPersistence(PersistentObject record) override { m_data = record.As<T>(); }

private:
    const std::shared_ptr<T>& Checked() const {
        if (!m_data) throw std::logic_error(FullTypeName() + " holds no record");
        return m_data;
    }

    std::shared_ptr<T> m_data;
};

}  // namespace Zarvo::Meta::Core
