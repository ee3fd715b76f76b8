#pragma once

#include <functional>
#include <type_traits>

namespace Zarvo::Meta::Core {

class ActionExtention {
public:
    ActionExtention() = delete;

    // Calls the callback when it is set; an empty one is skipped.
    template <class... Args>
    static void SafeInvoke(const std::function<void(Args...)>& action, std::type_identity_t<Args>... args) {
        if (action) action(std::forward<Args>(args)...);
    }
};

}  // namespace Zarvo::Meta::Core
