#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Layers.h"
#include "engine/core/Clock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/scene/World.h"
#include "meta/utils/Layers.h"
#include "meta/utils/ObjectTools.h"
#include "meta/utils/TransformTools.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Bounds;
using Engine::GameObject;
using Engine::Vector3;
using Zarvo::Meta::Core::Layers;
using Zarvo::Meta::Core::ObjectTools;
using Zarvo::Meta::Core::TransformTools;

class SceneToolsTest : public Tests::EngineFixture {
protected:
    // Gives a unit cube, reaching 0.5 to each side of its position. The position is set after
    // parenting and in world space, so an offset parent does not shift the cube.
    GameObject& Cube(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
        GameObject& object = Create(name, parent);
        object.transform().SetPosition(position);
        object.AddComponent<Engine::MeshFilter>().SetPrimitive(Engine::PrimitiveType::Cube);
        object.AddComponent<Engine::MeshRenderer>();
        return object;
    }
};

void ExpectBox(const Bounds& bounds, Vector3 min, Vector3 max) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_FLOAT_EQ(bounds.min()[axis], min[axis]) << "axis " << axis;
        EXPECT_FLOAT_EQ(bounds.max()[axis], max[axis]) << "axis " << axis;
    }
}

TEST_F(SceneToolsTest, ObjectBoundsEncloseTheActiveRenderersBelowTheObject) {
    GameObject& root = Create("Root");
    root.transform().SetPosition(Vector3(100.0f));  // the root has no renderer: its position adds nothing
    Cube("A", Vector3(0.0f), &root);
    GameObject& b = Cube("B", Vector3(3.0f, 0.0f, 0.0f), &root);
    // Scaling the corners by -2 would swap the lower and upper y, yet the box must still run from
    // -1 to 1.
    b.transform().SetLocalScale(Vector3(1.0f, -2.0f, 1.0f));
    Cube("Hidden", Vector3(50.0f), &root).SetActive(false);
    Create("NoRenderer", &root).transform().SetPosition(Vector3(-20.0f));
    GameObject& empty = Create("EmptyFilter", &root);  // a renderer with no mesh is skipped
    empty.transform().SetPosition(Vector3(-30.0f));
    empty.AddComponent<Engine::MeshFilter>();
    empty.AddComponent<Engine::MeshRenderer>();
    GameObject& point = Create("Point", &root);  // a mesh with no extent is skipped
    point.transform().SetPosition(Vector3(40.0f, 0.0f, 0.0f));
    Engine::Mesh single;
    single.SetVertices({Vector3(0.0f)});
    point.AddComponent<Engine::MeshFilter>().SetMesh(std::move(single));
    point.AddComponent<Engine::MeshRenderer>();

    // A covers x from -0.5 to 0.5, and B covers x from 2.5 to 3.5 and y from -1 to 1. The expected
    // box is their union.
    ExpectBox(ObjectTools::GetObjectBounds(root), Vector3(-0.5f, -1.0f, -0.5f), Vector3(3.5f, 1.0f, 0.5f));
}

TEST_F(SceneToolsTest, ObjectBoundsWithoutAnActiveRendererAreEmptyAtTheOrigin) {
    GameObject& root = Create("Root");
    // Placed away from the origin, so that falling back to the object's own position would show.
    root.transform().SetPosition(Vector3(5.0f));
    Cube("Hidden", Vector3(5.0f), &root).SetActive(false);
    const Bounds bounds = ObjectTools::GetObjectBounds(root);
    EXPECT_EQ(bounds.center, Vector3(0.0f));
    EXPECT_EQ(bounds.size(), Vector3(0.0f));
}

TEST_F(SceneToolsTest, RemovingChildrenInTheRunningGameHidesThemNowAndDestroysThemAtTheEndOfTheFrame) {
    GameObject& parent = Create("Parent");
    // A Ref tests false once its object is destroyed, which the checks after the frame rely on; a
    // plain pointer would dangle there.
    std::vector<Engine::Ref<GameObject>> children;
    for (int i = 0; i < 3; ++i) children.emplace_back(Create("Child" + std::to_string(i), &parent));
    GameObject& nested = Create("Nested", &parent.child(1));

    TransformTools::RemoveAllChildren(parent.transform());
    for (const auto& child : children) {
        ASSERT_TRUE(child);
        EXPECT_FALSE(child->activeSelf());
    }
    // Nested sits below Child1, so it is hidden through its parent and not by a change to its own
    // flag.
    EXPECT_FALSE(nested.activeInHierarchy());
    Frames(1);
    EXPECT_EQ(parent.childCount(), 0u);
    for (const auto& child : children) EXPECT_FALSE(child);

    TransformTools::RemoveAllChildren(parent.transform());  // nothing left: nothing happens
    EXPECT_EQ(parent.childCount(), 0u);
}

// Only a clock and a world exist here, with no running application, so the children must be gone
// without a frame being stepped.
TEST(TransformToolsTest, RemovingChildrenOutsideTheRunningGameDestroysThemAtOnce) {
    Engine::Clock clock;
    Engine::World world(clock);
    Engine::Scene& scene = world.CreateScene("Tool");
    GameObject& parent = scene.CreateGameObject("Parent");
    scene.CreateGameObject("A", &parent);
    scene.CreateGameObject("B", &parent);
    TransformTools::RemoveAllChildren(parent.transform());
    EXPECT_EQ(parent.childCount(), 0u);
}

class MetaLayersTest : public Tests::EngineFixture {
protected:
    // Layers keeps the numbers it has looked up in static state. Without a reset before and after,
    // numbers resolved by one test would carry over to the next.
    void SetUp() override { Layers::Reset(); }
    void TearDown() override {
        Layers::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(MetaLayersTest, TheIndicesAreTheProjectsLayerNumbers) {
    Engine::ContentErrors errors;
    auto database = Engine::OpenEngineAssets(ODDJOBS_CONTENT_DIR, errors);
    ASSERT_TRUE(database) << errors.ToString();
    Serve(*database);
    const Engine::Layers& project = database->layers();
    EXPECT_EQ(Layers::DEFAULT_INDEX(), 0);
    EXPECT_EQ(Layers::UI_INDEX(), project.NameToLayer("UI"));
    EXPECT_EQ(Layers::UI3D_INDEX(), project.NameToLayer("UI3D"));
    EXPECT_EQ(Layers::BOMB_INDEX(), project.NameToLayer("Bomb"));
    EXPECT_EQ(Layers::FLY_ITEM_INDEX(), project.NameToLayer("FlyItem"));
    EXPECT_EQ(Layers::HOURGLASS_INDEX(), project.NameToLayer("Hourglass"));
    EXPECT_EQ(Layers::HOURGLASS_BALL_INDEX(), project.NameToLayer("HourglassBall"));
    EXPECT_GT(Layers::HOURGLASS_BALL_INDEX(), 0) << "the shipped project names every layer";

    // Looked up once: the numbers stay when the database goes.
    const int ui = Layers::UI_INDEX();
    servedAssets.reset();
    EXPECT_EQ(Layers::UI_INDEX(), ui);
}

TEST_F(MetaLayersTest, ANameTheProjectDoesNotDefineIsMinusOne) {
    // An index is the position in this list: Default is 0, Water 1 and UI 2. UI3D and FlyItem are
    // absent and give -1.
    Layers::Resolve(Engine::Layers({"Default", "Water", "UI"}));
    EXPECT_EQ(Layers::DEFAULT_INDEX(), 0);
    EXPECT_EQ(Layers::UI_INDEX(), 2);
    EXPECT_EQ(Layers::UI3D_INDEX(), -1);
    EXPECT_EQ(Layers::FLY_ITEM_INDEX(), -1);
}

TEST_F(MetaLayersTest, SetLayerOnAllReachesInactiveDescendants) {
    GameObject& root = Create("Root");
    GameObject& hidden = Create("Hidden", &root);
    hidden.SetActive(false);
    GameObject& below = Create("Below", &hidden);
    GameObject& sibling = Create("Sibling", &root);
    GameObject& outside = Create("Outside");

    // Below hangs under the inactive Hidden, so reaching it takes a walk that does not stop at
    // inactive objects.
    Layers::SetLayerOnAll(root, 8);
    for (GameObject* object : {&root, &hidden, &below, &sibling}) EXPECT_EQ(object->layer(), 8) << object->name();
    EXPECT_EQ(outside.layer(), 0);
    EXPECT_THROW(Layers::SetLayerOnAll(root, -1), std::out_of_range);
}

}  // namespace
