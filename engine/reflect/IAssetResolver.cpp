/*
 * Checks a GUID's text by length, then digit by digit; upper-case hex is refused.
 */
#include "engine/reflect/IAssetResolver.h"

namespace Engine {

bool IsValidGuid(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace Engine
