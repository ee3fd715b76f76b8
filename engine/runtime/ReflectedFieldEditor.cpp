/*
 * Turns a reflected field into an ImGui widget chosen by its ValueKind and reports whether the
 * value changed. Draw settles how the value is reached: by address for a plain field, through a
 * callback for a property. DrawValue then switches on the kind and recurses for lists and records;
 * records go back through Draw, so properties nested in them still take the property path.
 */
#include "engine/runtime/ReflectedFieldEditor.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Range.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueType.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

void ShowText(const char* label, const std::string& text) {
    ImGui::LabelText(label, "%s", text.c_str());
}

}  // namespace

bool ReflectedFieldEditor::Draw(const FieldInfo& field, void* self, const char* ownerName) {
    if (!field.type || !self) return false;
    if (!field.isProperty()) return DrawValue(field.name.c_str(), *field.type, field.access(self));
    // A refusal is caught at the level of the property itself, so when this field sits inside a
    // record, the enclosing DrawValue still reaches its TreePop. Exceptions of other types pass
    // through.
    try {
        return field.update(self, [&](void* value) { return DrawValue(field.name.c_str(), *field.type, value); });
    } catch (const std::invalid_argument& refused) {
        Log::Warning(std::string("Debug overlay: ") + ownerName + "." + field.name + " refused the value: " + refused.what());
        return false;
    }
}

bool ReflectedFieldEditor::DrawValue(const char* label, const ValueType& type, void* value) {
    switch (type.kind) {
        case ValueKind::Bool: return ImGui::Checkbox(label, static_cast<bool*>(value));
        case ValueKind::Int: {
            // The widget edits a 64-bit copy; the field is written through setInt only when ImGui
            // reports a change.
            std::int64_t v = type.getInt(value);
            if (!ImGui::DragScalar(label, ImGuiDataType_S64, &v, 0.2f, &type.minInt, &type.maxInt)) return false;
            type.setInt(value, v);
            return true;
        }
        case ValueKind::Float:
        case ValueKind::Double: {
            // Doubles are edited as float too. An untouched double keeps its full precision, but
            // an edit stores a value rounded to float. Equal limits of 0.0 tell ImGui not to
            // clamp.
            float v = static_cast<float>(type.getNumber(value));
            if (!ImGui::DragFloat(label, &v, 0.01f, 0.0f, 0.0f, "%.4g")) return false;
            type.setNumber(value, static_cast<double>(v));
            return true;
        }
        case ValueKind::String: return ImGui::InputText(label, static_cast<std::string*>(value));
        case ValueKind::Enum: {
            const EnumInfo* info = TypeRegistry::FindEnum(type.type);
            const std::int64_t current = type.getInt(value);
            // The number stands in when the enum is not registered or has no name for the value:
            // an unnamed 7 previews as "7".
            const std::string* name = info ? info->NameOf(current) : nullptr;
            const std::string preview = name ? *name : std::to_string(current);
            bool changed = false;
            // BeginCombo returns false while the list is closed, so the else branch tests !info
            // again; without that, a closed combo would also draw the text row. EndCombo may only
            // follow a true result.
            if (info && ImGui::BeginCombo(label, preview.c_str())) {
                for (const auto& [choice, number] : info->values) {
                    if (ImGui::Selectable(choice.c_str(), number == current)) {
                        type.setInt(value, number);
                        changed = true;
                    }
                }
                ImGui::EndCombo();
            } else if (!info) {
                ShowText(label, preview);
            }
            return changed;
        }
        // ImGui gets the address of the first member and reads on from there, so these types need
        // their members adjacent and in order. The same holds for the colour and the ranges below.
        case ValueKind::Vector2: return ImGui::DragFloat2(label, &static_cast<Vector2*>(value)->x, 0.01f);
        case ValueKind::Vector3: return ImGui::DragFloat3(label, &static_cast<Vector3*>(value)->x, 0.01f);
        case ValueKind::Vector4: return ImGui::DragFloat4(label, &static_cast<Vector4*>(value)->x, 0.01f);
        case ValueKind::Color: return ImGui::ColorEdit4(label, &static_cast<Color*>(value)->r);
        case ValueKind::FloatRange: return ImGui::DragFloat2(label, &static_cast<FloatRange*>(value)->min, 0.01f);
        case ValueKind::IntRange: return ImGui::DragInt2(label, &static_cast<IntRange*>(value)->min, 0.2f);
        case ValueKind::List: {
            const std::size_t count = type.size(value);
            bool changed = false;
            const std::string title = std::string(label) + " [" + std::to_string(count) + "]";
            // The bare label is the node's id and the count appears only in the title, so an open
            // node stays open when "items [2]" becomes "items [3]".
            if (ImGui::TreeNode(label, "%s", title.c_str())) {
                for (std::size_t i = 0; i < count; ++i) {
                    ImGui::PushID(static_cast<int>(i));
                    // The |= does not short-circuit, so the remaining elements are still drawn
                    // after one has changed.
                    changed |= DrawValue(std::to_string(i).c_str(), *type.element, type.at(value, i));
                    ImGui::PopID();
                }
                ImGui::TreePop();
            }
            return changed;
        }
        case ValueKind::Record: {
            const TypeInfo* info = TypeRegistry::Find(type.type);
            if (!info) {
                ShowText(label, "(unregistered record)");
                return false;
            }
            bool changed = false;
            if (ImGui::TreeNode(label)) {
                // AllFields pairs each field with the pointer it must be read through, which is
                // why part, not value, is passed on as self.
                for (const auto& [field, part] : info->AllFields(value)) changed |= Draw(*field, part, info->name().c_str());
                ImGui::TreePop();
            }
            return changed;
        }
        case ValueKind::ObjectRef: {
            GameObject* object = type.getObject(value);
            ShowText(label, object ? object->path() : "None");
            return false;
        }
        case ValueKind::ComponentRef: {
            Component* component = type.getComponent(value);
            ShowText(label, component ? TypeRegistry::DisplayName(typeid(*component)) + " on " + component->gameObject().path()
                                      : "None");
            return false;
        }
        case ValueKind::Asset: {
            const std::string guid = type.assetGuid(value);
            // An asset can be set and still have an empty guid; it then shows as "(asset)" rather
            // than "None".
            ShowText(label, type.hasAsset(value) ? (guid.empty() ? "(asset)" : guid) : "None");
            return false;
        }
        case ValueKind::Curve:
        case ValueKind::Event: ShowText(label, Describe(type.kind)); return false;
    }
    return false;
}

}  // namespace Engine
