#pragma once

#include <string>

namespace Game {

// Something that states a task in words.
class ILevelTask {
public:
    virtual ~ILevelTask() = default;
    virtual const std::string& Task() const = 0;
};

}  // namespace Game
