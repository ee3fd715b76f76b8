/*
 * Copies a GameObject with its children and components in two passes. The first builds the objects
 * and adds empty components, noting which copy belongs to which original. The second carries each
 * field's value over through the JSON writer and reader, then points references inside the tree at
 * the copies. The passes cannot be merged, since a field may refer to an object that is built
 * later. Any failure is thrown as an exception, and Clone destroys the partial copy before passing
 * it on.
 */
#include "engine/prefab/ObjectCloner.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/JsonFieldReader.h"
#include "engine/reflect/JsonFieldWriter.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

// One component awaiting its fields, with the type found in the first pass so the second need not
// look it up.
struct CopiedComponent {
    const Component* source;
    Component* copy;
    const TypeInfo* type;
};

// Serves a single clone: the maps hold plain pointers into both trees. BuildTree must have
// returned for the root before CopyFields runs.
class Cloner {
public:
    // Recurses parent first. Local position, rotation and scale are copied, so the copy sits
    // relative to its parent as the source does to its own. Children get their own active flag
    // here; the root's is left to Clone, which keeps the whole tree from waking meanwhile.
    void BuildTree(const GameObject& source, GameObject& copy) {
        m_objects[&source] = &copy;
        copy.SetName(source.name());
        copy.SetTag(source.tag());
        copy.SetLayer(source.layer());
        copy.transform().SetLocalPosition(source.transform().localPosition());
        copy.transform().SetLocalRotation(source.transform().localRotation());
        copy.transform().SetLocalScale(source.transform().localScale());
        for (std::size_t i = 0; i < source.componentCount(); ++i) AddComponent(source.componentAt(i), copy);
        for (std::size_t i = 0; i < source.childCount(); ++i) {
            const GameObject& child = source.child(i);
            GameObject& childCopy = copy.CreateChild(child.name());
            childCopy.SetActive(child.activeSelf());
            BuildTree(child, childCopy);
        }
    }

    // Fields once every object and component exists, so references inside the tree find their copies.
    void CopyFields() {
        for (const CopiedComponent& c : m_components) {
            if (!c.type) continue;
            ContentErrors errors;
            FieldReadContext context;
            context.file = "copy of '" + c.source->gameObject().path() + "'";
            context.errors = &errors;
            // Asset fields resolve through the database serving the source's world (none: GUIDs only).
            context.assets = c.source->gameObject().world().services().Find<AssetDatabase>();
            context.refsAllowed = true;
            JsonFieldReader reader(context);

            // Both lists come from the same type, so index i names the same field in each. The
            // const_cast is there because Cast takes a mutable component; the source is only read.
            const auto sourceFields = c.type->AllFields(c.type->Cast(const_cast<Component&>(*c.source)));
            const auto copyFields = c.type->AllFields(c.type->Cast(*c.copy));
            for (std::size_t i = 0; i < sourceFields.size(); ++i) {
                const FieldInfo& field = *sourceFields[i].first;
                CopyField(field, sourceFields[i].second, copyFields[i].second, reader);
            }
            // Errors are gathered over all fields of the component, so the exception reports them
            // together. The enabled flag follows once the fields are in place.
            if (!errors.empty()) throw std::logic_error(errors.ToString());
            if (c.copy->enabled() != c.source->enabled()) c.copy->SetEnabled(c.source->enabled());
        }
    }

private:
    void AddComponent(const Component& source, GameObject& copy) {
        // A new object already has its Transform, and BuildTree has copied the local values. It is
        // only entered in the map, so references to the source's Transform find the copy's.
        if (typeid(source) == typeid(Transform)) {
            m_componentMap[&source] = &copy.transform();
            return;
        }
        const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(source)));
        // An unregistered type or one that content may not create stops the clone, rather than
        // giving a copy that lacks a component.
        if (!type || !type->creatable()) {
            throw std::logic_error("cannot copy '" + source.gameObject().path() + "': component type " +
                                   TypeRegistry::DisplayName(typeid(source)) +
                                   (type ? " cannot be created from content" : " is not registered"));
        }
        Component* made = type->AddTo(copy);
        m_componentMap[&source] = made;
        m_components.push_back(CopiedComponent{&source, made, type});
    }

    void CopyField(const FieldInfo& field, void* sourcePart, void* copyPart, JsonFieldReader& reader) {
        const ValueType& type = *field.type;
        const std::string path = "/" + field.name;
        // A property is reached through callbacks instead of an address, so the JSON value carries
        // it from the view call to the update call.
        if (field.isProperty()) {
            nlohmann::ordered_json value;
            field.view(sourcePart, [&](const void* v) { value = JsonFieldWriter::WriteValue(type, v); });
            field.update(copyPart, [&](void* v) { return reader.ReadValue(value, type, v, path); });
            return;
        }
        const void* from = field.access(sourcePart);
        void* to = field.access(copyPart);
        // Remap must come after ReadValue, which would otherwise overwrite the references it sets.
        reader.ReadValue(JsonFieldWriter::WriteValue(type, from), type, to, path);
        Remap(type, from, to);
    }

    // The writer leaves in-tree references out (they mean nothing outside a file): set them from the source.
    void Remap(const ValueType& type, const void* from, void* to) {
        switch (type.kind) {
            case ValueKind::ObjectRef: {
                GameObject* object = type.getObject(from);
                const auto found = m_objects.find(object);
                type.setObject(to, found != m_objects.end() ? found->second : object);
                break;
            }
            case ValueKind::ComponentRef: {
                Component* component = type.getComponent(from);
                const auto found = m_componentMap.find(component);
                type.setComponent(to, found != m_componentMap.end() ? found->second : component);
                break;
            }
            case ValueKind::List:
                if (type.element->kind == ValueKind::ObjectRef || type.element->kind == ValueKind::ComponentRef) {
                    // Element i of the source sets element i of the copy, so the copied list must
                    // already have its full length from ReadValue.
                    for (std::size_t i = 0; i < type.size(from); ++i) Remap(*type.element, type.atConst(from, i), type.at(to, i));
                }
                break;
            default:
                break;
        }
    }

    std::unordered_map<const GameObject*, GameObject*> m_objects;
    // Holds Transforms too, unlike m_components, which lists just the components whose fields are
    // still to be copied.
    std::unordered_map<const Component*, Component*> m_componentMap;
    std::vector<CopiedComponent> m_components;
};

}  // namespace

// With no parent the copy becomes an object of the source's own scene.
GameObject& ObjectCloner::Clone(const GameObject& source, GameObject* parent) {
    GameObject& copy = parent ? parent->CreateChild(source.name()) : source.scene().CreateGameObject(source.name());
    // Held inactive: nothing wakes before its fields are set.
    copy.SetActive(false);
    try {
        Cloner cloner;
        cloner.BuildTree(source, copy);
        cloner.CopyFields();
    } catch (...) {
        // Removes the half-built copy at once, so the caller gets the exception and no leftover
        // object.
        DestroyImmediate(copy);
        throw;
    }
    // Comes last, since activation may wake the components; an inactive source gives an inactive
    // copy.
    copy.SetActive(source.activeSelf());
    return copy;
}

}  // namespace Engine
