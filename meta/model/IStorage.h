#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Observable.h"

namespace Zarvo::Meta::Core {

class IPersistence;

// Where holders' records are kept between runs. Every answer is known when the call returns: the
// observables hand it to a subscriber at once (and Value() reads it).
class IStorage {
public:
    using Answer = std::shared_ptr<const Engine::ReadOnlyObservable<bool>>;

    virtual ~IStorage() = default;

    // Whether a record is stored under `propertyName`. A key holding empty text counts as missing.
    virtual Answer HasProperty(std::string_view propertyName) = 0;

    // Replaces `loadingObject`'s record by the one stored under `keyName`. Call it only for a key
    // HasProperty reported present. A member that cannot be read takes its default with a warning naming
    // the holder, the key and the member, and the rest of the record is kept. A record that cannot be read
    // at all is logged as an error naming the holder, the key, the reason and where in the text; the
    // answer is then false and the holder keeps its record. Either way the stored text is copied to a key
    // of its own first, since the next save writes over it.
    virtual Answer Load(IPersistence& loadingObject, std::string_view keyName) = 0;

    // Stores `savingObject`'s record under `keyName`. A record the format cannot hold throws to the
    // caller; false when the preferences refused the write (they log it, naming the key).
    virtual bool Save(const IPersistence& savingObject, std::string_view keyName) = 0;
};

}  // namespace Zarvo::Meta::Core
