/*
 * Draws the scene hierarchy and, below it, an inspector for the selected object. Draw walks the
 * scenes and DrawNode recurses through the children, recording row clicks in m_selected and
 * tick-box changes in m_toggle. The inspector is drawn after the tree, so a click shows its object
 * in the same frame, while the pending toggle waits until the window has ended.
 */
#include "engine/runtime/SceneTreePanel.h"

#include <imgui.h>

#include <string>
#include <typeinfo>

#include "engine/runtime/OverlayControls.h"
#include "engine/runtime/ReflectedFieldEditor.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

Rect SceneTreePanel::Draw(World& world, Vector2 position, Vector2 size, OverlayControls& controls) {
    ImGui::SetNextWindowPos(ImVec2(position.x, position.y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(size.x, size.y), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scene")) {
        // ImGui reads a height of 0 as all the remaining space, so the tree fills the window until
        // something is selected and then takes half: 300 of 600 pixels.
        const float treeHeight = m_selected ? ImGui::GetContentRegionAvail().y * 0.5f : 0.0f;
        ImGui::BeginChild("tree", ImVec2(0.0f, treeHeight), true);
        for (std::size_t i = 0; i < world.sceneCount(); ++i) {
            Scene& scene = world.sceneAt(i);
            // The scene nodes share the id "scene"; the handle keeps their open states apart.
            ImGui::PushID(scene.handle());
            const std::string title = scene.name() + (world.activeScene() == &scene ? " (active)" : "");
            if (ImGui::TreeNodeEx("scene", ImGuiTreeNodeFlags_DefaultOpen, "%s", title.c_str())) {
                for (std::size_t r = 0; r < scene.rootCount(); ++r) DrawNode(scene.root(r), controls);
                ImGui::TreePop();
            }
            ImGui::PopID();
        }
        ImGui::EndChild();
        if (GameObject* object = m_selected.Get()) DrawInspector(*object, controls);
    }
    // Position and size must be read before End, and End must run even when Begin returned false
    // for a collapsed window.
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 extent = ImGui::GetWindowSize();
    ImGui::End();

    if (GameObject* object = m_toggle.Get()) object->SetActive(m_toggleTo);
    // Clearing makes a tick apply once; left set, it would force the object back to m_toggleTo on
    // every frame.
    m_toggle = nullptr;
    return Rect(pos.x, pos.y, extent.x, extent.y);
}

void SceneTreePanel::DrawNode(GameObject& object, OverlayControls& controls) {
    // Every row uses the same widget labels, so the object's address is what separates them, even
    // between siblings of one name.
    ImGui::PushID(&object);
    bool active = object.activeSelf();
    if (ImGui::Checkbox("##active", &active)) {
        m_toggle = &object;
        m_toggleTo = active;
    }
    const std::string path = "Scene/" + object.path();
    // NoteLastItem reads the rectangle of the latest item, so it must come straight after its
    // widget; below TreeNodeEx it would record the row instead of the tick box.
    controls.NoteLastItem(path + "#active");
    ImGui::SameLine();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (m_selected.Get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    // The push here and the pop below test the same condition separately. They balance because a
    // tick is only recorded at this point, not yet applied.
    if (!object.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool open = ImGui::TreeNodeEx("node", flags, "%s", object.name().c_str());
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    controls.NoteLastItem(path);
    // A click that opens or closes the node must not also move the selection.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) m_selected = &object;
    // ImGui reports a leaf as open too, so it runs an empty loop and still needs its TreePop.
    if (open) {
        for (std::size_t i = 0; i < object.childCount(); ++i) DrawNode(object.child(i), controls);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void SceneTreePanel::DrawPose(Transform& transform) {
    // Each widget edits a copy, and the setter runs only on a change, so an untouched rotation is
    // not rebuilt from its Euler angles every frame.
    Vector3 position = transform.localPosition();
    if (ImGui::DragFloat3("position", &position.x, 0.01f)) transform.SetLocalPosition(position);
    Vector3 euler = transform.localEulerAngles();
    if (ImGui::DragFloat3("rotation", &euler.x, 0.5f)) transform.SetLocalEulerAngles(euler);
    Vector3 scale = transform.localScale();
    if (ImGui::DragFloat3("scale", &scale.x, 0.01f)) transform.SetLocalScale(scale);
}

void SceneTreePanel::DrawInspector(GameObject& object, OverlayControls& controls) {
    ImGui::TextUnformatted(object.path().c_str());
    ImGui::Text("layer %d  tag '%s'  %s", object.layer(), object.tag().c_str(),
                object.activeInHierarchy() ? "active" : (object.activeSelf() ? "inactive parent" : "inactive"));
    ImGui::BeginChild("inspector", ImVec2(0.0f, 0.0f), true);
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& component = object.componentAt(i);
        // The index separates the widgets of two components of one type. Their noted names still
        // coincide, and Find then gives the first.
        ImGui::PushID(static_cast<int>(i));
        const std::string typeName = TypeRegistry::DisplayName(typeid(component));
        const bool open = ImGui::CollapsingHeader(typeName.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
        controls.NoteLastItem("Inspector/" + typeName);
        if (open) {
            bool enabled = component.enabled();
            if (ImGui::Checkbox("enabled", &enabled)) component.SetEnabled(enabled);
            // The pose is authored under its own key, not as reflected fields, so it gets its own editors.
            if (auto* transform = dynamic_cast<Transform*>(&component)) DrawPose(*transform);
            const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(component)));
            // Null both for an unregistered type and for a failed cast, so one message covers the
            // two.
            void* self = info ? info->Cast(component) : nullptr;
            if (!self) {
                ImGui::TextDisabled("no reflected fields");
            } else {
                for (const auto& [field, part] : info->AllFields(self)) {
                    ImGui::PushID(field->name.c_str());
                    ReflectedFieldEditor::Draw(*field, part, typeName.c_str());
                    controls.NoteLastItem("Inspector/" + typeName + "/" + field->name);
                    ImGui::PopID();
                }
            }
        }
        ImGui::PopID();
    }
    ImGui::EndChild();
}

}  // namespace Engine
