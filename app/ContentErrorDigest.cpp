#include "app/ContentErrorDigest.h"

#include <map>
#include <set>
#include <string_view>
#include <unordered_set>

#include "engine/reflect/ContentError.h"

namespace Game {

std::vector<std::string> RootCauseLines(const Engine::ContentErrors& errors) {
    const std::vector<Engine::ContentError>& entries = errors.entries();
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const Engine::ContentError& e : entries) lines.push_back(e.ToString());

    // A quoted line starts with its file's "<file>: ", so a message can only quote a line where such a
    // prefix occurs in it, and only a line of one of the lengths that file's lines have.
    const std::unordered_set<std::string_view> known(lines.begin(), lines.end());
    std::map<std::string, std::set<std::size_t>> lengthsByPrefix;
    for (std::size_t i = 0; i < entries.size(); ++i) lengthsByPrefix[entries[i].file + ": "].insert(lines[i].size());

    auto quotesAnother = [&](std::size_t i) {
        const std::string& message = entries[i].message;
        for (const auto& [prefix, lengths] : lengthsByPrefix) {
            for (std::size_t at = message.find(prefix); at != std::string::npos; at = message.find(prefix, at + 1)) {
                for (std::size_t length : lengths) {
                    if (at + length > message.size()) break;
                    const std::string_view quoted(message.data() + at, length);
                    if (quoted != lines[i] && known.count(quoted) > 0) return true;
                }
            }
        }
        return false;
    };

    std::vector<std::string> out;
    std::unordered_set<std::string_view> printed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (printed.count(lines[i]) > 0 || quotesAnother(i)) continue;
        printed.insert(lines[i]);
        out.push_back(lines[i]);
    }
    return out;
}

}  // namespace Game
