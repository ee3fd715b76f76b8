/*
 * Stores bindings by type, makes their objects on demand and runs the objects' start and teardown.
 * A resolve climbs from the asking container through its parents, and the container holding the
 * match makes the object through Provide and Produce. Containers of one tree share a TreeState, so
 * binding order and the chain of constructions in progress span all of them. InitializeAll
 * resolves the non-lazy bindings, drains the inject queue and then calls Initialize; DisposeAll
 * tears down in the opposite order. Several loops work on copies or indexes because making one
 * object can change the bindings.
 */
#include "engine/di/DiContainer.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/di/DiError.h"
#include "engine/di/GameObjectContext.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/TypeName.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

std::string Described(const std::type_info& type, const std::optional<std::string>& id) {
    std::string out = DiTypeName(type);
    if (id) out += " (id '" + *id + "')";
    return out;
}

std::string Described(const std::type_info& type, std::optional<std::string_view> id) {
    return Described(type, id ? std::optional<std::string>(std::string(*id)) : std::nullopt);
}

// Matches when neither side has an id or both have the same one. An empty string still counts as
// an id.
bool IdMatches(const std::optional<std::string>& bound, std::optional<std::string_view> wanted) {
    if (!bound || !wanted) return !bound && !wanted;
    return *bound == *wanted;
}

}  // namespace

// One resolution in progress: the binding being made and the type it was asked for as.
struct DiContainerFrame {
    // A plain pointer is enough: Provide and ResolveRoots hold the binding for as long as its
    // frame is on the chain.
    const Detail::DiBinding* binding;
    const std::type_info* type;
};

struct DiContainer::TreeState {
    // Outermost construction first, the one running now last.
    std::vector<DiContainerFrame> chain;
    // Lower means bound earlier, and numbers from different containers of the tree can be
    // compared.
    std::uint64_t nextSequence = 1;

    // Joins the frames from index `from` on, so A needing B reads "A -> B". Each frame shows the
    // type that was asked for, which may be an interface rather than the class being built.
    std::string ChainText(std::size_t from) const {
        std::string out;
        for (std::size_t i = from; i < chain.size(); ++i) {
            if (!out.empty()) out += " -> ";
            out += Described(*chain[i].type, chain[i].binding->id);
        }
        return out;
    }
};

struct DiContainer::Lifecycle {
    struct Entry {
        std::shared_ptr<void> object;  // keeps what the container handed out alive until teardown
        IInitializable* initializable = nullptr;
        IDisposable* disposable = nullptr;
        std::shared_ptr<const Liveness> liveness;
        int order = 0;
        std::uint64_t sequence = 0;
    };

    // Whole-object addresses from Identity, so an object reached through several bindings is
    // initialized once.
    std::unordered_set<const void*> initialized;
    std::vector<Entry> disposables;
    // Kept when the disposables are cleared, so a second DisposeAll skips what the first one
    // handled.
    std::unordered_set<const void*> disposed;
};

namespace {

// Pushes a frame for the length of one construction, also when it throws.
class ChainGuard {
public:
    ChainGuard(std::vector<DiContainerFrame>& chain, Detail::DiBinding& binding, const std::type_info& type)
        : m_chain(chain), m_binding(binding) {
        // Pushed before the flag is set: if push_back throws, the destructor does not run and the
        // flag must still be false.
        m_chain.push_back({&binding, &type});
        m_binding.constructing = true;
    }
    // Clearing the flag after a failed construction lets a later Resolve try again instead of
    // reporting a cycle.
    ~ChainGuard() {
        m_binding.constructing = false;
        m_chain.pop_back();
    }
    ChainGuard(const ChainGuard&) = delete;
    ChainGuard& operator=(const ChainGuard&) = delete;

private:
    std::vector<DiContainerFrame>& m_chain;
    Detail::DiBinding& m_binding;
};

}  // namespace

// A sub-container joins its parent's tree state and a root makes its own. The value in m_token
// means nothing; its lifetime marks the container's, and children watch it.
DiContainer::DiContainer(std::string name, DiContainer* parent)
    : m_name(std::move(name)),
      m_parent(parent),
      m_token(std::make_shared<const int>(0)),
      m_tree(parent ? parent->m_tree : std::make_shared<TreeState>()),
      m_lifecycle(std::make_unique<Lifecycle>()) {
    // Held weakly, so the child does not keep the token alive and parent() can notice that the
    // parent is gone.
    if (parent) m_parentToken = parent->m_token;
}

// Defined here because destroying m_lifecycle needs the complete Lifecycle type. It does not call
// Dispose on anything; that takes a DisposeAll beforehand.
DiContainer::~DiContainer() = default;

// Throws instead of handing out a dangling pointer. The lookups that climb the tree go through
// here, so they fail in the same way.
DiContainer* DiContainer::parent() const {
    if (m_parent && m_parentToken.expired()) {
        throw DiError("container " + m_name + ": its parent container was destroyed before it");
    }
    return m_parent;
}

std::unique_ptr<DiContainer> DiContainer::CreateSubContainer(std::string name) {
    return std::make_unique<DiContainer>(std::move(name), this);
}

// ---- Bindings ------------------------------------------------------------------------------------

std::shared_ptr<Detail::DiBinding> DiContainer::AddBinding(std::vector<Detail::DiContract> contracts,
                                                           const std::type_info& concrete) {
    // One record serves all the contracts, with one match per contract holding its index. Two
    // contracts give liveContracts 2 and matches with indexes 0 and 1, both leading to the same
    // record.
    auto binding = std::make_shared<Detail::DiBinding>();
    binding->contracts = std::move(contracts);
    binding->concrete = &concrete;
    binding->sequence = m_tree->nextSequence++;
    binding->liveContracts = static_cast<int>(binding->contracts.size());
    for (std::size_t i = 0; i < binding->contracts.size(); ++i) {
        m_matches[std::type_index(*binding->contracts[i].type)].push_back({binding, i});
    }
    m_bindings.push_back(binding);
    return binding;
}

// Removes this container's bindings of the type that have no id; bindings with an id and those of
// parents stay. Returns false when nothing was removed.
bool DiContainer::UnbindType(const std::type_info& type) {
    const auto found = m_matches.find(std::type_index(type));
    if (found == m_matches.end()) return false;
    std::vector<Match>& matches = found->second;
    bool removed = false;
    for (auto it = matches.begin(); it != matches.end();) {
        if (it->binding->id) {
            ++it;
            continue;
        }
        // The raw pointer stays valid during erase_if because the match still holds the record, so
        // the match is erased last. For a binding with two contracts, the first unbind takes the
        // count from 2 to 1 and leaves it in m_bindings; unbinding the other reaches 0 and drops
        // it there too.
        Detail::DiBinding* binding = it->binding.get();
        if (--binding->liveContracts == 0) {
            std::erase_if(m_bindings, [binding](const auto& candidate) { return candidate.get() == binding; });
        }
        it = matches.erase(it);
        removed = true;
    }
    if (matches.empty()) m_matches.erase(found);
    return removed;
}

// The pointers lead into m_matches and hold only until the bindings change, so callers must use
// them at once or copy what they need.
std::vector<const DiContainer::Match*> DiContainer::LocalMatches(const std::type_info& type,
                                                                 std::optional<std::string_view> id) const {
    std::vector<const Match*> out;
    const auto found = m_matches.find(std::type_index(type));
    if (found == m_matches.end()) return out;
    for (const Match& match : found->second) {
        if (IdMatches(match.binding->id, id)) out.push_back(&match);
    }
    return out;
}

bool DiContainer::HasBindingOf(const std::type_info& type, std::optional<std::string_view> id,
                               bool searchParents) const {
    // Makes no object, and also answers true where a Resolve would fail because several bindings
    // match.
    for (const DiContainer* c = this; c; c = searchParents ? c->parent() : nullptr) {
        if (!c->LocalMatches(type, id).empty()) return true;
    }
    return false;
}

// ---- Resolution ----------------------------------------------------------------------------------

std::shared_ptr<void> DiContainer::ResolveErased(const std::type_info& type, std::optional<std::string_view> id,
                                                 bool required) {
    std::string searched;
    // The nearest container with a match wins, so a sub-container's binding hides its parent's
    // binding of the same type and id.
    for (DiContainer* c = this; c; c = c->parent()) {
        const std::vector<const Match*> matches = c->LocalMatches(type, id);
        // The container that holds the binding makes the object; this one is passed along as the
        // requester.
        if (matches.size() == 1) return c->Provide(*matches.front(), *this);
        // Ambiguity is an error even when the object is not required, and a single match further
        // up does not settle it.
        if (matches.size() > 1) {
            throw DiResolveError("Cannot resolve " + Described(type, id) + ": " + std::to_string(matches.size()) +
                                     " bindings match in container " + c->m_name +
                                     " (bind them with ids, or use ResolveAll)",
                                 DiTypeName(type), id ? std::string(*id) : std::string(), m_name);
        }
        if (!searched.empty()) searched += ", ";
        searched += c->m_name;
    }
    if (!required) return nullptr;
    std::string message =
        "Cannot resolve " + Described(type, id) + ": nothing is bound to it in container " + m_name;
    if (m_parent) message += " or its parents (searched " + searched + ")";
    // A non-empty chain means a construction in progress asked for this type, so the message shows
    // the path that led here.
    if (!m_tree->chain.empty()) message += "; needed by " + m_tree->ChainText(0);
    throw DiResolveError(message, DiTypeName(type), id ? std::string(*id) : std::string(), m_name);
}

std::vector<std::shared_ptr<void>> DiContainer::ResolveAllErased(const std::type_info& type) {
    struct Found {
        DiContainer* owner;
        const Match* match;
    };
    std::vector<Found> found;
    for (DiContainer* c = this; c; c = c->parent()) {
        for (const Match* match : c->LocalMatches(type, std::nullopt)) found.push_back({c, match});
    }
    // The search found nearer containers first; sorting restores binding order across the tree.
    // With number 2 bound in the child and 1 and 3 in the parent, the list goes from 2, 1, 3 to 1,
    // 2, 3.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.match->binding->sequence < b.match->binding->sequence;
    });
    // Copied out first: making one object may add bindings and move the matches around.
    std::vector<std::pair<DiContainer*, Match>> work;
    work.reserve(found.size());
    for (const Found& f : found) work.emplace_back(f.owner, *f.match);
    std::vector<std::shared_ptr<void>> out;
    out.reserve(work.size());
    // Each object is made by the container holding its binding, as in a single Resolve.
    for (const auto& [owner, match] : work) out.push_back(owner->Provide(match, *this));
    return out;
}

std::shared_ptr<void> DiContainer::Provide(const Match& match, DiContainer& requester) {
    // Held: a Resolve inside the construction may unbind this very binding.
    const std::shared_ptr<Detail::DiBinding> binding = match.binding;
    // Copied before Produce, because `match` may lie inside m_matches, which a construction can
    // rearrange.
    const Detail::DiContract contract = binding->contracts[match.contract];
    const Detail::DiMade made = Produce(*binding, *contract.type, requester);
    // The made object is held as a pointer to its concrete type. A base can sit at another address
    // within it, so the pointer must go through the contract's own cast.
    return contract.upcast(made.object);
}

Detail::DiMade DiContainer::Produce(Detail::DiBinding& binding, const std::type_info& contract,
                                    DiContainer& requester) {
    const auto fail = [&](const std::string& message) {
        throw DiResolveError(message, DiTypeName(contract), binding.id.value_or(std::string()), m_name);
    };
    // Set for a bound instance and for a single that has been made; a transient binding never
    // stores one and goes on to construct.
    if (binding.instance.object) {
        if (binding.instance.liveness && !binding.instance.liveness->alive) {
            fail("Cannot resolve " + Described(contract, binding.id) + " in container " + m_name +
                 ": the bound scene object was destroyed");
        }
        // A bound instance still waiting in the queue gets its Inject call before whoever asked
        // receives it. Singles made by the container have no identity here and skip this.
        if (binding.instanceIdentity) InjectIfQueued(binding.instanceIdentity);
        return binding.instance;
    }
    if (binding.constructing) {
        // The flag is true only while the binding's frame is on the chain, so the search ends. If
        // A needs B, B needs C and C asks for B again, the chain is A, B, C; `from` becomes 1 and
        // the message reads "B -> C -> B", without A.
        std::size_t from = 0;
        while (m_tree->chain[from].binding != &binding) ++from;
        fail("Circular dependency in container " + m_name + ": " + m_tree->ChainText(from) + " -> " +
             Described(contract, binding.id));
    }
    Detail::DiMade made;
    {
        ChainGuard guard(m_tree->chain, binding, contract);
        made = binding.create(*this, requester);
    }
    if (!made.object) {
        fail("Cannot resolve " + Described(contract, binding.id) + " in container " + m_name +
             ": its FromMethod returned null");
    }
    // Stored only after a successful construction, so a throw or a null leaves the binding empty
    // and the next Resolve starts over.
    if (binding.scope == Detail::DiScope::Single) binding.instance = made;
    return made;
}

namespace Detail {

void ThrowNotConstructible(DiContainer& container, const std::type_info& type, bool sceneObject) {
    const std::string name = DiTypeName(type);
    const std::string why = sceneObject ? " is a scene object; bind an instance of it or make it FromNewPrefab"
                                        : " is abstract or has neither a default constructor nor one taking "
                                          "DiContainer&; bind it To<...>(), FromInstance or FromMethod";
    throw DiResolveError("Container " + container.name() + " cannot construct " + name + ": " + name + why, name,
                         std::string(), container.name());
}

void ThrowNullInstance(const std::type_info& type) {
    throw DiError("FromInstance of " + DiTypeName(type) + " was given a null pointer");
}

void ThrowFactoryCannotBuild(DiContainer& container, const std::type_info& type) {
    const std::string name = DiTypeName(type);
    throw DiError("container " + container.name() + ": a Factory of " + name + " cannot build " + name +
                  " from its arguments; derive a factory that overrides Create");
}

DiMade FromPrefab(DiContainer& owner, const std::string& guid, const std::type_info& type,
                  void* (*cast)(Object& component)) {
    GameObject& root = owner.InstantiatePrefab(guid);
    // A stack rather than recursion; the object on top is searched before its children.
    std::vector<GameObject*> pending{&root};
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        for (std::size_t i = 0; i < object->componentCount(); ++i) {
            Component& component = object->componentAt(i);
            // The cast yields the address as the concrete type, which is what the upcasts expect.
            // The scene owns the component, so it is borrowed together with its liveness.
            if (void* found = cast(component)) return DiMade{Borrow(found), component.liveness()};
        }
        // Pushed last to first so that child 0 is popped next. With children A and B, B goes in
        // first, and A's whole subtree is searched before B.
        for (std::size_t i = object->childCount(); i-- > 0;) pending.push_back(&object->child(i));
    }
    throw DiResolveError("Container " + owner.name() + ": prefab " + guid + " has no " + DiTypeName(type) +
                             " component (its copy '" + root.name() + "' stays in the scene)",
                         DiTypeName(type), std::string(), owner.name());
}

}  // namespace Detail

// ---- Injection -----------------------------------------------------------------------------------

void DiContainer::Enqueue(const void* identity, std::shared_ptr<const Liveness> liveness,
                          std::function<void(DiContainer&)> inject) {
    // An object is queued once: the first entry stays and a later one for the same address is
    // dropped.
    for (const PendingInject& pending : m_injectQueue) {
        if (pending.identity == identity) return;
    }
    m_injectQueue.push_back({identity, std::move(liveness), std::move(inject)});
}

void DiContainer::ForgetQueued(const void* identity) {
    if (m_injectQueue.empty()) return;
    std::erase_if(m_injectQueue, [identity](const PendingInject& pending) { return pending.identity == identity; });
}

void DiContainer::InjectIfQueued(const void* identity) {
    const auto found = std::find_if(m_injectQueue.begin(), m_injectQueue.end(),
                                    [identity](const PendingInject& pending) { return pending.identity == identity; });
    if (found == m_injectQueue.end()) return;
    // Taken out of the queue before the call, so an Inject that leads back to this object finds no
    // entry and does not inject it twice.
    PendingInject pending = std::move(*found);
    m_injectQueue.erase(found);
    if (!pending.liveness || pending.liveness->alive) pending.inject(*this);
}

void DiContainer::FlushInjectQueue() {
    // Starts from the front again each time, since an Inject may queue more objects or, by
    // resolving a queued one, remove its entry. Objects destroyed while waiting are dropped.
    while (!m_injectQueue.empty()) {
        PendingInject pending = std::move(m_injectQueue.front());
        m_injectQueue.pop_front();
        if (!pending.liveness || pending.liveness->alive) pending.inject(*this);
    }
}

void DiContainer::InjectGameObject(GameObject& root) { InjectTree(root, nullptr); }

// Injects an object and its children from this container, stopping at an object with a
// GameObjectContext of its own: that context runs with this container and takes over its subtree.
// `self` is the context to treat as no boundary, so that a context can have its own object
// injected without being handed back to itself. Children get nullptr, so a context further down is
// a boundary again.
void DiContainer::InjectTree(GameObject& object, const GameObjectContext* self) {
    if (auto* context = object.GetComponent<GameObjectContext>(); context && context != self) {
        // A context that has already run is left alone, which keeps its subtree from being set up
        // twice.
        if (!context->hasRun()) context->Run(*this);
        return;
    }
    // By index: an Inject may add components or children, and those get injected too.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& component = object.componentAt(i);
        if (component.IsPendingDestroy()) continue;
        if (auto* injectable = dynamic_cast<IInjectable*>(&component)) injectable->Inject(*this);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) InjectTree(object.child(i), nullptr);
}

// ---- Prefabs -------------------------------------------------------------------------------------

const PrefabFactoryFn* DiContainer::FindPrefabFactory() const {
    for (const DiContainer* c = this; c; c = c->parent()) {
        if (c->m_prefabFactory) return &c->m_prefabFactory;
    }
    return nullptr;
}

void DiContainer::SetDefaultParent(GameObject* parent) { m_defaultParent = Ref<GameObject>(parent); }

GameObject* DiContainer::defaultParent() const {
    // A container whose default parent is unset or no longer there falls through to the one above.
    for (const DiContainer* c = this; c; c = c->parent()) {
        if (GameObject* parent = c->m_defaultParent.Get()) return parent;
    }
    return nullptr;
}

Scene* DiContainer::scene() const {
    for (const DiContainer* c = this; c; c = c->parent()) {
        if (c->m_scene) return c->m_scene;
    }
    return nullptr;
}

GameObject& DiContainer::InstantiatePrefab(std::string_view prefabGuid, GameObject* parent) {
    PrefabRequest request;
    request.guid = prefabGuid;
    request.parent = parent;
    return Instantiate(request, "prefab " + std::string(prefabGuid));
}

GameObject& DiContainer::InstantiatePrefab(const PrefabAsset& prefab, GameObject* parent) {
    PrefabRequest request;
    request.asset = &prefab;
    request.parent = parent;
    return Instantiate(request, "a loaded prefab");
}

GameObject& DiContainer::Instantiate(const PrefabRequest& request, const std::string& what) {
    const PrefabFactoryFn* factory = FindPrefabFactory();
    if (!factory) {
        throw DiError("container " + m_name + " cannot instantiate " + what +
                      ": no prefab factory is installed in it or its parents");
    }
    // An explicit parent comes before the default one, and either decides the scene. The
    // container's own scene counts only without a parent, and may be null, which leaves the choice
    // to the factory.
    PrefabRequest filled = request;
    if (!filled.parent) filled.parent = defaultParent();
    filled.scene = filled.parent ? &filled.parent->scene() : scene();
    // Copied: the factory may install another factory while it runs.
    const PrefabFactoryFn call = *factory;
    // Passes the container that was asked, not the one the factory was found in, so the copy is
    // injected with the nearer bindings.
    GameObject* root = call(*this, filled);
    if (!root) throw DiError("container " + m_name + ": the prefab factory made nothing for " + what);
    return *root;
}

// ---- Finishing and teardown ----------------------------------------------------------------------

void DiContainer::ResolveRoots() {
    // By index and re-checked: making one object may bind others.
    for (std::size_t i = 0; i < m_bindings.size(); ++i) {
        // Held because a construction may unbind this entry while it is being made.
        const std::shared_ptr<Detail::DiBinding> binding = m_bindings[i];
        if (!binding->nonLazy || binding->nonLazyDone) continue;
        // Marked first, so a nested ResolveRoots during the construction passes over this binding.
        binding->nonLazyDone = true;
        Produce(*binding, *binding->contracts.front().type, *this);
    }
    // Queued instances that a root needed were already injected by Produce; this handles the rest.
    FlushInjectQueue();
}

void DiContainer::InitializeAll() {
    ResolveRoots();
    Lifecycle& life = *m_lifecycle;

    // Returns a copy, since the Provide calls below can change m_matches. Only this container is
    // searched, and bindings with an id are included.
    const auto localMatches = [this](const std::type_info& type) {
        std::vector<Match> out;
        if (const auto found = m_matches.find(std::type_index(type)); found != m_matches.end()) out = found->second;
        return out;
    };

    std::vector<Lifecycle::Entry> initializables;
    // All initializables are made before the first Initialize runs, because sorting needs the
    // order of each one.
    for (const Match& match : localMatches(typeid(IInitializable))) {
        std::shared_ptr<void> object = Provide(match, *this);
        auto* initializable = static_cast<IInitializable*>(object.get());
        if (life.initialized.contains(Detail::Identity(initializable))) continue;
        Lifecycle::Entry entry;
        entry.object = object;
        entry.initializable = initializable;
        entry.order = initializable->initializationOrder();
        entry.sequence = match.binding->sequence;
        initializables.push_back(std::move(entry));
    }
    // Lower order first, then binding order: an object of order -5 bound third runs before two of
    // order 0 bound first and second.
    std::stable_sort(initializables.begin(), initializables.end(), [](const auto& a, const auto& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (Lifecycle::Entry& entry : initializables) {
        // Checked again: the same object may be bound as an initializable more than once.
        if (!life.initialized.insert(Detail::Identity(entry.initializable)).second) continue;
        entry.initializable->Initialize();
    }

    // Comes after the Initialize calls. Provide makes a disposable that does not exist yet, so the
    // list also holds objects nothing else has asked for.
    for (const Match& match : localMatches(typeid(IDisposable))) {
        std::shared_ptr<void> object = Provide(match, *this);
        auto* disposable = static_cast<IDisposable*>(object.get());
        const void* identity = Detail::Identity(disposable);
        const bool known = std::any_of(life.disposables.begin(), life.disposables.end(), [identity](const auto& e) {
            return Detail::Identity(e.disposable) == identity;
        });
        if (known) continue;
        Lifecycle::Entry entry;
        entry.object = object;
        entry.disposable = disposable;
        entry.liveness = Detail::LivenessOf(disposable);
        entry.sequence = match.binding->sequence;
        life.disposables.push_back(std::move(entry));
    }
}

void DiContainer::DisposeAll() {
    Lifecycle& life = *m_lifecycle;
    // Works on a copy, so a Dispose that reaches back into the container cannot disturb the loop.
    std::vector<Lifecycle::Entry> entries = life.disposables;
    // Also what was bound or made after InitializeAll; nothing new is made for teardown.
    if (const auto found = m_matches.find(std::type_index(typeid(IDisposable))); found != m_matches.end()) {
        for (const Match& match : found->second) {
            const Detail::DiBinding& binding = *match.binding;
            // Nothing stored means a single that was never made or a transient binding, whose
            // objects are known here only if InitializeAll collected them.
            if (!binding.instance.object) continue;
            if (binding.instance.liveness && !binding.instance.liveness->alive) continue;
            std::shared_ptr<void> object = binding.contracts[match.contract].upcast(binding.instance.object);
            Lifecycle::Entry entry;
            entry.object = object;
            entry.disposable = static_cast<IDisposable*>(object.get());
            entry.liveness = binding.instance.liveness;
            entry.sequence = binding.sequence;
            entries.push_back(std::move(entry));
        }
    }
    // An object may come both from InitializeAll's list and from its binding; the first entry for
    // an address wins.
    std::vector<Lifecycle::Entry> unique;
    std::unordered_set<const void*> seen;
    for (Lifecycle::Entry& entry : entries) {
        // Must come before Identity, which reads the object and so needs it to exist.
        if (entry.liveness && !entry.liveness->alive) continue;
        const void* identity = Detail::Identity(entry.disposable);
        if (life.disposed.contains(identity) || !seen.insert(identity).second) continue;
        // The order comes from the initializable side of the same object; one without that
        // interface counts as 0.
        auto* initializable = dynamic_cast<IInitializable*>(entry.disposable);
        entry.order = initializable ? initializable->initializationOrder() : 0;
        unique.push_back(std::move(entry));
    }
    // The reverse of initialization, so later objects go before the earlier ones they may rely on.
    // Order 10 goes before order 0, and within order 0 sequence 4 goes before sequence 1.
    std::stable_sort(unique.begin(), unique.end(), [](const auto& a, const auto& b) {
        return a.order != b.order ? a.order > b.order : a.sequence > b.sequence;
    });
    for (Lifecycle::Entry& entry : unique) {
        // Recorded before the call, so an object whose Dispose throws is not tried again. The
        // exception is logged and the remaining objects still get their turn.
        life.disposed.insert(Detail::Identity(entry.disposable));
        try {
            entry.disposable->Dispose();
        } catch (const std::exception& error) {
            Log::Error("container " + m_name + ": Dispose of " + DiTypeName(typeid(*entry.disposable)) +
                       " failed: " + error.what());
        }
    }
    // Lets go of the references that kept the collected objects alive until teardown.
    life.disposables.clear();
}

}  // namespace Engine
