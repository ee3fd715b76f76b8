#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/NullRenderer.h"
#include "engine/render/gl/RenderList.h"
#include "support/EngineFixture.h"

using Engine::Material;
using Engine::RenderList;
using Engine::Vector3;

class RenderListTest : public Tests::EngineFixture {
protected:
    Engine::MeshRenderer& Add(const std::string& name, int queue, float z, int order = 0) {
        auto& go = Create(name);
        go.AddComponent<Engine::MeshFilter>().SetPrimitive(Engine::PrimitiveType::Cube);
        auto material = std::make_shared<Material>(shader);
        material->SetRenderQueue(queue);
        auto& renderer = go.AddComponent<Engine::MeshRenderer>();
        renderer.SetSharedMaterial(material);
        renderer.SetSortingOrder(order);
        go.transform().SetPosition(Vector3(0, 0, z));
        return renderer;
    }

    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const auto& item : RenderList::Sort(RenderList::Renderers(app->world()), Vector3(0.0f))) {
            names.push_back(item.renderer->gameObject().name());
        }
        return names;
    }

    std::shared_ptr<Engine::Shader> shader = std::make_shared<Engine::Shader>("Test", "a.vert", "a.frag");
};

TEST_F(RenderListTest, OpaqueFrontToBackThenTransparentBackToFrontByQueueAndSortingOrder) {
    using namespace Engine::RenderQueue;
    Add("glassNear", Transparent, 2);
    Add("glassFar", Transparent, 9);
    Add("overlay", Overlay, 1);
    Add("wallFar", Geometry, 8);
    Add("wallNear", Geometry, 3);
    Add("sky", Background, 1);
    Add("glassOnTop", Transparent, 20, 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"sky", "wallNear", "wallFar", "glassFar", "glassNear", "glassOnTop",
                                                 "overlay"}));
}

TEST_F(RenderListTest, OnlyEnabledRenderersWithMeshAndShaderOnActiveObjectsAreListed) {
    Add("shown", Engine::RenderQueue::Geometry, 1);
    Add("disabled", Engine::RenderQueue::Geometry, 1).SetEnabled(false);
    Add("inactive", Engine::RenderQueue::Geometry, 1).gameObject().SetActive(false);
    Add("noShader", Engine::RenderQueue::Geometry, 1).sharedMaterial()->SetShader(nullptr);
    Add("noMaterial", Engine::RenderQueue::Geometry, 1).SetSharedMaterial(nullptr);
    Add("noMesh", Engine::RenderQueue::Geometry, 1).GetComponent<Engine::MeshFilter>()->SetPrimitive(
        Engine::PrimitiveType::None);
    EXPECT_EQ(Order(), (std::vector<std::string>{"shown"}));

    // The null renderer walks the same list and touches no GPU state.
    Create("Camera").AddComponent<Engine::Camera>();
    Engine::NullRenderer null;
    null.Render(app->world(), 64, 64);
    EXPECT_EQ(null.lastFrame().cameras, 1);
    EXPECT_EQ(null.lastFrame().drawCalls, 1);
    EXPECT_FALSE(RenderList::Renderers(app->world())[0]->mesh()->gpu().allocated);

    // It counts what each camera's culling mask lets through, like the real one.
    auto& ui = Create("UI camera").AddComponent<Engine::Camera>();
    ui.SetCullingMask(Engine::LayerMask::FromLayer(5));
    null.Render(app->world(), 64, 64);
    EXPECT_EQ(null.lastFrame().cameras, 2);
    EXPECT_EQ(null.lastFrame().drawCalls, 1);
    RenderList::Renderers(app->world())[0]->gameObject().SetLayer(5);
    null.Render(app->world(), 64, 64);
    EXPECT_EQ(null.lastFrame().drawCalls, 2);
    ui.SetCullingMask(Engine::LayerMask::Nothing());
    null.Render(app->world(), 64, 64);
    EXPECT_EQ(null.lastFrame().drawCalls, 1);
}
