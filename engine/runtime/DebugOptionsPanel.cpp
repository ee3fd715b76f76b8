/*
 * Shows the registered debug options as ImGui widgets and carries out at most one edit or button
 * press per drawing. While the widgets are laid out, DrawEntry edits copies of the cached values
 * and records a change in m_pending as an entry id, an index and perhaps a value. Once the window
 * has ended, Apply looks the id up again and performs the write or the operation.
 */
#include "engine/runtime/DebugOptionsPanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/debug/DebugOptionObject.h"
#include "engine/runtime/OverlayControls.h"

namespace Engine {

Rect DebugOptionsPanel::Draw(DebugOptions& options, Vector2 position, Vector2 size, OverlayControls& controls) {
    // Position and size count only the first time the window appears, so moving or resizing it by
    // hand holds afterwards.
    ImGui::SetNextWindowPos(ImVec2(position.x, position.y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(size.x, size.y), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug options")) {
        const auto categories = options.categories();
        if (categories.empty()) ImGui::TextDisabled("nothing registered");
        for (const std::string& category : categories) {
            if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            ImGui::PushID(category.c_str());
            for (const DebugOptions::Entry* entry : options.EntriesIn(category)) DrawEntry(*entry, controls);
            ImGui::PopID();
        }
    }
    // Must be read before End, while this window is still the current one. It gives the real
    // rectangle, which may differ from the position and size passed in.
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 extent = ImGui::GetWindowSize();
    // ImGui requires End even when Begin returned false for a collapsed window.
    ImGui::End();
    Apply(options);
    return Rect(pos.x, pos.y, extent.x, extent.y);
}

void DebugOptionsPanel::DrawEntry(const DebugOptions::Entry& entry, OverlayControls& controls) {
    const DebugOptionObject& object = *entry.object;
    const std::string prefix = "Options/" + entry.category + "/" + object.name() + "/";
    // Every tree node below uses the same "object" ID, so the entry id is what keeps two objects'
    // widgets apart.
    ImGui::PushID(static_cast<int>(entry.id));
    if (ImGui::TreeNodeEx("object", ImGuiTreeNodeFlags_DefaultOpen, "%s", object.name().c_str())) {
        const auto& properties = object.properties();
        // Bounded by both lists, so a property without a cached value is not drawn.
        for (std::size_t i = 0; i < properties.size() && i < entry.values.size(); ++i) {
            const DebugProperty& p = properties[i];
            DebugValue value = entry.values[i];
            const char* label = p.name.c_str();
            bool changed = false;
            ImGui::BeginDisabled(!p.writable());
            switch (p.kind) {
                case DebugValueKind::Bool: changed = ImGui::Checkbox(label, &std::get<bool>(value)); break;
                case DebugValueKind::Int: {
                    int& v = std::get<int>(value);
                    changed = p.hasRange() ? ImGui::SliderInt(label, &v, static_cast<int>(p.min), static_cast<int>(p.max))
                                           : ImGui::DragInt(label, &v, 0.2f);
                    break;
                }
                case DebugValueKind::Float: {
                    float& v = std::get<float>(value);
                    // Equal bounds of 0 and 0 tell ImGui that the drag has no limits.
                    changed = p.hasRange() ? ImGui::SliderFloat(label, &v, p.min, p.max)
                                           : ImGui::DragFloat(label, &v, 0.01f, 0.0f, 0.0f, "%.4g");
                    break;
                }
                case DebugValueKind::String:
                    // Committed on Enter: a setter per keystroke would act on half-typed text.
                    changed = ImGui::InputText(label, &std::get<std::string>(value), ImGuiInputTextFlags_EnterReturnsTrue);
                    break;
                case DebugValueKind::Choice: {
                    int& v = std::get<int>(value);
                    // A value outside the choices is shown as its number: with three choices, 5
                    // previews as "5" and no list item is marked as selected.
                    const bool known = v >= 0 && static_cast<std::size_t>(v) < p.choices.size();
                    const std::string preview = known ? p.choices[static_cast<std::size_t>(v)] : std::to_string(v);
                    if (ImGui::BeginCombo(label, preview.c_str())) {
                        for (std::size_t c = 0; c < p.choices.size(); ++c) {
                            if (ImGui::Selectable(p.choices[c].c_str(), static_cast<int>(c) == v)) {
                                v = static_cast<int>(c);
                                changed = true;
                            }
                        }
                        ImGui::EndCombo();
                    }
                    break;
                }
            }
            ImGui::EndDisabled();
            controls.NoteLastItem(prefix + p.name);
            // A later change in the same drawing replaces an earlier one.
            if (changed && p.writable()) m_pending = Pending{entry.id, i, std::move(value)};
        }
        const auto& operations = object.operations();
        for (std::size_t i = 0; i < operations.size(); ++i) {
            if (i > 0) ImGui::SameLine();
            // Here the index counts operations rather than properties; the missing value is what
            // tells Apply which list to use.
            if (ImGui::Button(operations[i].name.c_str())) m_pending = Pending{entry.id, i, std::nullopt};
            controls.NoteLastItem(prefix + operations[i].name);
        }
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DebugOptionsPanel::Apply(DebugOptions& options) {
    if (!m_pending) return;
    // Taken out and cleared before the call, so a setter that throws is not tried again on the
    // next frame.
    const Pending pending = std::move(*m_pending);
    m_pending.reset();
    const DebugOptions::Entry* entry = options.Find(pending.entry);
    if (!entry) return;
    const DebugOptionObject& object = *entry->object;
    const std::string what = pending.value ? "property '" + object.properties().at(pending.index).name + "'"
                                           : "operation '" + object.operations().at(pending.index).name + "'";
    // The text is complete before the call, because a setter or operation may unregister the entry
    // and leave `entry` and `object` dangling.
    const std::string where = "Debug option '" + entry->category + "/" + object.name() + "', " + what;
    try {
        if (pending.value) options.Write(pending.entry, pending.index, *pending.value);
        else options.Invoke(pending.entry, pending.index);
    } catch (const std::exception& e) {
        Log::Warning(where + ": " + e.what());
    }
}

}  // namespace Engine
