#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "meta/model/PersistentObject.h"
#include "meta/model/RecordFields.h"
#include "meta/model/SaveText.h"

namespace Zarvo::Meta::Core {

// Turns a whole record into its stored text and back, through its member table (RecordFields).
class RecordSerializer {
public:
    // Throws std::invalid_argument for a null record (nothing to store), SaveFormatError for a value the
    // format cannot hold (a polymorphic element whose class has no tag).
    static std::string Write(const PersistentObject& record);

    // A new record of `type`: its defaults, overwritten by what `text` stores. Throws SaveFormatError when
    // the text is empty, is not JSON, does not hold an object, or holds a value of the wrong kind or an
    // unknown "$type" anywhere.
    static PersistentObject Read(std::string_view text, const RecordType& type);

    // A member of a stored record that could not be read.
    struct SkippedMember {
        std::string name;     // "AttemptsCount"
        std::string reason;   // "expected an integer, found \"x\""
        std::string details;  // "at /AttemptsCount"
    };
    // Like Read, but a member holding a value of the wrong kind (or an unknown "$type" inside it) keeps
    // its default and is added to `skipped`, so one damaged member does not cost the others. Text that is
    // not JSON, nests too deep or is not an object still throws.
    static PersistentObject ReadKeepingGood(std::string_view text, const RecordType& type,
                                            std::vector<SkippedMember>& skipped);

    template <class T>
    static std::string Write(const T& record) {
        return SaveText::Write([&](SaveOut& out) { SaveCodec<T>::Write(out, record); });
    }
    // Fills `record` in place from `text` (members the text leaves out keep their values).
    template <class T>
    static void ReadInto(std::string_view text, T& record) {
        RejectEmpty(text);
        SaveText::Read(text, [&](const SaveIn& in) { RecordFields<T>::Instance().ReadMembers(in, record); });
    }

private:
    static void RejectEmpty(std::string_view text);
};

}  // namespace Zarvo::Meta::Core
