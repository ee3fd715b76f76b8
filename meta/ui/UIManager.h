#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "meta/ui/UIPanel.h"
#include "meta/ui/UIPanelOperation.h"

namespace Engine {
class AssetDatabase;
class Camera;
class PrefabAsset;
class DiContainer;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

class AssetPathProviderAttribute;
class AssetsProvider;

// Owns every panel on screen. Callers show, hide, update or change panels by key (the GUID of the
// panel's asset); each request becomes one operation on a first-in-first-out queue. The queue loads
// panel assets on demand, instantiates them under the root their key belongs to, plays their
// transitions, waits for them, runs the caller's completion action and unloads hidden panels.
//
// Queue modes. Forced (the default): one operation at a time, each to its end, animations included.
// Not forced: operations overlap and only loads are serialised; a show that starts stops the latest
// running hide of the same key and a hide the latest running show (a stopped operation never runs its
// completion action). A show that stops a hide finds its panel still loaded and half hidden: it passes
// the data on and shows the panel again, where an ordinary show of a loaded key only updates it; left
// alone, the panel would stay loaded and invisible for good.
//
// An operation that fails (hiding or changing away from a key that is not loaded, changing onto a key
// that is, a panel asset that does not load or has no UIPanel) is logged with its kind and key and
// ends without its completion action; the queue goes on with the next one.
class UIManager : public Engine::Component, public Engine::IInjectable {
public:
    using Action = std::function<void()>;

    static void Reflect(Engine::TypeBuilder<UIManager>& builder);
    UIManager();
    ~UIManager() override;

    // The injection method: takes the container for panels whose request brings none, then
    // Initialize with the container's AssetsProvider.
    void Inject(Engine::DiContainer& container) override;
    void Initialize(AssetsProvider& assetsProvider);

    void ShowPanel(const std::string& panelGuid, std::shared_ptr<UIPanelData> data);
    void ShowPanel(const std::string& panelGuid, Action showAction);
    void ShowPanel(const std::string& panelGuid, std::shared_ptr<UIPanelData> data, Engine::DiContainer* injectContainer,
                   Action showAction, bool showInstance);
    void ShowMessage(const std::string& panelGuid, std::shared_ptr<UIPanelData> data);
    void ShowMessage(const std::string& panelGuid, std::shared_ptr<UIPanelData> data,
                     Engine::DiContainer* injectContainer, Action showAction, bool showInstance);
    void HidePanel(const std::string& panelGuid);
    void HidePanel(const std::string& panelGuid, Action hideAction, bool hideInstance);
    void UpdatePanel(const std::string& panelGuid, std::shared_ptr<UIPanelData> data);
    void ChangePanel(const std::string& hidingPanelGuid, const std::string& showingPanelGuid,
                     std::shared_ptr<UIPanelData> data);
    void ChangePanel(const std::string& hidingPanelGuid, const std::string& showingPanelGuid,
                     std::shared_ptr<UIPanelData> data, Engine::DiContainer* injectContainer, Action changeAction,
                     bool changeInstance);

    // True while a panel of that key is loaded, animating in or out included.
    bool IsShow(const std::string& panelGuid) const;
    UIPanel* TryGetPanel(const std::string& panelGuid) const;
    template <class T>
    T* TryGetPanel(const std::string& panelGuid) const {
        return dynamic_cast<T*>(TryGetPanel(panelGuid));
    }
    // The first loaded panel of kind T, in load order.
    template <class T>
    T* TryGetPanel() const {
        for (const auto& [key, panel] : m_panels) {
            if (T* typed = dynamic_cast<T*>(panel.Get())) return typed;
        }
        return nullptr;
    }
    Engine::Camera* UiCamera() const { return m_uiCamera.Get(); }

    // Editor values, settable for code that builds a manager by hand.
    void SetUseForceQueue(bool useForceQueue) { m_useForceQueue = useForceQueue; }
    bool UseForceQueue() const { return m_useForceQueue; }
    void SetRoots(Engine::RectTransform* panelsRoot, Engine::RectTransform* messagesRoot, Engine::RectTransform* hudRoot);
    void SetUiCamera(Engine::Camera* camera);
    void SetStartPanels(std::vector<std::string> startPanels) { m_startPanels = std::move(startPanels); }

    // For tools and tests: what the queue holds and runs.
    std::size_t PendingOperationCount() const { return m_operationQueue.size(); }
    std::size_t RunningOperationCount() const { return m_currentOperations.size(); }
    bool IsQueueRunning() const { return IsQueue; }
    bool IsLoading() const { return IsWaitLoad; }
    std::vector<std::string> LoadedPanelIds() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using OperationPtr = std::shared_ptr<UIPanelOperation>;
    struct LoadResult {
        UIPanel* panel = nullptr;
        std::string error;
    };

    void Enqueue(OperationPtr operation);
    Engine::Routine StartPanelOperation();
    Engine::Routine StartOperationRoutine(const OperationPtr& operation);
    void StopPanelOperation(const OperationPtr& operation);

    Engine::Routine ShowPanelOperation(OperationPtr operation);
    Engine::Routine HidePanelOperation(OperationPtr operation);
    Engine::Routine UpdatePanelOperation(OperationPtr operation);
    Engine::Routine ChangePanelOperation(OperationPtr operation);
    Engine::Routine LoadPanel(std::string key, std::shared_ptr<UIPanelData> data, Engine::DiContainer* injectContainer,
                              std::shared_ptr<LoadResult> result);
    UIPanel* Instantiate(const std::string& key, const std::shared_ptr<UIPanelData>& data,
                         Engine::DiContainer* injectContainer, const Engine::PrefabAsset& prefab);
    void UnloadPanel(const std::string& key);
    // De-initialises, forgets and destroys the panel; false when the key is not loaded.
    bool DropPanel(const std::string& key);
    void ReleaseAsset(const std::string& guid);

    // The loaded panel of `key`; throws std::out_of_range naming the key when there is none.
    UIPanel& LoadedPanel(const std::string& key) const;
    Engine::RectTransform* ParentFor(const std::string& key) const;
    void EndOperation(const OperationPtr& operation);
    void FailOperation(const OperationPtr& operation, const std::string& what);

    Engine::Ref<Engine::Camera> m_uiCamera;
    bool m_useForceQueue = true;
    Engine::Ref<Engine::RectTransform> m_panelsRoot;
    Engine::Ref<Engine::RectTransform> m_messagesRoot;
    Engine::Ref<Engine::RectTransform> m_hudRoot;
    std::vector<std::string> m_startPanels;

    Engine::DiContainer* m_container = nullptr;
    // Where panel assets are released when their panels are unloaded; none in a container without one.
    Engine::AssetDatabase* m_assets = nullptr;
    std::vector<const AssetPathProviderAttribute*> m_pathProviderTypes;
    std::shared_ptr<AssetsProvider> m_assetsProvider;
    AssetsProvider* m_assetsProviderRef = nullptr;

    // In load order.
    std::vector<std::pair<std::string, Engine::Ref<UIPanel>>> m_panels;
    std::vector<OperationPtr> m_operationQueue;
    // In the order they were started (non-forced mode only).
    std::vector<std::pair<OperationPtr, Engine::RoutineHandle>> m_currentOperations;
    Engine::RoutineHandle m_operationRoutine;
    Engine::RoutineHandle m_queueRoutine;
    bool IsQueue = false;
    bool IsWaitLoad = false;
};

}  // namespace Zarvo::Meta::Core
