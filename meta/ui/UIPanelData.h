#pragma once

namespace Zarvo::Meta::Core {

// What a requester hands a panel when it shows or updates it. The panel only reads it; the requester
// may keep and reuse the object.
class UIPanelData {
public:
    virtual ~UIPanelData() = default;
};

}  // namespace Zarvo::Meta::Core
