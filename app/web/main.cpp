// The game in a browser page. The page's address carries what the command line carries on the
// desktop: "?level=3", "?autoplay=1&levels=3", "?seed=7", "?no-menu=1" become --level 3, --autoplay
// --levels 3, --seed 7, --no-menu (a value of 1 or true turns a switch on, 0 or false leaves it off),
// and the same parser checks them. The content is packed beside the module and mounted at /content.
//
// main() builds the game and hands the frame to the browser's animation loop, then returns: the page
// keeps running the loop, and everything it needs lives in one heap object the loop is given.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/web/WebGame.h"

namespace {

// clang-format off
// A malloc'ed copy of the page address's query without the "?".
EM_JS(char*, oddjobs_page_query, (), {
    const text = window.location.search.substring(1);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

}  // namespace

int main() {
    char* query = oddjobs_page_query();
    const std::string queryText(query);
    std::free(query);

    std::vector<std::string> arguments = Game::WebGame::ArgumentsFromQuery(queryText);
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    Game::LaunchOptions options;
    if (auto exitCode = Game::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options)) {
        std::cerr << "oddjobs: the page address '?" << queryText << "' cannot be used (see the line above)\n";
        Game::WebGame::ReportFailure("the page address cannot be used: ?" + queryText);
        return *exitCode;
    }
    auto game = Game::WebGame::Start(options);
    if (!game) return 1;
    // Ownership passes to the browser's loop, which runs until the page goes.
    emscripten_set_main_loop_arg(&Game::WebGame::RunFrame, game.release(), 0, 0);
    return 0;
}
