#include "meta/model/SaveText.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "meta/model/SaveFormatError.h"

namespace Zarvo::Meta::Core {

using Json = nlohmann::ordered_json;

namespace {

// nlohmann's messages open with "[json.exception.parse_error.101] parse error at line 1, column 2: ";
// the line starts with what went wrong and the position goes to the details.
void SplitParseMessage(const std::string& what, std::string& message, std::string& details) {
    std::string text = what;
    if (const auto bracket = text.find("] "); text.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) {
        text = text.substr(bracket + 2);
    }
    const auto at = text.find(" at line ");
    const auto colon = text.find(": ", at == std::string::npos ? 0 : at);
    if (at != std::string::npos && colon != std::string::npos) {
        details = text.substr(at + 1, colon - at - 1);
        message = "malformed JSON: " + text.substr(colon + 2);
    } else {
        details = "while parsing the stored text";
        message = "malformed JSON: " + text;
    }
}

}  // namespace

std::string SaveText::Write(const std::function<void(SaveOut&)>& write) {
    Json document;
    SaveOut out(document);
    write(out);
    try {
        return document.dump(2);
    } catch (const Json::type_error& error) {
        // The one thing dump refuses is a string that is not UTF-8.
        throw SaveFormatError(std::string("cannot write the record as JSON: ") + error.what(), "while writing");
    }
}

void SaveText::Read(std::string_view text, const std::function<void(const SaveIn&)>& read) {
    Json document;
    try {
        document = Engine::JsonText::ParseOrdered(text);
    } catch (const Json::parse_error& error) {
        std::string message;
        std::string details;
        SplitParseMessage(error.what(), message, details);
        throw SaveFormatError(message, details);
    }
    read(SaveIn(document));
}

}  // namespace Zarvo::Meta::Core
