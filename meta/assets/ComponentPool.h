#pragma once

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>

#include "engine/core/Ref.h"
#include "engine/prefab/ObjectCloner.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Core {

// A pool of copies of a prototype component's object. Rent hands out a returned instance (oldest first),
// or a new copy of the prototype placed beside it (same parent); either way the instance's object is
// active. Return deactivates the object and keeps it for the next Rent. Instances destroyed meanwhile are
// skipped. `m_proto` is set in the editor.
template <class T>
class ComponentPool : public Engine::Component {
public:
    template <class Self>
    static void Reflect(Engine::TypeBuilder<Self>& builder) {
        builder.Field("m_proto", &ComponentPool::m_proto);
    }

    T& Rent() {
        T* instance = nullptr;
        while (!m_stock.empty() && !instance) {
            instance = m_stock.front().Get();
            m_stock.pop_front();
        }
        if (!instance) instance = &CreateInstance();
        instance->gameObject().SetActive(true);
        return *instance;
    }

    // Throws std::invalid_argument for an instance that is in the stock already.
    void Return(T& instance) {
        const bool stocked = std::any_of(m_stock.begin(), m_stock.end(),
                                         [&instance](const Engine::Ref<T>& held) { return held.Get() == &instance; });
        if (stocked) {
            throw std::invalid_argument("ComponentPool on '" + gameObject().path() + "': '" +
                                        instance.gameObject().path() + "' was returned already");
        }
        instance.gameObject().SetActive(false);
        m_stock.emplace_back(&instance);
    }

    // Returned instances waiting to be rented again.
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(m_stock.begin(), m_stock.end(), [](const Engine::Ref<T>& held) { return held.Get() != nullptr; }));
    }
    // Destroys the waiting instances.
    void Clear() {
        for (const Engine::Ref<T>& held : m_stock) {
            if (T* instance = held.Get()) Engine::Destroy(instance->gameObject());
        }
        m_stock.clear();
    }

    const Engine::Ref<T>& Proto() const { return m_proto; }
    void SetProto(T& proto) { m_proto = Engine::Ref<T>(&proto); }

    Engine::Ref<T> m_proto;

protected:
    // A copy of the prototype's object under the prototype's parent; its T. Throws std::logic_error when no
    // prototype is set (or it is gone).
    virtual T& CreateInstance() {
        T* proto = m_proto.Get();
        if (!proto) throw std::logic_error("ComponentPool on '" + gameObject().path() + "': no prototype (m_proto)");
        Engine::GameObject& source = proto->gameObject();
        Engine::GameObject& copy = Engine::ObjectCloner::Clone(source, source.parent());
        T* instance = copy.GetComponent<T>();
        if (!instance) {
            Engine::DestroyImmediate(copy);
            throw std::logic_error("ComponentPool on '" + gameObject().path() + "': the copy of '" + source.path() +
                                   "' has no " + Engine::TypeRegistry::DisplayName(typeid(T)));
        }
        return *instance;
    }

private:
    std::deque<Engine::Ref<T>> m_stock;
};

}  // namespace Zarvo::Meta::Core
