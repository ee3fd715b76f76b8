/*
 * Moves records between their holders and the preferences as text. Save serializes the holder's
 * record and stores the result; Load fetches the text, reads it as the type of the record the
 * holder has now, and hands over the new record. Failures while loading are logged and answered
 * with false, whereas an exception raised in Save reaches the caller.
 */
#include "meta/model/Storage.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/TypeName.h"
#include "engine/prefs/IPrefs.h"
#include "meta/model/IPersistence.h"
#include "meta/model/RecordSerializer.h"
#include "meta/model/SaveFormatError.h"

namespace Zarvo::Meta::Core {

namespace {

// The answer already holds its value when it is returned, so callers can read it at once.
IStorage::Answer AnswerOf(bool value) { return std::make_shared<Engine::Observable<bool>>(value); }

// Where a failure happened, for the second half of the load-error line.
std::string DetailsOf(const std::exception& error) {
    // The cast finds the place a format error carries; other exceptions are described by their
    // dynamic type.
    if (const auto* format = dynamic_cast<const SaveFormatError*>(&error)) return format->details();
    return "raised as " + Engine::DiTypeName(typeid(error));
}

}  // namespace

Storage::Storage(Engine::IPrefs& prefs) : m_prefs(&prefs) {}

Storage::Storage(Engine::DiContainer& container)
    : m_prefsBinding(container.Resolve<Engine::IPrefs>()), m_prefs(m_prefsBinding.get()) {}

IStorage::Answer Storage::HasProperty(std::string_view propertyName) {
    // A key stored with an empty string counts as absent.
    return AnswerOf(!m_prefs->GetString(propertyName).empty());
}

IStorage::Answer Storage::Load(IPersistence& loadingObject, std::string_view keyName) {
    try {
        const std::string text = m_prefs->GetString(keyName);
        // Needed only for its type, which tells the serializer what to build.
        const PersistentObject current = loadingObject.Persistence();
        if (current.IsNull() || !current.type()) {
            throw SaveFormatError("the holder has no record to read into", "before reading");
        }
        // The record is read completely before the holder is touched, so a failed read leaves the
        // current one in place.
        PersistentObject fresh = RecordSerializer::Read(text, *current.type());
        loadingObject.SetPersistence(std::move(fresh));
        return AnswerOf(true);
    } catch (const std::exception& error) {
        Engine::Log::Error("Error on load " + loadingObject.ToString() + " by key '" + std::string(keyName) +
                           "': " + error.what() + "\r\n" + DetailsOf(error));
        return AnswerOf(false);
    } catch (...) {
        Engine::Log::Error("Error on load " + loadingObject.ToString() + " by key '" + std::string(keyName) +
                           "': an exception of an unknown type\r\nraised while the record was read or assigned");
        return AnswerOf(false);
    }
}

bool Storage::Save(const IPersistence& savingObject, std::string_view keyName) {
    return m_prefs->SetString(keyName, RecordSerializer::Write(savingObject.Persistence()));
}

}  // namespace Zarvo::Meta::Core
