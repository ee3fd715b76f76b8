#pragma once

#include <string>
#include <utility>

#include "engine/di/DiError.h"
#include "engine/reflect/ContentError.h"

namespace Engine {

// A prefab the content prefab factory could not copy: not in the index, not a prefab, or a file with
// content errors (every one of them is here, and has been logged). Nothing of the copy is left behind.
class PrefabContentError : public DiError {
public:
    PrefabContentError(std::string prefab, ContentErrors errors)
        : DiError("cannot instantiate prefab " + prefab + ":\n" + errors.ToString()),
          m_prefab(std::move(prefab)),
          m_errors(std::move(errors)) {}

    // The GUID (or address) asked for; the file name for a loaded prefab that carries no GUID.
    const std::string& prefab() const { return m_prefab; }
    const ContentErrors& errors() const { return m_errors; }

private:
    std::string m_prefab;
    ContentErrors m_errors;
};

}  // namespace Engine
