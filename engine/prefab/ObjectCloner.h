#pragma once

namespace Engine {

class GameObject;

// Copies a live object tree, the way a pool makes another instance of its prototype: names, tags, layers,
// active flags, local poses and every registered component with its authored fields (bases included,
// properties through their setters). References to objects and components inside the copied tree are
// pointed at their copies, those outside it are kept; asset fields keep their assets (by GUID, so assets
// made at run time are not carried over), and editor-wired events start empty.
//
// The copy is built inactive and gets the source's active flag last, so its components wake with every
// field set. A component type that is not registered, or cannot be created from content, throws
// std::logic_error naming it, and nothing of the copy is left.
class ObjectCloner {
public:
    // The copy's root, a child of `parent`, or a root of the source's scene when `parent` is null.
    static GameObject& Clone(const GameObject& source, GameObject* parent);
};

}  // namespace Engine
