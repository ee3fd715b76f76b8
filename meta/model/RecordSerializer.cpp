/*
 * Turns records whose class is known only at run time into text and back, through the function
 * pointers in their RecordType. Both reads fill a fresh default object, so a throw leaves the
 * caller's current record untouched. They differ in whether an unreadable member ends the read or
 * is skipped.
 */
#include "meta/model/RecordSerializer.h"

#include <stdexcept>

#include "meta/model/SaveFormatError.h"

namespace Zarvo::Meta::Core {

std::string RecordSerializer::Write(const PersistentObject& record) {
    // A default-constructed null has no type either, so this check must precede the use of type().
    if (record.IsNull()) throw std::invalid_argument("there is no record to write");
    return SaveText::Write([&](SaveOut& out) { record.type()->write(record.object().get(), out); });
}

PersistentObject RecordSerializer::Read(std::string_view text, const RecordType& type) {
    RejectEmpty(text);
    PersistentObject fresh;
    SaveText::Read(text, [&](const SaveIn& in) {
        // The top value must be the record itself; "null" would otherwise stand for "no record" and wipe the
        // holder's one.
        in.ExpectObject();
        std::shared_ptr<void> object = type.create();
        type.read(in, object.get());
        fresh = PersistentObject::OfErased(std::move(object), type);
    });
    return fresh;
}

PersistentObject RecordSerializer::ReadKeepingGood(std::string_view text, const RecordType& type,
                                                  std::vector<SkippedMember>& skipped) {
    RejectEmpty(text);
    PersistentObject fresh;
    SaveText::Read(text, [&](const SaveIn& in) {
        in.ExpectObject();
        std::shared_ptr<void> object = type.create();
        type.readKeepingGood(in, object.get(), [&](const std::string& name, const SaveFormatError& error) {
            // The error lives only during this callback, so its texts are copied; entries already
            // in the list stay.
            skipped.push_back(SkippedMember{name, error.what(), error.details()});
        });
        fresh = PersistentObject::OfErased(std::move(object), type);
    });
    return fresh;
}

void RecordSerializer::RejectEmpty(std::string_view text) {
    // Blank text such as " \n" gives npos and throws, while "{}" passes and yields a record of
    // defaults.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        throw SaveFormatError("the stored text is empty and holds no record", "at the top of the record");
    }
}

}  // namespace Zarvo::Meta::Core
