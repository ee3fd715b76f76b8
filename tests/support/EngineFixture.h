#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/AssetServing.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Tests {

// A headless Application with one scene, stepped by hand.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        auto platform = std::make_unique<Engine::HeadlessPlatform>();
        headless = platform.get();
        app = std::make_unique<Engine::Application>(std::move(platform));
        scene = &app->world().CreateScene("Test");
    }
    // Before the derived fixture's members go: teardown callbacks may still write to them.
    void TearDown() override {
        servedAssets.reset();
        app.reset();
    }

    // Lets `assets` serve the application (its frames finish loads, its world finds it) until TearDown.
    void Serve(Engine::AssetDatabase& assets) { servedAssets = std::make_unique<Engine::AssetServing>(*app, assets); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->Frame();
    }
    Engine::GameObject& Create(const std::string& name, Engine::GameObject* parent = nullptr) {
        return scene->CreateGameObject(name, parent);
    }

    Engine::HeadlessPlatform* headless = nullptr;
    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<Engine::AssetServing> servedAssets;
    Engine::Scene* scene = nullptr;
};

// Writes each engine callback it receives to a shared journal as "<label>.<Callback>".
class Recorder : public Engine::Component {
public:
    // The journal is held by reference and must outlive the component, whose teardown callbacks
    // also write to it. Distinct labels tell recorders sharing one journal apart.
    explicit Recorder(std::vector<std::string>& journal, std::string label = "R")
        : m_journal(journal), m_label(std::move(label)) {}

    std::vector<std::string>& journal() { return m_journal; }
    const std::string& label() const { return m_label; }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    void Note(const std::string& what) { m_journal.push_back(m_label + "." + what); }

private:
    std::vector<std::string>& m_journal;
    std::string m_label;
};

}  // namespace Tests
