#pragma once

namespace Engine {

// Sizes a component offers to the layout group its object sits in. A negative value means "no
// opinion". Where several enabled components of an object answer, the highest layoutPriority wins,
// and the largest value among equals.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

}  // namespace Engine
