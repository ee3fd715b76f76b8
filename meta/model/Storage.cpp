/*
 * Moves records between their holders and the preferences as text. A load reads the text under a
 * key, builds a fresh record of the type the holder currently carries and only then hands it over;
 * a save serializes the holder's record straight to the key. Exceptions thrown while loading
 * become a log entry and a false answer, while those thrown in a save reach the caller. Text that
 * could not be read in full is first copied to a side key, because a later save would replace it.
 */
#include "meta/model/Storage.h"

#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/TypeName.h"
#include "engine/prefs/IPrefs.h"
#include "meta/model/IPersistence.h"
#include "meta/model/RecordSerializer.h"
#include "meta/model/SaveFormatError.h"

namespace Zarvo::Meta::Core {

namespace {

// The observable is built already holding its value, so a caller can read the answer as soon as
// the call returns.
IStorage::Answer AnswerOf(bool value) { return std::make_shared<Engine::Observable<bool>>(value); }

// Where a failure happened, for the second half of the load-error line.
std::string DetailsOf(const std::exception& error) {
    if (const auto* format = dynamic_cast<const SaveFormatError*>(&error)) return format->details();
    // typeid on the reference yields the thrown class, not std::exception, so the log names the
    // real type.
    return "raised as " + Engine::DiTypeName(typeid(error));
}

}  // namespace

Storage::Storage(Engine::IPrefs& prefs) : m_prefs(&prefs) {}

// m_prefs is taken from m_prefsBinding, which works because the header declares the binding first;
// swapping the two members would read it before it is set.
Storage::Storage(Engine::DiContainer& container)
    : m_prefsBinding(container.Resolve<Engine::IPrefs>()), m_prefs(m_prefsBinding.get()) {}

IStorage::Answer Storage::HasProperty(std::string_view propertyName) {
    // A key that holds empty text counts as having no property.
    return AnswerOf(!m_prefs->GetString(propertyName).empty());
}

IStorage::Answer Storage::Load(IPersistence& loadingObject, std::string_view keyName) {
    // Declared outside the try so the handlers can still keep the text; it stays empty if reading
    // the preferences throws.
    std::string text;
    try {
        text = m_prefs->GetString(keyName);
        const PersistentObject current = loadingObject.Persistence();
        // The holder's present record supplies the type to read, so a holder must already carry
        // one before it is loaded.
        if (current.IsNull() || !current.type()) {
            throw SaveFormatError("the holder has no record to read into", "before reading");
        }
        std::vector<RecordSerializer::SkippedMember> skipped;
        PersistentObject fresh = RecordSerializer::ReadKeepingGood(text, *current.type(), skipped);
        for (const RecordSerializer::SkippedMember& member : skipped) {
            Engine::Log::Warning("Load " + loadingObject.ToString() + " by key '" + std::string(keyName) +
                                 "': member '" + member.name + "' cannot be read (" + member.reason + " " +
                                 member.details + "); it takes its default, the other members are kept");
        }
        // The next save writes the defaults over what could not be read; the text is kept first.
        if (!skipped.empty()) KeepUnreadableText(keyName, text);
        // Reached only once the whole read is done, so an exception above leaves the holder with
        // the record it had.
        loadingObject.SetPersistence(std::move(fresh));
        return AnswerOf(true);
    } catch (const std::exception& error) {
        Engine::Log::Error("Error on load " + loadingObject.ToString() + " by key '" + std::string(keyName) +
                           "': " + error.what() + "\r\n" + DetailsOf(error));
        KeepUnreadableText(keyName, text);
        return AnswerOf(false);
    } catch (...) {
        Engine::Log::Error("Error on load " + loadingObject.ToString() + " by key '" + std::string(keyName) +
                           "': an exception of an unknown type\r\nraised while the record was read or assigned");
        KeepUnreadableText(keyName, text);
        return AnswerOf(false);
    }
}

std::string Storage::CopyKey(std::string_view keyName, int n) {
    // For key "user", n = 1 gives "user.unreadable" and n = 3 gives "user.unreadable-3".
    std::string key = std::string(keyName) + kUnreadableSuffix;
    if (n > 1) key += "-" + std::to_string(n);
    return key;
}

void Storage::KeepUnreadableText(std::string_view keyName, const std::string& text) {
    // Blank text has nothing worth keeping.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
    // One copy per distinct text: a record that stays unreadable over several launches is kept once, and
    // an older copy is never overwritten by a newer one.
    for (int n = 1; n <= kMaxUnreadableCopies; ++n) {
        const std::string copyKey = CopyKey(keyName, n);
        if (m_prefs->HasKey(copyKey)) {
            if (m_prefs->GetString(copyKey) == text) return;
            continue;
        }
        if (m_prefs->SetString(copyKey, text)) {
            Engine::Log::Warning("Storage: kept the unreadable text of key '" + std::string(keyName) + "' under key '" +
                                 copyKey + "' before it is written again");
        } else {
            Engine::Log::Error("Storage: could not keep the unreadable text of key '" + std::string(keyName) +
                               "' under key '" + copyKey + "'; it is lost once the key is written again");
        }
        return;
    }
    Engine::Log::Error("Storage: key '" + std::string(keyName) + "' already has " +
                       std::to_string(kMaxUnreadableCopies) + " copies of unreadable text; this one is not kept");
}

bool Storage::Save(const IPersistence& savingObject, std::string_view keyName) {
    // The record is turned into text before the preferences are touched, so one that cannot be
    // written leaves the stored text as it was.
    return m_prefs->SetString(keyName, RecordSerializer::Write(savingObject.Persistence()));
}

}  // namespace Zarvo::Meta::Core
