#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "meta/model/IStorage.h"

namespace Engine {
class DiContainer;
class IPrefs;
}  // namespace Engine

namespace Zarvo::Meta::Core {

// Keeps each record as JSON text (the save format) under one key of the engine's preferences. Works
// synchronously; the preferences commit each write before it returns, and no further flush is asked for.
class Storage : public IStorage {
public:
    // `prefs` must outlive the storage.
    explicit Storage(Engine::IPrefs& prefs);
    // Built by the container: uses the preferences bound there.
    explicit Storage(Engine::DiContainer& container);

    // Where the text of a record that could not be read in full is kept before it is written again:
    // "<key>.unreadable", then "<key>.unreadable-2" and on for different texts.
    static constexpr const char* kUnreadableSuffix = ".unreadable";
    static constexpr int kMaxUnreadableCopies = 8;
    static std::string CopyKey(std::string_view keyName, int n = 1);

    Answer HasProperty(std::string_view propertyName) override;
    Answer Load(IPersistence& loadingObject, std::string_view keyName) override;
    bool Save(const IPersistence& savingObject, std::string_view keyName) override;

private:
    void KeepUnreadableText(std::string_view keyName, const std::string& text);

    std::shared_ptr<Engine::IPrefs> m_prefsBinding;  // keeps a container-made store alive
    Engine::IPrefs* m_prefs;
};

}  // namespace Zarvo::Meta::Core
