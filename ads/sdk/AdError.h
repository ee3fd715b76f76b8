#pragma once

#include <string>

namespace Zarvo::Ads {

// What the mediation network says when a load or a show fails.
struct AdError {
    int code = 0;
    std::string description;
};

}  // namespace Zarvo::Ads
