#pragma once

#include <stdexcept>

namespace Engine {

// Asking for an asset as a C++ type its kind does not load as (a texture as a TextAsset, a config
// of one class as another). That is a programming mistake, not a content problem, so it throws.
class AssetTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace Engine
