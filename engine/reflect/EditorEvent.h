#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueType.h"

namespace Engine {

// An editor-wired event: an ordered list of method calls on objects of the same prefab or scene, authored as
//   [{"target": {"ref": "Door", "component": "WorldButton"}, "method": "Open", "arg": 3}, ...]
// and resolved when the prefab is instantiated (the method is looked up on the target's registered type
// and the argument converted to its parameter, so a mismatch is a load error, not a surprise at Invoke).
class EditorEvent {
public:
    struct Call {
        Ref<Object> target;
        const MethodInfo* method = nullptr;  // null for an entry authored without target or method
        MethodArg arg;
    };

    // An entry for `target`, calling the method registered under `method` on the target's type (bases
    // included). Throws std::invalid_argument when the type has no such method or `arg` does not fit it.
    void AddCall(Object& target, std::string_view method, MethodArg arg = {});
    // Without checks: the loader has done them.
    void AddResolved(Call call) { m_calls.push_back(std::move(call)); }
    // An authored entry left blank; it keeps its place and is skipped.
    void AddUnset() { m_calls.push_back(Call{}); }

    // Runs the calls in list order, skipping unset entries and targets that have been destroyed meanwhile.
    // Works on a copy of the list, so a call may change the event (or destroy its owner). An exception from
    // a call ends the run and reaches the caller.
    void Invoke() const;

    // No entry that would call anything (unset entries do not count).
    bool empty() const;
    std::size_t size() const { return m_calls.size(); }
    const std::vector<Call>& calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }

private:
    std::vector<Call> m_calls;
};

}  // namespace Engine
