#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "meta/model/SaveIn.h"
#include "meta/model/SaveOut.h"

namespace Zarvo::Meta::Core {

// The text side of the save format: a record is one JSON document, written indented with two spaces and
// one member per line ("\n" line breaks, UTF-8 left as it is); the reader does not care about layout.
class SaveText {
public:
    // The document `write` describes.
    static std::string Write(const std::function<void(SaveOut&)>& write);
    // Parses `text` and hands its top value to `read`. Text that is not JSON is a SaveFormatError whose
    // details give the line and column.
    static void Read(std::string_view text, const std::function<void(const SaveIn&)>& read);
};

}  // namespace Zarvo::Meta::Core
