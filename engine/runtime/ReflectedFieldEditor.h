#pragma once

namespace Engine {

struct FieldInfo;
struct ValueType;

// Draws one reflected field as an ImGui widget that edits it: plain fields in place, properties
// through their setter (a setter refusing the value is logged, the value stays). Values with no
// sensible inline editor (references, assets, curves, events) are shown, not edited. Needs a current
// ImGui frame.
class ReflectedFieldEditor {
public:
    // True when the value was changed this frame.
    static bool Draw(const FieldInfo& field, void* self, const char* ownerName);

private:
    static bool DrawValue(const char* label, const ValueType& type, void* value);
};

}  // namespace Engine
