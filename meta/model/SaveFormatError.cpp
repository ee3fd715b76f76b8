/*
 * Keeps the reason in the base exception and the location in a separate string.
 */
#include "meta/model/SaveFormatError.h"

#include <utility>

namespace Zarvo::Meta::Core {

SaveFormatError::SaveFormatError(const std::string& message, std::string details)
    : std::runtime_error(message), m_details(std::move(details)) {}

}  // namespace Zarvo::Meta::Core
