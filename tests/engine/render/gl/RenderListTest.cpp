/*
 * Checks which renderers make it into the draw list and in what order they are drawn, without a
 * GPU. The tests build cubes in a world, collect them with RenderList::Renderers, sort them by
 * distance from a viewpoint and compare the resulting names. Grouping takes a second pass: the
 * distance-sorted items are ranked by material and mesh, given programs, then sorted again. The
 * null renderer is run over the same world to show that its counts follow the list and the camera
 * masks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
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
    // Each call makes a material of its own around the one shader, so changing a material's queue
    // or shader touches no other object unless a test shares the material on purpose. The returned
    // renderer lets a test break a single condition on an otherwise drawable object.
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

    // The viewpoint is the origin and objects lie along z, so the z given to Add is also the
    // distance.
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
    // At distance 20 this would be the first transparent item if only distance counted; sorting
    // order 1 puts it after both panes of order 0, yet the overlay queue still follows it.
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
    // One camera times the one listed cube; the five spoiled objects add nothing.
    EXPECT_EQ(null.lastFrame().drawCalls, 1);
    EXPECT_FALSE(RenderList::Renderers(app->world())[0]->mesh()->gpu().allocated);

    // It counts what each camera's culling mask lets through, like the real one.
    auto& ui = Create("UI camera").AddComponent<Engine::Camera>();
    // The cube is not on layer 5 yet, so the second camera raises the camera count but adds no
    // draw: 1 + 0.
    ui.SetCullingMask(Engine::LayerMask::FromLayer(5));
    null.Render(app->world(), 64, 64);
    EXPECT_EQ(null.lastFrame().cameras, 2);
    EXPECT_EQ(null.lastFrame().drawCalls, 1);
    // The first camera's mask lets layer 5 through as well, so the cube is now drawn once by each
    // camera: 1 + 1.
    RenderList::Renderers(app->world())[0]->gameObject().SetLayer(5);
    null.Render(app->world(), 64, 64);
    EXPECT_EQ(null.lastFrame().drawCalls, 2);
    ui.SetCullingMask(Engine::LayerMask::Nothing());
    null.Render(app->world(), 64, 64);
    EXPECT_EQ(null.lastFrame().drawCalls, 1);
}

TEST_F(RenderListTest, OpaqueItemsGroupByProgramMaterialAndMeshBeforeDistanceButTransparentOnesDoNot) {
    using namespace Engine::RenderQueue;
    auto& a = Add("a", Geometry, 9);
    auto& b = Add("b", Geometry, 1);
    Add("c", Geometry, 5).SetSharedMaterial(a.sharedMaterial());
    Add("d", Geometry, 7);
    auto& glassFar = Add("glassFar", Transparent, 8);
    Add("glassNear", Transparent, 2).SetSharedMaterial(glassFar.sharedMaterial());

    // This pass gives b, c, d, a by distance 1, 5, 7, 9, then the glass. Ranking depends on that
    // order: c at index 1 gives its material rank 1, which a shares, while d gets 2.
    std::vector<Engine::DrawItem> items = RenderList::Sort(RenderList::Renderers(app->world()), Vector3(0.0f));
    std::vector<std::pair<const void*, std::uint32_t>> scratch;
    RenderList::RankMaterialsAndMeshes(items, scratch);
    // Programs are assigned by hand and must be in place before the second sort, which reads them
    // along with the ranks.
    for (auto& item : items) item.program = item.renderer == &b ? 1 : 2;
    RenderList::Sort(items);
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item.renderer->gameObject().name());
    // b's program first; then a's material (c nearer than a) before d's, though d is nearer than a.
    // The glass stays back to front.
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "a", "d", "glassFar", "glassNear"}));
}

TEST_F(RenderListTest, MaterialsAndMeshesAreRankedByTheirFirstItem) {
    Material m1(shader), m2(shader), m3(shader);
    Engine::Mesh x, y;
    struct Case {
        Material* material;
        const Engine::Mesh* mesh;
        std::uint32_t materialRank;
        std::uint32_t meshRank;
    };
    // A rank is the index of the first item with the same pointer, not a running count: m3 is the
    // third distinct material but first appears at index 3, so its rank is 3. Materials and meshes
    // are ranked separately, so the last item takes 1 from m1 and 0 from y.
    const Case cases[] = {{&m2, &y, 0, 0}, {&m1, &x, 1, 1}, {&m2, &x, 0, 1}, {&m3, &y, 3, 0}, {&m1, &y, 1, 0}};
    std::vector<Engine::DrawItem> items;
    for (const Case& c : cases) {
        Engine::DrawItem item;
        item.material = c.material;
        item.mesh = c.mesh;
        items.push_back(item);
    }
    std::vector<std::pair<const void*, std::uint32_t>> scratch;
    RenderList::RankMaterialsAndMeshes(items, scratch);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].materialRank, cases[i].materialRank) << "item " << i;
        EXPECT_EQ(items[i].meshRank, cases[i].meshRank) << "item " << i;
    }
}
