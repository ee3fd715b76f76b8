#pragma once

#include <string>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Object.h"

namespace Engine {

class Animator;

// Code attached to animator states by type name (see StateBehaviourRegistry). Every Animator creates
// its own instances when it is given its controller, one per state listing the type, and keeps them
// until the controller changes or the animator goes; Animator::behaviours() enumerates them so they
// can be injected like components.
//
// Per evaluation of a layer: OnStateExit of the state being left, then OnStateEnter of the state
// entered, then OnStateUpdate of whichever state is current. Parameters set from these callbacks are
// seen by the next evaluation, never by the one running. An exception thrown here is logged and the
// state machine carries on as if the callback had returned.
class StateMachineBehaviour : public Object {
public:
    ~StateMachineBehaviour() override = default;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}

    // The name it was registered and listed under.
    const std::string& typeName() const { return m_typeName; }
    // The state (and layer) that lists this instance.
    const std::string& stateName() const { return m_stateName; }
    int layer() const { return m_layer; }

protected:
    StateMachineBehaviour() = default;

private:
    friend class Animator;
    std::string m_typeName;
    std::string m_stateName;
    int m_layer = 0;
};

}  // namespace Engine
