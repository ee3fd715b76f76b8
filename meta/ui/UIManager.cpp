/*
 * Carries out requests to show, hide, update and swap UI panels as a queue of routines. Every
 * request becomes a UIPanelOperation that Enqueue appends and StartPanelOperation takes out in
 * order. With m_useForceQueue the queue waits for each operation to finish; without it operations
 * overlap, and the queue is held back just while a panel loads. m_panels lists the loaded panels
 * by key in load order: LoadPanel and Instantiate add to it, UnloadPanel and DropPanel take away.
 * Initialize, which Inject calls, has to come before the first load.
 */
#include "meta/ui/UIManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "meta/assets/AssetsProvider.h"
#include "meta/ui/AssetPathProviderAttribute.h"

namespace Zarvo::Meta::Core {

namespace {

using OperationType = UIPanelOperation::OperationType;

// Clears the load flag on every way out of a load, a load stopped with its operation included, so the
// queue can never wait on a load that is gone.
class WaitLoadGuard {
public:
    explicit WaitLoadGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~WaitLoadGuard() { m_flag = false; }
    // A copy would clear the flag when it died, while the original load was still under way.
    WaitLoadGuard(const WaitLoadGuard&) = delete;
    WaitLoadGuard& operator=(const WaitLoadGuard&) = delete;

private:
    bool& m_flag;
};

}  // namespace

void UIManager::Reflect(Engine::TypeBuilder<UIManager>& builder) {
    builder.Field("m_uiCamera", &UIManager::m_uiCamera)
        .Field("m_useForceQueue", &UIManager::m_useForceQueue)
        .Field("m_panelsRoot", &UIManager::m_panelsRoot)
        .Field("m_messagesRoot", &UIManager::m_messagesRoot)
        .Field("m_hudRoot", &UIManager::m_hudRoot)
        .Field("m_startPanels", &UIManager::m_startPanels);
}

UIManager::UIManager() = default;
UIManager::~UIManager() = default;

void UIManager::Inject(Engine::DiContainer& container) {
    m_container = &container;
    // The database is optional: without it ReleaseAsset does nothing. Just the plain address is
    // kept, so the manager does not prolong the database's life.
    if (std::shared_ptr<Engine::AssetDatabase> assets = container.TryResolve<Engine::AssetDatabase>()) {
        m_assets = assets.get();
    }
    m_assetsProvider = container.Resolve<AssetsProvider>();
    Initialize(*m_assetsProvider);
}

void UIManager::Initialize(AssetsProvider& assetsProvider) {
    m_assetsProviderRef = &assetsProvider;
    // Kept for ParentFor, which asks these providers which root a panel key belongs under.
    m_pathProviderTypes = AssetPathProviderAttribute::All();
}

void UIManager::SetRoots(Engine::RectTransform* panelsRoot, Engine::RectTransform* messagesRoot,
                         Engine::RectTransform* hudRoot) {
    m_panelsRoot = panelsRoot;
    m_messagesRoot = messagesRoot;
    m_hudRoot = hudRoot;
}

void UIManager::SetUiCamera(Engine::Camera* camera) { m_uiCamera = camera; }

// ---- Requests ------------------------------------------------------------------------------------

void UIManager::ShowPanel(const std::string& panelGuid, std::shared_ptr<UIPanelData> data) {
    ShowPanel(panelGuid, std::move(data), nullptr, nullptr, false);
}

void UIManager::ShowPanel(const std::string& panelGuid, Action showAction) {
    ShowPanel(panelGuid, nullptr, nullptr, std::move(showAction), false);
}

// A null injectContainer means the manager's own container. One that is given is used after the
// asset has loaded, possibly many frames later, so it must stay alive until then.
void UIManager::ShowPanel(const std::string& panelGuid, std::shared_ptr<UIPanelData> data,
                          Engine::DiContainer* injectContainer, Action showAction, bool showInstance) {
    Enqueue(std::make_shared<UIPanelOperation>(OperationType::ShowPanel, panelGuid, std::move(data), injectContainer,
                                               std::move(showAction), showInstance));
}

// Takes the same path as a panel. What puts a message under the messages root is its key, tested
// in ParentFor, and not the use of this method.
void UIManager::ShowMessage(const std::string& panelGuid, std::shared_ptr<UIPanelData> data) {
    ShowPanel(panelGuid, std::move(data));
}

void UIManager::ShowMessage(const std::string& panelGuid, std::shared_ptr<UIPanelData> data,
                            Engine::DiContainer* injectContainer, Action showAction, bool showInstance) {
    ShowPanel(panelGuid, std::move(data), injectContainer, std::move(showAction), showInstance);
}

void UIManager::HidePanel(const std::string& panelGuid) { HidePanel(panelGuid, nullptr, false); }

void UIManager::HidePanel(const std::string& panelGuid, Action hideAction, bool hideInstance) {
    Enqueue(std::make_shared<UIPanelOperation>(OperationType::HidePanel, panelGuid, std::move(hideAction), hideInstance));
}

void UIManager::UpdatePanel(const std::string& panelGuid, std::shared_ptr<UIPanelData> data) {
    Enqueue(std::make_shared<UIPanelOperation>(OperationType::UpdatePanel, panelGuid, std::move(data)));
}

void UIManager::ChangePanel(const std::string& hidingPanelGuid, const std::string& showingPanelGuid,
                            std::shared_ptr<UIPanelData> data) {
    ChangePanel(hidingPanelGuid, showingPanelGuid, std::move(data), nullptr, nullptr, false);
}

void UIManager::ChangePanel(const std::string& hidingPanelGuid, const std::string& showingPanelGuid,
                            std::shared_ptr<UIPanelData> data, Engine::DiContainer* injectContainer,
                            Action changeAction, bool changeInstance) {
    // In a change operation PanelId is the panel being shown and HidePanelId the one that leaves.
    Enqueue(std::make_shared<UIPanelOperation>(OperationType::ChangePanel, hidingPanelGuid, showingPanelGuid,
                                               std::move(data), injectContainer, std::move(changeAction),
                                               changeInstance));
}

// ---- Queries -------------------------------------------------------------------------------------

bool UIManager::IsShow(const std::string& panelGuid) const { return TryGetPanel(panelGuid) != nullptr; }

// Also returns null for an entry whose object has been destroyed elsewhere. A panel counts as
// loaded from Instantiate until it is dropped, so one that is still animating in or out is found
// too.
UIPanel* UIManager::TryGetPanel(const std::string& panelGuid) const {
    for (const auto& [key, panel] : m_panels) {
        if (key == panelGuid) return panel.Get();
    }
    return nullptr;
}

std::vector<std::string> UIManager::LoadedPanelIds() const {
    std::vector<std::string> keys;
    for (const auto& [key, panel] : m_panels) {
        if (panel) keys.push_back(key);
    }
    return keys;
}

// For operations that cannot go on without the panel; their catch blocks turn the exception into a
// logged failure.
UIPanel& UIManager::LoadedPanel(const std::string& key) const {
    UIPanel* panel = TryGetPanel(key);
    if (!panel) throw std::out_of_range("Panel " + key + " is not loaded");
    return *panel;
}

// ---- Lifecycle -----------------------------------------------------------------------------------

void UIManager::Start() {
    // Copied because a show can run panel code before it returns, and that code could change the
    // list during the loop.
    const std::vector<std::string> startPanels = m_startPanels;
    for (const std::string& key : startPanels) ShowPanel(key, nullptr, nullptr, nullptr, false);
}

void UIManager::Update() {
    // A tick may hide (and so unload) panels, its own included.
    std::vector<Engine::Ref<UIPanel>> panels;
    panels.reserve(m_panels.size());
    for (const auto& [key, panel] : m_panels) panels.push_back(panel);
    // A panel loaded by one of these ticks is not in the copy and gets its first tick in the next
    // Update.
    for (const Engine::Ref<UIPanel>& panel : panels) {
        if (UIPanel* alive = panel.Get()) alive->Tick();
    }
}

void UIManager::OnDestroy() {
    // Routines go first, so that no operation resumes on a panel that is being torn down below.
    StopAllRoutines();
    m_operationQueue.clear();
    m_currentOperations.clear();
    m_operationRoutine = {};
    m_queueRoutine = {};
    IsQueue = false;
    IsWaitLoad = false;
    while (!m_panels.empty()) {
        const std::string key = m_panels.back().first;
        Engine::Ref<UIPanel> panel = m_panels.back().second;
        // Panels go in reverse load order. The entry is removed before DeInitialize runs, so a
        // query made from there no longer finds the panel, and the loop shrinks the list whatever
        // that call does.
        m_panels.pop_back();
        if (UIPanel* alive = panel.Get()) {
            alive->DeInitialize();
            Engine::Destroy(alive->gameObject());
        }
        // Done even when the object is already gone, because the asset reference belongs to the
        // entry and not to the object.
        ReleaseAsset(key);
    }
}

// ---- Queue ---------------------------------------------------------------------------------------

void UIManager::Enqueue(OperationPtr operation) {
    // Going away at the end of the frame: nothing may start or finish any more.
    if (IsPendingDestroy()) return;
    m_operationQueue.push_back(std::move(operation));
    // A running queue picks the new operation up by itself; starting a second one would run
    // operations side by side even in the forced mode.
    if (IsQueue) return;
    // The routine runs to its first wait inside this call, so a request to an idle manager can
    // take effect before it returns. If nothing had to wait, the queue is already empty and there
    // is nothing to schedule.
    Engine::Routine queue = StartPanelOperation();
    if (queue.IsDone()) return;
    Engine::RoutineHandle handle = StartRoutine(std::move(queue));
    if (handle.IsRunning()) {
        m_queueRoutine = handle;
    } else {
        // Refused (the manager is inactive): what is queued runs with the next request.
        IsQueue = false;
    }
}

Engine::Routine UIManager::StartPanelOperation() {
    IsQueue = true;
    // IsQueue is already set here, so requests made by the operations themselves are appended to
    // this loop. The wait for loads matters when operations overlap: for a show followed by a hide
    // of the same panel, the hide starts after the load has ended and can find the panel in
    // m_panels.
    while (!m_operationQueue.empty()) {
        while (IsWaitLoad) co_await Engine::NextFrame{};
        // Frames may have passed in the wait, so both conditions are tested again before front()
        // is used.
        if (m_operationQueue.empty() || IsPendingDestroy()) break;
        OperationPtr operation = m_operationQueue.front();
        // Removed before it starts, so an operation that fails is not tried again.
        m_operationQueue.erase(m_operationQueue.begin());
        StopPanelOperation(operation);

        Engine::Routine routine;
        try {
            routine = StartOperationRoutine(operation);
        } catch (const std::exception& error) {
            // An operation that cannot even be started is logged and skipped, and the ones behind
            // it still run.
            Engine::Log::Error("UIManager: " + ToString(operation->Type) + " " + operation->PanelId + " failed: " +
                               error.what());
            continue;
        }
        if (m_useForceQueue) {
            // The handle has to be taken before the routine is moved into the await.
            m_operationRoutine = routine.handle();
            try {
                co_await std::move(routine);
            } catch (...) {
                // Operations log their own failures; whatever still escapes must not stop the queue.
                Engine::Log::Error("UIManager: " + ToString(operation->Type) + " " + operation->PanelId +
                                   " failed with an unknown error");
                EndOperation(operation);
            }
        } else if (!routine.IsDone()) {
            Engine::RoutineHandle handle = StartRoutine(std::move(routine));
            if (handle.IsRunning()) m_currentOperations.emplace_back(operation, handle);
        }
    }
    // Clearing IsQueue lets the next request start a new queue.
    m_queueRoutine = {};
    IsQueue = false;
}

// The returned routine has already run as far as its first wait. The throw is reached by a type
// value outside the enumeration's four cases.
Engine::Routine UIManager::StartOperationRoutine(const OperationPtr& operation) {
    switch (operation->Type) {
        case OperationType::ShowPanel: return ShowPanelOperation(operation);
        case OperationType::HidePanel: return HidePanelOperation(operation);
        case OperationType::UpdatePanel: return UpdatePanelOperation(operation);
        case OperationType::ChangePanel: return ChangePanelOperation(operation);
    }
    throw std::out_of_range("operation type " + std::to_string(static_cast<std::int32_t>(operation->Type)) +
                            " is out of range (1 to 4)");
}

// Makes way for an operation about to start. A forced queue stops whatever is left of the previous
// one. Otherwise a show stops a running hide of the same panel and a hide stops a running show;
// with shows of A and B under way, a hide of A ends the first and leaves B alone. Updates and
// changes neither stop others nor are stopped here.
void UIManager::StopPanelOperation(const OperationPtr& operation) {
    if (m_useForceQueue) {
        if (m_operationRoutine.IsRunning()) StopRoutine(m_operationRoutine);
        m_operationRoutine = {};
        return;
    }
    OperationType cancels;
    if (operation->Type == OperationType::ShowPanel) {
        cancels = OperationType::HidePanel;
    } else if (operation->Type == OperationType::HidePanel) {
        cancels = OperationType::ShowPanel;
    } else {
        return;
    }
    // Searched from the newest entry back, and at most one operation is stopped.
    for (auto it = m_currentOperations.rbegin(); it != m_currentOperations.rend(); ++it) {
        if (it->first->Type != cancels || it->first->PanelId != operation->PanelId) continue;
        Engine::RoutineHandle handle = it->second;
        // A reverse iterator's base() lies one element further on, hence the next(). With three
        // entries and a match at index 1, it.base() points at index 2 and next(it).base() at index
        // 1. The handle is copied first because the erase destroys the entry.
        m_currentOperations.erase(std::next(it).base());
        StopRoutine(handle);
        return;
    }
}

// The operation may not be in the list: a forced queue records none, and otherwise the entry is
// added after the first run, in which the operation may already have ended.
void UIManager::EndOperation(const OperationPtr& operation) {
    auto it = std::find_if(m_currentOperations.begin(), m_currentOperations.end(),
                           [&](const auto& entry) { return entry.first == operation; });
    if (it != m_currentOperations.end()) m_currentOperations.erase(it);
    if (m_useForceQueue) m_operationRoutine = {};
}

void UIManager::FailOperation(const OperationPtr& operation, const std::string& what) {
    // Cut short by the manager's own destruction: nothing failed.
    if (IsPendingDestroy()) return;
    std::string key = operation->PanelId;
    // A change names both panels in the log, for example "A -> B" when A was to give way to B.
    if (operation->Type == OperationType::ChangePanel) key = operation->HidePanelId + " -> " + operation->PanelId;
    Engine::Log::Error("UIManager: " + ToString(operation->Type) + " " + key + " failed: " + what);
    EndOperation(operation);
}

// ---- Operations ----------------------------------------------------------------------------------

Engine::Routine UIManager::ShowPanelOperation(OperationPtr operation) {
    try {
        Engine::Ref<UIPanel> panel;
        if (UIPanel* loaded = TryGetPanel(operation->PanelId)) {
            panel = loaded;
            // A loaded panel takes the new data whatever its state. Unless it is hiding, the show
            // then ends after one frame, with no new animation and no call to CompleteAction.
            loaded->UpdatePanel(operation->Data);
            if (loaded->State() != UIPanel::PanelState::Hiding) {
                if (m_useForceQueue) m_operationRoutine = {};
                co_await Engine::NextFrame{};
                EndOperation(operation);
                co_return;
            }
            // Half hidden: its hide was stopped by this show (queue not forced), and nothing else would
            // ever show or unload it again.
        } else {
            auto result = std::make_shared<LoadResult>();
            co_await LoadPanel(operation->PanelId, operation->Data, operation->InjectContainer, result);
            // LoadPanel reports failure through the result instead of throwing; a missing panel
            // means that error holds the reason.
            if (!result->panel) throw std::runtime_error(result->error);
            panel = result->panel;
        }
        // The animation's end is found by polling the state once a frame. The Ref turns null if
        // the panel is destroyed meanwhile, which ends the wait and is told apart from success
        // just after it.
        panel->ShowPanel(operation->IsInstanceAnim);
        while (panel && panel->State() != UIPanel::PanelState::Show) co_await Engine::NextFrame{};
        if (!panel) throw std::runtime_error("Panel " + operation->PanelId + " was destroyed while showing");
        if (IsPendingDestroy()) co_return;
        if (operation->CompleteAction) operation->CompleteAction();
        EndOperation(operation);
    } catch (const std::exception& error) {
        FailOperation(operation, error.what());
    }
}

Engine::Routine UIManager::HidePanelOperation(OperationPtr operation) {
    try {
        UIPanel& loaded = LoadedPanel(operation->PanelId);
        // Held as a Ref because the plain reference could dangle once frames pass.
        Engine::Ref<UIPanel> panel = loaded;
        loaded.HidePanel(operation->IsInstanceAnim);
        while (panel && panel->State() != UIPanel::PanelState::Hide) co_await Engine::NextFrame{};
        if (!panel) throw std::runtime_error("Panel " + operation->PanelId + " was destroyed while hiding");
        if (IsPendingDestroy()) co_return;
        // Called before the unload, so the action can still reach the hidden panel through
        // TryGetPanel.
        if (operation->CompleteAction) operation->CompleteAction();
        UnloadPanel(operation->PanelId);
        EndOperation(operation);
        // Keeps the routine alive for one more frame, so a forced queue starts its next operation
        // in a later frame than the unload.
        co_await Engine::NextFrame{};
    } catch (const std::exception& error) {
        FailOperation(operation, error.what());
    }
}

Engine::Routine UIManager::UpdatePanelOperation(OperationPtr operation) {
    try {
        if (UIPanel* loaded = TryGetPanel(operation->PanelId)) {
            loaded->UpdatePanel(operation->Data);
            EndOperation(operation);
            co_await Engine::NextFrame{};
        } else {
            // Updating a panel that is not loaded is no error: the data is dropped silently,
            // whereas a hide of such a panel is logged as failed.
            EndOperation(operation);
        }
    } catch (const std::exception& error) {
        FailOperation(operation, error.what());
    }
}

Engine::Routine UIManager::ChangePanelOperation(OperationPtr operation) {
    try {
        // Checked before the load as well, so a change away from a panel that is not there loads nothing.
        LoadedPanel(operation->HidePanelId);
        auto result = std::make_shared<LoadResult>();
        // The old panel stays untouched during the load, so a failed load leaves it on screen.
        // That includes a change to a panel that is already loaded, which LoadPanel refuses
        // instead of updating it as a show would.
        co_await LoadPanel(operation->PanelId, operation->Data, operation->InjectContainer, result);
        if (!result->panel) throw std::runtime_error(result->error);
        Engine::Ref<UIPanel> showing = result->panel;

        // Looked up again because the old panel may have gone during the load. The new one is then
        // unloaded, since no operation would be left to show it.
        Engine::Ref<UIPanel> hiding = TryGetPanel(operation->HidePanelId);
        if (!hiding) {
            UnloadPanel(operation->PanelId);
            throw std::out_of_range("Panel " + operation->HidePanelId + " is not loaded");
        }
        hiding->HidePanel(operation->IsInstanceAnim);
        while (hiding && hiding->State() != UIPanel::PanelState::Hide) co_await Engine::NextFrame{};
        // Reached also when the old panel was destroyed during its hide; the entry and the asset
        // reference still have to go.
        UnloadPanel(operation->HidePanelId);

        if (!showing) throw std::runtime_error("Panel " + operation->PanelId + " was destroyed before it was shown");
        showing->ShowPanel(operation->IsInstanceAnim);
        while (showing && showing->State() != UIPanel::PanelState::Show) co_await Engine::NextFrame{};
        if (!showing) throw std::runtime_error("Panel " + operation->PanelId + " was destroyed while showing");

        if (IsPendingDestroy()) co_return;
        // Runs once for the whole change, after the old panel is unloaded and the new one fully
        // shown.
        if (operation->CompleteAction) operation->CompleteAction();
        EndOperation(operation);
        co_await Engine::NextFrame{};
    } catch (const std::exception& error) {
        FailOperation(operation, error.what());
    }
}

// ---- Loading -------------------------------------------------------------------------------------

Engine::Routine UIManager::LoadPanel(std::string key, std::shared_ptr<UIPanelData> data,
                                     Engine::DiContainer* injectContainer, std::shared_ptr<LoadResult> result) {
    // The parameters are taken by value because the routine's frame must own them across the
    // waits.
    if (IsShow(key)) {
        result->error = "Panel " + key + " already showing!";
        co_return;
    }
    if (!m_assetsProviderRef) {
        result->error = "the UI manager has no assets provider (it was never injected)";
        co_return;
    }
    // Held until the routine ends, so the flag covers Instantiate as well. A hide requested from a
    // panel's Initialize therefore starts after the load is over.
    WaitLoadGuard waiting(IsWaitLoad);
    try {
        Engine::LoadHandle<Engine::PrefabAsset> load = m_assetsProviderRef->LoadByGuid<Engine::PrefabAsset>(key);
        co_await load;
        if (IsPendingDestroy()) {
            result->error = "the UI manager is being destroyed";
            co_return;
        }
        if (!load.Succeeded()) {
            result->error = "the panel asset did not load: " + load.error();
            co_return;
        }
        try {
            result->panel = Instantiate(key, data, injectContainer, *load.asset());
        } catch (...) {
            // Instantiate removes its own entry on failure but leaves the asset alone, so the
            // reference taken by this load is given back here, once.
            ReleaseAsset(load.guid());
            throw;
        }
    } catch (const std::exception& error) {
        result->error = error.what();
    }
}

UIPanel* UIManager::Instantiate(const std::string& key, const std::shared_ptr<UIPanelData>& data,
                                Engine::DiContainer* injectContainer, const Engine::PrefabAsset& prefab) {
    Engine::DiContainer* container = injectContainer ? injectContainer : m_container;
    if (!container) throw std::runtime_error("no container to instantiate panel " + key + " through");
    Engine::RectTransform* parent = ParentFor(key);
    Engine::GameObject& root = container->InstantiatePrefab(prefab, parent ? &parent->gameObject() : nullptr);
    // The UIPanel has to sit on the prefab's root object. Without one the fresh instance is
    // destroyed, as it is not in m_panels yet and nothing else would remove it.
    UIPanel* panel = root.GetComponent<UIPanel>();
    if (!panel) {
        Engine::Destroy(root);
        throw std::runtime_error("Panel " + key + " has no UIPanel on its root object '" + root.name() + "'");
    }
    // Listed before Initialize, so the panel can already be found by its key from there and
    // DropPanel can undo the entry if it throws.
    m_panels.emplace_back(key, panel);
    panel->SetPanelId(key);
    // A manager already set, for instance during the injection above, is kept.
    if (!panel->Manager()) panel->SetManager(this);
    Engine::Canvas* canvas = parent ? parent->GetComponentInParent<Engine::Canvas>(true) : nullptr;
    Engine::CanvasScaler* scaler = parent ? parent->GetComponentInParent<Engine::CanvasScaler>(true) : nullptr;
    panel->SetCanvas(canvas, scaler);
    panel->SetUiCamera(m_uiCamera.Get());
    try {
        // Runs last because the panel may rely on its id, manager, canvas and camera while it
        // takes its data.
        panel->Initialize(data);
    } catch (...) {
        // A panel that refused its data is not kept half set up: it would sit loaded and never shown.
        // (Its asset is released by the load that made it.)
        DropPanel(key);
        throw;
    }
    return panel;
}

// The order of the tests decides: a key that providers claim both as message board and as HUD goes
// under the messages root, and a key claimed as neither goes under the panels root. A root that is
// not set gives null, and the panel is created without a parent.
Engine::RectTransform* UIManager::ParentFor(const std::string& key) const {
    auto any = [this, &key](bool (AssetPathProviderAttribute::*test)(std::string_view) const) {
        return std::any_of(m_pathProviderTypes.begin(), m_pathProviderTypes.end(),
                           [&](const AssetPathProviderAttribute* provider) { return (provider->*test)(key); });
    };
    if (any(&AssetPathProviderAttribute::IsMessageBoard)) return m_messagesRoot.Get();
    if (any(&AssetPathProviderAttribute::IsHud)) return m_hudRoot.Get();
    return m_panelsRoot.Get();
}

void UIManager::UnloadPanel(const std::string& key) {
    // Releasing depends on an entry having been removed, so a second unload of the same key does
    // not release twice.
    if (DropPanel(key)) ReleaseAsset(key);
}

// Returns whether there was an entry, even if its object was already gone, so that the caller
// still releases the asset. The entry is erased before DeInitialize, so calls made from there see
// the panel as unloaded.
bool UIManager::DropPanel(const std::string& key) {
    auto it = std::find_if(m_panels.begin(), m_panels.end(), [&](const auto& entry) { return entry.first == key; });
    if (it == m_panels.end()) return false;
    Engine::Ref<UIPanel> panel = it->second;
    m_panels.erase(it);
    if (UIPanel* alive = panel.Get()) {
        alive->DeInitialize();
        Engine::Destroy(alive->gameObject());
    }
    return true;
}

void UIManager::ReleaseAsset(const std::string& guid) {
    // Each load took one reference on the panel's asset; a panel shown again reads it anew only when
    // nothing else (a preload) keeps it resident.
    if (m_assets && m_assets->ReferenceCount(guid) > 0) m_assets->Release(guid);
}

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::UIManager)
