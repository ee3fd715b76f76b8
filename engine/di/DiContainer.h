#pragma once

#include <concepts>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/DiBinding.h"
#include "engine/di/IInjectable.h"
#include "engine/di/PrefabFactory.h"

namespace Engine {

class GameObject;
class GameObjectContext;
class PrefabAsset;
class Scene;

namespace Detail {
template <class T>
inline constexpr bool kIsSharedPtr = false;
template <class T>
inline constexpr bool kIsSharedPtr<std::shared_ptr<T>> = true;
}  // namespace Detail

// Wires objects together: bindings say which class (or instance, or method, or prefab) answers for a
// type; Resolve hands out the object. A container may have a parent: whatever it has no binding of its
// own for, it resolves from its parents, and its own bindings shadow theirs. Objects are looked up
// and created on the main thread only.
//
// Objects the container makes are plain classes, built with a constructor taking `DiContainer&` when
// they have one (they receive the container that holds their binding), otherwise with their default
// constructor; right after construction their `void Inject(DiContainer&)`, if they have one, is called
// with the same container, and that is where a class resolves its collaborators and runs its
// post-injection step. Construction that comes back to a binding already under construction (A needs
// B needs A, through constructors or Inject) is a DiResolveError showing the chain.
//
// Resolve returns shared pointers throughout: owning for objects the container made or was given as
// shared_ptr, non-owning (no control block) for instances bound by reference and for scene objects.
//
// Lifetime: a container must outlive its sub-containers' use; a sub-container whose parent is gone
// reports it instead of resolving. Finishing a container (ResolveRoots, InitializeAll) and tearing it
// down (DisposeAll) is the job of its context.
class DiContainer {
public:
    explicit DiContainer(std::string name, DiContainer* parent = nullptr);
    ~DiContainer();

    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    // Shown in every error: "project", "scene 'Boot'", "object 'Level/Module'".
    const std::string& name() const { return m_name; }
    // Null for a root. Throws DiError when the parent has been destroyed while this one lives on.
    DiContainer* parent() const;
    std::unique_ptr<DiContainer> CreateSubContainer(std::string name);

    // ---- Bindings -------------------------------------------------------------------------------
    // T made by its own constructor; To<Impl>() switches to an implementation class.
    template <class T>
    ContractBindingBuilder<T> Bind() {
        std::shared_ptr<Detail::DiBinding> binding = AddBinding({MakeContract<T, T>()}, typeid(T));
        binding->create = Detail::DefaultCreator<T>();
        return ContractBindingBuilder<T>(std::move(binding));
    }
    // Drops this container's bindings of T (without id), then binds it afresh.
    template <class T>
    ContractBindingBuilder<T> Rebind() {
        Unbind<T>();
        return Bind<T>();
    }
    // One binding of Impl answering for each listed interface (C++ cannot list them for us); with
    // AsSingle (or an instance) every interface resolves to the same object.
    template <class Impl, class... Interfaces>
    BindingBuilder<Impl> BindInterfacesTo() {
        static_assert((std::derived_from<Impl, Interfaces> && ...), "Impl must derive from every listed interface");
        return MakeBinding<Impl>({MakeContract<Interfaces, Impl>()...});
    }
    template <class Impl, class... Interfaces>
    BindingBuilder<Impl> BindInterfacesAndSelfTo() {
        static_assert((std::derived_from<Impl, Interfaces> && ...), "Impl must derive from every listed interface");
        return MakeBinding<Impl>({MakeContract<Impl, Impl>(), MakeContract<Interfaces, Impl>()...});
    }
    // Bind<T>().FromInstance(instance): by reference the instance is not owned.
    template <class T>
        requires(!Detail::kIsSharedPtr<T>)
    BindingBuilder<T> BindInstance(T& instance) {
        BindingBuilder<T> builder = Bind<T>();
        builder.FromInstance(instance);
        return builder;
    }
    template <class T>
    BindingBuilder<T> BindInstance(std::shared_ptr<T> instance) {
        BindingBuilder<T> builder = Bind<T>();
        builder.FromInstance(std::move(instance));
        return builder;
    }
    // Binds a factory of T (a Factory<T, Args...> or a class derived from one, FactoryImpl answering
    // for FactoryContract). Unlike an ordinary binding, each Resolve gets a new factory built over the
    // container Resolve was called on, so what it creates is injected from the resolving context.
    template <class T, class FactoryContract, class FactoryImpl = FactoryContract>
    BindingBuilder<FactoryImpl> BindFactory() {
        static_assert(std::same_as<typename FactoryContract::Product, T>, "the factory does not create T");
        static_assert(std::derived_from<FactoryImpl, FactoryContract>, "FactoryImpl must derive from FactoryContract");
        static_assert(std::constructible_from<FactoryImpl, DiContainer&>,
                      "a factory is built with the resolving container: inherit Factory's constructor");
        std::shared_ptr<Detail::DiBinding> binding =
            AddBinding({MakeContract<FactoryContract, FactoryImpl>()}, typeid(FactoryImpl));
        binding->create = [](DiContainer&, DiContainer& requester) {
            auto factory = std::make_shared<FactoryImpl>(requester);
            if constexpr (DiInjectable<FactoryImpl>) factory->Inject(requester);
            return Detail::DiMade{std::move(factory), nullptr};
        };
        return BindingBuilder<FactoryImpl>(std::move(binding));
    }

    // Removes this container's bindings of T without id (the parents' are untouched); other contracts
    // of a shared binding stay. False when there was nothing to remove.
    template <class T>
    bool Unbind() {
        return UnbindType(typeid(T));
    }
    // Whether Resolve<T> / ResolveId<T> would find a binding here or in a parent.
    template <class T>
    bool HasBinding() const {
        return HasBindingOf(typeid(T), std::nullopt, true);
    }
    template <class T>
    bool HasBinding(std::string_view id) const {
        return HasBindingOf(typeid(T), id, true);
    }
    // Only this container's own bindings.
    template <class T>
    bool HasLocalBinding() const {
        return HasBindingOf(typeid(T), std::nullopt, false);
    }

    // ---- Resolution -----------------------------------------------------------------------------
    // The one binding of T without id, here or in the nearest parent that has one. Throws
    // DiResolveError when there is none, or more than one in that container.
    template <class T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), std::nullopt, true));
    }
    template <class T>
    std::shared_ptr<T> ResolveId(std::string_view id) {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), id, true));
    }
    // Null when nothing is bound; the other failures still throw.
    template <class T>
    std::shared_ptr<T> TryResolve() {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), std::nullopt, false));
    }
    template <class T>
    std::shared_ptr<T> TryResolveId(std::string_view id) {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), id, false));
    }
    // Every binding of T without id in this container and its parents, in the order they were bound
    // (so a parent's bindings, made first, come first).
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        std::vector<std::shared_ptr<void>> erased = ResolveAllErased(typeid(T));
        std::vector<std::shared_ptr<T>> out;
        out.reserve(erased.size());
        for (std::shared_ptr<void>& object : erased) out.push_back(std::static_pointer_cast<T>(std::move(object)));
        return out;
    }

    // ---- Injection ------------------------------------------------------------------------------
    // Calls the object's Inject(DiContainer&) now, with this container. An object whose static type
    // has none is injected if it is an IInjectable, and left alone otherwise.
    template <class T>
        requires(!Detail::kIsSharedPtr<T>)
    void Inject(T& object) {
        CheckInjectTarget<T>();
        ForgetQueued(Detail::Identity(&object));
        if constexpr (DiInjectable<T>) {
            object.Inject(*this);
        } else if (auto* injectable = dynamic_cast<IInjectable*>(&object)) {
            injectable->Inject(*this);
        }
    }
    // Defers Inject until FlushInjectQueue (or ResolveRoots), or until the object is resolved through
    // an instance binding of this container, whichever comes first. Queued once, injected once; a scene
    // object destroyed meanwhile is skipped. By reference the caller keeps the object alive.
    template <class T>
        requires(!Detail::kIsSharedPtr<T>)
    void QueueForInject(T& object) {
        CheckInjectTarget<T>();
        Enqueue(Detail::Identity(&object), Detail::LivenessOf(&object),
                [target = &object](DiContainer& container) { container.Inject(*target); });
    }
    template <class T>
    void QueueForInject(std::shared_ptr<T> object) {
        CheckInjectTarget<T>();
        if (!object) return;
        T* raw = object.get();
        Enqueue(Detail::Identity(raw), Detail::LivenessOf(raw),
                [held = std::move(object)](DiContainer& container) { container.Inject(*held); });
    }
    // Injects everything queued, in queue order, including what gets queued meanwhile.
    void FlushInjectQueue();

    // Calls IInjectable::Inject on every component of the tree: an object's components in order, then
    // its children, inactive objects included. A subtree carrying a GameObjectContext is handed to
    // that context (run with this container as parent if it has not run yet), not injected from here.
    void InjectGameObject(GameObject& root);

    // ---- Prefabs (through the content layer's factory; see PrefabFactory.h) ---------------------
    // Sub-containers use the nearest parent's factory unless they get their own.
    void SetPrefabFactory(PrefabFactoryFn factory) { m_prefabFactory = std::move(factory); }
    bool HasPrefabFactory() const { return FindPrefabFactory() != nullptr; }
    // A new copy of the prefab, injected through this container, under `parent` (defaultParent() when
    // null). Throws DiError when no factory is installed or it makes nothing.
    GameObject& InstantiatePrefab(std::string_view prefabGuid, GameObject* parent = nullptr);
    GameObject& InstantiatePrefab(const PrefabAsset& prefab, GameObject* parent = nullptr);
    // Where InstantiatePrefab puts copies by default (a GameObjectContext sets its own object), and the
    // scene for root copies; both fall back to the nearest parent's.
    void SetDefaultParent(GameObject* parent);
    GameObject* defaultParent() const;
    void SetScene(Scene* scene) { m_scene = scene; }
    Scene* scene() const;

    // ---- Finishing and teardown -----------------------------------------------------------------
    // Makes this container's NonLazy bindings (in binding order), then flushes the inject queue.
    void ResolveRoots();
    // Finishes the container: ResolveRoots, then Initialize on every object bound here as an
    // IInitializable, by initializationOrder() and then binding order, each object once however often
    // this runs. Objects bound as IDisposable are made here too, so teardown can find them.
    void InitializeAll();
    // Dispose on every object bound here as an IDisposable that exists (made or bound), each once, in
    // reverse of the order InitializeAll runs them. A Dispose that throws is logged and the rest still
    // run. The parents are left alone.
    void DisposeAll();

private:
    friend class GameObjectContext;

    struct Match {
        std::shared_ptr<Detail::DiBinding> binding;
        std::size_t contract;
    };
    struct PendingInject {
        const void* identity;
        std::shared_ptr<const Liveness> liveness;
        std::function<void(DiContainer&)> inject;
    };
    struct TreeState;
    struct Lifecycle;

    template <class Contract, class Concrete>
    static Detail::DiContract MakeContract() {
        return Detail::DiContract{&typeid(Contract), &Detail::Upcast<Contract, Concrete>};
    }
    template <class C>
    BindingBuilder<C> MakeBinding(std::vector<Detail::DiContract> contracts) {
        std::shared_ptr<Detail::DiBinding> binding = AddBinding(std::move(contracts), typeid(C));
        binding->create = Detail::DefaultCreator<C>();
        return BindingBuilder<C>(std::move(binding));
    }
    template <class T>
    static void CheckInjectTarget() {
        static_assert(!std::same_as<std::remove_cv_t<T>, GameObject>,
                      "inject a tree of scene objects with InjectGameObject");
        static_assert(DiInjectable<T> || std::is_polymorphic_v<T>, "T has no Inject(DiContainer&)");
    }

    std::shared_ptr<Detail::DiBinding> AddBinding(std::vector<Detail::DiContract> contracts,
                                                  const std::type_info& concrete);
    bool UnbindType(const std::type_info& type);
    bool HasBindingOf(const std::type_info& type, std::optional<std::string_view> id, bool searchParents) const;
    std::vector<const Match*> LocalMatches(const std::type_info& type, std::optional<std::string_view> id) const;

    std::shared_ptr<void> ResolveErased(const std::type_info& type, std::optional<std::string_view> id, bool required);
    std::vector<std::shared_ptr<void>> ResolveAllErased(const std::type_info& type);
    std::shared_ptr<void> Provide(const Match& match, DiContainer& requester);
    Detail::DiMade Produce(Detail::DiBinding& binding, const std::type_info& contract, DiContainer& requester);

    void Enqueue(const void* identity, std::shared_ptr<const Liveness> liveness,
                 std::function<void(DiContainer&)> inject);
    void ForgetQueued(const void* identity);
    void InjectIfQueued(const void* identity);

    const PrefabFactoryFn* FindPrefabFactory() const;
    GameObject& Instantiate(const PrefabRequest& request, const std::string& what);
    // InjectGameObject, except that `self`, the context being run, does not hand its own tree over.
    void InjectTree(GameObject& object, const GameObjectContext* self);

    std::string m_name;
    DiContainer* m_parent = nullptr;
    std::weak_ptr<const int> m_parentToken;
    std::shared_ptr<const int> m_token;  // expires with this container, for sub-containers to notice
    std::shared_ptr<TreeState> m_tree;   // shared by the whole family: resolution chain, binding order

    std::vector<std::shared_ptr<Detail::DiBinding>> m_bindings;  // binding order
    std::unordered_map<std::type_index, std::vector<Match>> m_matches;
    std::deque<PendingInject> m_injectQueue;
    std::unique_ptr<Lifecycle> m_lifecycle;

    PrefabFactoryFn m_prefabFactory;
    Ref<GameObject> m_defaultParent;
    Scene* m_scene = nullptr;
};

}  // namespace Engine
