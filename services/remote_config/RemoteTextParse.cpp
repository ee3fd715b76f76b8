/*
 * Trims, tests and compares text for the remote parsers without copying it; Trim returns a view
 * into the caller's characters, which must outlive it.
 */
#include "services/remote_config/RemoteTextParse.h"

#include <algorithm>
#include <cctype>

namespace Game::RemoteText {

namespace {
// The cast matters: std::isspace is undefined for negative char values.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace Game::RemoteText
