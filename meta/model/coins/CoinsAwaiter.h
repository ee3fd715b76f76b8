#pragma once

#include <functional>
#include <utility>

#include "engine/core/Ref.h"

namespace Engine {
class Transform;
}

namespace Zarvo::Meta::Core {

// The announcement of a coin reward, fired on the signal bus just before the wallet's coins go up, so
// the coins panel flies the coins in from `Tag` instead of jumping the counter.
struct CoinsAwaiter {
    CoinsAwaiter(double preparedCoins, Engine::Ref<Engine::Transform> tag, std::function<void()> callback)
        : PreparedCoins(preparedCoins), Tag(std::move(tag)), Callback(std::move(callback)) {}

    double PreparedCoins = 0.0;
    // Where the coins burst from; none: the counter's own anchor.
    Engine::Ref<Engine::Transform> Tag;
    // Once the last coin has landed (or the announcement was dropped); may be empty.
    std::function<void()> Callback;
};

}  // namespace Zarvo::Meta::Core
