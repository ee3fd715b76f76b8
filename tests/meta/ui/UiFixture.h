/*
 * Builds the world that UI manager tests run in: a content folder with small test panels, a
 * project container with the asset services, and a manager with three canvas roots. A test first
 * opens content, which creates the database and the container, then calls MakeManager, which
 * injects from that container, and then runs frames until a panel is shown. The test panels append
 * their lifecycle calls to a journal owned by the fixture, so order can be checked as a list of
 * strings. Teardown runs the other way round, from the world to the container to the assets.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/di/ContentInjection.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "meta/assets/AssetsProvider.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UiPanel.h"
#include "support/EngineFixture.h"
#include "tests/engine/assets/TempContent.h"
#include "support/CurrentAssets.h"

namespace Tests {

// Data a test panel records by its tag.
class UiTestData : public Zarvo::Meta::Core::UIPanelData {
public:
    explicit UiTestData(std::string tag) : Tag(std::move(tag)) {}
    std::string Tag;
};
// A second kind that UiTestPanel cannot cast to its own data type.
class OtherTestData : public Zarvo::Meta::Core::UIPanelData {};

// A panel that writes its calls to the fixture's journal as "<object>.<call>[(<data tag>)]".
class UiTestPanel : public Zarvo::Meta::Core::UiPanel<UiTestData> {
public:
    static void Reflect(Engine::TypeBuilder<UiTestPanel>& builder);
    // Points at the running fixture's vector and is null between tests, in which case Note drops
    // the entry. It is static because panels are created from prefabs and cannot be handed a
    // pointer.
    static std::vector<std::string>* Journal;

    void Initialize(std::shared_ptr<Zarvo::Meta::Core::UIPanelData> data) override {
        // The base call comes first because Tagged() reads the data it stores: data with tag "x"
        // gives "Initialize(x)", and no data gives plain "Initialize". If the base refuses the
        // data by throwing, nothing is written.
        UiPanel::Initialize(data);
        Note("Initialize" + Tagged());
    }
    void UpdatePanel(std::shared_ptr<Zarvo::Meta::Core::UIPanelData> data) override {
        UiPanel::UpdatePanel(data);
        Note("Update" + Tagged());
    }
    void DeInitialize() override {
        // Noted before the base call lets go of the data, and without a tag.
        Note("DeInitialize");
        UiPanel::DeInitialize();
    }
    void Tick() override { ++ticks; }

    const std::shared_ptr<UiTestData>& TypedData() const { return Data(); }
    const std::shared_ptr<Zarvo::Meta::Core::UIPanelData>& Base() const { return BaseData(); }
    int ticks = 0;

private:
    std::string Tagged() const { return Data() ? "(" + Data()->Tag + ")" : ""; }
    void Note(const std::string& what) {
        if (Journal) Journal->push_back(gameObject().name() + "." + what);
    }
};

// Keys of the test panels: plain ones have no animators, animated ones play the shared panel animator.
// The shipped panel animator controller.
inline constexpr const char* PanelController = "da1cd389f9f74a15a02587afe6c39b5b";
inline constexpr const char* PlainA = "a0000000000000000000000000000001";
inline constexpr const char* PlainB = "a0000000000000000000000000000002";
inline constexpr const char* AnimatedA = "b0000000000000000000000000000001";
inline constexpr const char* AnimatedB = "b0000000000000000000000000000002";
// NoPanel names a prefab that loads but has no panel component, while OpenContent registers
// nothing under Missing. Together they cover the two ways a key can fail to give a panel.
inline constexpr const char* NoPanel = "c0000000000000000000000000000001";
inline constexpr const char* Missing = "d0000000000000000000000000000001";

// A UI manager over a content folder of test panels and the shipped panel animations, with its three
// roots, injected from a project container that has the asset services.
class UiFixture : public EngineFixture {
protected:
    // Held by pointer so that TearDown can end the systems before the world they were built on.
    UiFixture() : systems(std::make_unique<Engine::EngineSystems>(*app, Engine::EngineSystems::Options{true})) {}
    void SetUp() override { UiTestPanel::Journal = &journal; }
    void TearDown() override {
        systems.reset();
        EngineFixture::TearDown();
        // Cleared only after the world is gone, so that DeInitialize calls made during its
        // destruction can still be written to the journal, which is alive until the fixture itself
        // ends.
        UiTestPanel::Journal = nullptr;
        // The container was given the asset database, so it is torn down while the database still
        // exists.
        if (project) project->Teardown();
        project.reset();
        assets.reset();
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        // Binary mode keeps the bytes of copied files unchanged. A file that cannot be opened
        // gives an empty string, and for the index that makes the JSON parser throw.
        text << in.rdbuf();
        return text.str();
    }

    // Index lines for the shipped files under `folder` (copied into the test content).
    std::vector<std::string> ShippedEntries(const std::string& folder) {
        const std::filesystem::path shipped = ODDJOBS_CONTENT_DIR;
        nlohmann::json index = nlohmann::json::parse(ReadFile(shipped / "assets.json"));
        std::vector<std::string> lines;
        for (const auto& entry : index["assets"]) {
            const std::string path = entry["path"];
            // Keeps paths that begin with the folder. The files retain their relative path and
            // their index entry is passed on as it is, so references between them by id still
            // resolve in the test content.
            if (path.rfind(folder, 0) != 0) continue;
            content.Write(path, ReadFile(shipped / path));
            lines.push_back(entry.dump());
        }
        return lines;
    }

    static std::string PanelPrefab(const std::string& name, const std::string& extraComponents = "") {
        // The extra text is pasted right after the last component, so it has to begin with a
        // comma, as in `, {"type": "CanvasGroup"}`. Names are not escaped and must not contain
        // quotes.
        return R"({"name": ")" + name + R"(", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "UiTestPanel"})" +
               extraComponents + "]}";
    }
    // A panel whose root plays the shared panel animator with the given show and hide configs.
    std::string AnimatedPrefab(const std::string& name, const std::string& showConfig = "{}",
                               const std::string& hideConfig = "{}") {
        // Both configs are pasted in as JSON objects. "{}" sets no field, so such a config keeps
        // its defaults.
        return R"({"name": ")" + name + R"(", "layer": 5, "components": [{"type": "RectTransform"},
            {"type": "CanvasGroup"}, {"type": "Animator", "controller": ")" + std::string(PanelController) + R"("},
            {"type": "UiTestPanel", "m_animators": [{"m_animator": {"ref": "", "component": "Animator"},
              "m_showConfig": )" +
               showConfig + R"(, "m_hideConfig": )" + hideConfig + "}]}]}";
    }

    // Writes the test panels (plus `extra` files and index lines) and opens the content.
    void OpenContent(const std::vector<std::pair<std::string, std::string>>& extraPanels = {}) {
        // The animated prefabs refer to the panel controller by id, so the shipped animation files
        // go into the same index.
        std::vector<std::string> lines = ShippedEntries("anim/ui/");
        auto addPanel = [&](const std::string& guid, const std::string& file, const std::string& text) {
            content.Write("panels/" + file, text);
            lines.push_back(AssetLine(guid, "panels/" + file, "prefab", "Panels/" + file));
        };
        addPanel(PlainA, "PlainA.prefab.json", PanelPrefab("PlainA"));
        addPanel(PlainB, "PlainB.prefab.json", PanelPrefab("PlainB"));
        addPanel(AnimatedA, "AnimatedA.prefab.json", AnimatedPrefab("AnimatedA"));
        addPanel(AnimatedB, "AnimatedB.prefab.json", AnimatedPrefab("AnimatedB"));
        addPanel(NoPanel, "NoPanel.prefab.json", R"({"name": "NoPanel", "components": [{"type": "RectTransform"}]})");
        // Extra panels use their id as the file name too, so two with different ids cannot
        // overwrite each other.
        for (const auto& [guid, text] : extraPanels) addPanel(guid, guid + ".prefab.json", text);
        OpenIndex(lines);
    }

    void OpenIndex(const std::vector<std::string>& lines) {
        content.Write("assets.json", Index(lines));
        OpenFolder(content.root());
    }
    // The shipped content in place of a written one.
    void OpenShippedContent() { OpenFolder(ODDJOBS_CONTENT_DIR); }
    void OpenFolder(const std::string& root) {
        assets = Tests::OpenAssets(root);
        if (assets) Serve(*assets);
        // ASSERT_TRUE returns from this function alone. After a failure the calling test goes on,
        // but without a project.
        ASSERT_TRUE(assets);
        MakeProject();
    }

    void MakeProject() {
        project = std::make_unique<Engine::ProjectContext>();
        Engine::DiContainer& c = project->container();
        // The bindings are made before Install, and AsSingle lets everything injected from this
        // container share one provider.
        Engine::InstallContentFactory(c, *assets, &app->world());
        c.BindInstance<Engine::AssetDatabase>(*assets);
        c.Bind<Zarvo::Meta::Core::AssetsProvider>().AsSingle();
        project->Install();
    }

    Engine::RectTransform& MakeRoot(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject& root = Create(name, &parent);
        auto& rect = root.AddComponent<Engine::RectTransform>();
        root.AddComponent<Engine::Canvas>();
        root.AddComponent<Engine::CanvasScaler>();
        return rect;
    }

    // Needs opened content, since it uses the project container.
    Zarvo::Meta::Core::UIManager& MakeManager(bool forced = true, std::vector<std::string> startPanels = {}) {
        Engine::GameObject& object = Create("UI");
        object.AddComponent<Engine::RectTransform>();
        panelsRoot = &MakeRoot("Panels", object);
        messagesRoot = &MakeRoot("Messages", object);
        hudRoot = &MakeRoot("Hud", object);
        auto& ui = object.AddComponent<Zarvo::Meta::Core::UIManager>();
        // Roots, queue mode and start panels are set before the injection, so they are in place
        // when the manager receives its services.
        ui.SetRoots(panelsRoot, messagesRoot, hudRoot);
        ui.SetUseForceQueue(forced);
        ui.SetStartPanels(std::move(startPanels));
        project->container().Inject(ui);
        manager = &ui;
        return ui;
    }

    // Frames until `done` holds, at most `limit`; false when it never did.
    bool FramesUntil(const std::function<bool()>& done, int limit = 120) {
        // Tests before each frame, so a condition that already holds costs no frame. With a limit
        // of 2 that is never met, `done` is called three times, so it should have no side effects.
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    // Frames until the manager shows the panel or message `key` in full, its show clip played.
    bool FramesUntilShown(const std::string& key) {
        using State = Zarvo::Meta::Core::UIPanel::PanelState;
        // The order matters: the panel is looked up and dereferenced only once the manager reports
        // it as shown. That report alone is not enough, because the show clip may still be
        // playing.
        return FramesUntil([&] { return manager->IsShow(key) && manager->TryGetPanel(key)->State() == State::Show; });
    }

    UiTestPanel* Panel(const std::string& key) const { return manager->TryGetPanel<UiTestPanel>(key); }

    std::unique_ptr<Engine::EngineSystems> systems;
    TempContent content;
    Engine::LogCapture log;
    std::vector<std::string> journal;
    std::unique_ptr<Engine::AssetDatabase> assets;
    std::unique_ptr<Engine::ProjectContext> project;
    // The manager and root pointers do not own anything. They are null until MakeManager and must
    // not be used once the world is destroyed.
    Zarvo::Meta::Core::UIManager* manager = nullptr;
    Engine::RectTransform* panelsRoot = nullptr;
    Engine::RectTransform* messagesRoot = nullptr;
    Engine::RectTransform* hudRoot = nullptr;
};

}  // namespace Tests
