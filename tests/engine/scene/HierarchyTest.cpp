/*
 * Checks the scene tree: looking up components and objects, combining local and world poses,
 * reparenting, ordering siblings and swapping in a derived transform. A test builds a small tree
 * through the fixture's Create, whose second argument is the parent, changes it and reads the
 * result back at once, with no frame run in between. Component lookups are compared by address,
 * poses by a tolerance. The expected vectors rely on one convention throughout: angles in degrees,
 * with +90° about Y turning +Z to +X.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/core/Math.h"
#include "support/EngineFixture.h"

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Has no data because lookups are told apart by type and by the address that AddComponent
// returned.
struct Marker : Engine::Component {};
struct OtherMarker : Engine::Component {};

// Compares axis by axis with non-fatal checks, so one run reports each axis that is off. The
// tolerance absorbs the rounding of sines and cosines: a turn of 90° in floats does not give an
// exact 0.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

class HierarchyTest : public Tests::EngineFixture {};

TEST_F(HierarchyTest, ComponentLookupsOnSelfChildrenAndParents) {
    auto& root = Create("Root");
    auto& mid = Create("Mid", &root);
    auto& leaf = Create("Leaf", &mid);
    auto& hidden = Create("Hidden", &root);
    auto& rootMarker = root.AddComponent<Marker>();
    auto& leafMarker = leaf.AddComponent<Marker>();
    auto& hiddenOther = hidden.AddComponent<OtherMarker>();
    // Switched off after its component was added, so the lookups below differ only in whether they
    // pass true to include inactive objects.
    hidden.SetActive(false);

    EXPECT_EQ(root.GetComponent<Marker>(), &rootMarker);
    EXPECT_EQ(mid.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(mid.GetComponentInChildren<Marker>(), &leafMarker);
    // Vector equality also fixes the order: the starting object comes first, then what lies below
    // it. Going up, further down, the nearest object comes first.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&rootMarker, &leafMarker}));
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &leafMarker);
    EXPECT_EQ(mid.GetComponentInParent<Marker>(), &rootMarker);
    EXPECT_EQ(leaf.GetComponentsInParent<Marker>(), (std::vector<Marker*>{&leafMarker, &rootMarker}));

    EXPECT_EQ(root.GetComponentInChildren<OtherMarker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<OtherMarker>(true), &hiddenOther);
    EXPECT_EQ(hidden.GetComponentInParent<Marker>(), &rootMarker);  // the inactive object itself is skipped
    EXPECT_EQ(hidden.GetComponentInParent<OtherMarker>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInParent<OtherMarker>(true), &hiddenOther);
    EXPECT_EQ(hidden.GetComponent<OtherMarker>(), &hiddenOther);  // on self, active or not
    // A component can start the lookup too; it begins at the component's own object, and a
    // Transform counts as a component.
    EXPECT_EQ(leafMarker.GetComponentInParent<Engine::Transform>(), &leaf.transform());
}

TEST_F(HierarchyTest, FindByNameAndPath) {
    auto& ui = Create("UI");
    auto& panel = Create("Panel", &ui);
    auto& button = Create("Button", &panel);
    auto& off = Create("Off", &ui);
    off.SetActive(false);
    Create("Inner", &off);

    // A bare name matches at any depth, while a name with a slash is walked from a root, with or
    // without a leading slash.
    EXPECT_EQ(scene->Find("Button"), &button);
    EXPECT_EQ(scene->Find("UI/Panel/Button"), &button);
    EXPECT_EQ(scene->Find("/UI/Panel"), &panel);
    EXPECT_EQ(scene->Find("Panel/Button"), nullptr);  // a path starts at a root
    EXPECT_EQ(scene->Find("Inner"), nullptr);         // inactive objects are not found
    EXPECT_EQ(app->world().Find("UI/Panel/Button"), &button);
    EXPECT_EQ(ui.transform().Find("Off/Inner"), &off.FindChild("Inner")->transform());  // relative: inactive too
    EXPECT_EQ(ui.transform().Find("Nope"), nullptr);
    EXPECT_EQ(button.path(), "UI/Panel/Button");
}

TEST_F(HierarchyTest, WorldPoseComposesThroughParents) {
    auto& parent = Create("Parent");
    auto& child = Create("Child", &parent);
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});

    // Turning +90° about Y points +Z at +X; the parent's scale doubles the offset.
    ExpectNear(child.transform().position(), {3, 2, 3});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    // An object's own world position is the origin of its local space, so this undoes parent
    // offset, turn and scale together.
    ExpectNear(child.transform().InverseTransformPoint(child.transform().position()), {0, 0, 0});

    // Moving the parent later moves the cached child pose too.
    parent.transform().SetPosition({0, 0, 0});
    // Parent turn and scale still apply: (0,0,1) doubles to (0,0,2) and turns to (2,0,0), now
    // added to the origin.
    ExpectNear(child.transform().position(), {2, 0, 0});

    child.transform().SetPosition({0, 5, 0});
    // World (0,5,0) lies on the turning axis, so only the scale matters: 5 / 2 = 2.5.
    ExpectNear(child.transform().localPosition(), {0, 2.5f, 0});
}

TEST_F(HierarchyTest, SetParentKeepsOrResetsTheWorldPose) {
    auto& a = Create("A");
    auto& b = Create("B");
    a.transform().SetPosition({10, 0, 0});
    a.transform().SetEulerAngles({0, 0, 90});
    b.transform().SetPosition({1, 1, 1});

    // With true the world pose stays and the local one is recomputed to suit the turned parent;
    // with false, as for C below, the local numbers stay and the world pose changes.
    b.SetParent(&a, true);
    ExpectNear(b.transform().position(), {1, 1, 1});
    EXPECT_LT(Engine::Angle(b.transform().rotation(), Quaternion(1, 0, 0, 0)), 0.01f);
    EXPECT_EQ(a.childCount(), 1u);
    // B left the scene's root list when it gained a parent, so A remains.
    EXPECT_EQ(scene->rootCount(), 1u);

    auto& c = Create("C");
    c.transform().SetPosition({1, 0, 0});
    c.SetParent(&a, false);
    ExpectNear(c.transform().localPosition(), {1, 0, 0});
    ExpectNear(c.transform().position(), {10, 1, 0});  // local (1,0,0) turned 90° about Z

    // B already hangs under A, so this would close a loop, as would making A its own parent.
    EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
    EXPECT_THROW(a.SetParent(&a), std::invalid_argument);
}

TEST_F(HierarchyTest, EulerAnglesApplyZThenXThenY) {
    auto& go = Create("A");
    go.transform().SetEulerAngles({90, 90, 0});
    // Z none, X +90 pitches forward down to -Y, then Y +90 leaves -Y alone.
    ExpectNear(go.transform().forward(), {0, -1, 0});
    // X +90 takes up from +Y to +Z, then Y +90 takes it to +X. In the opposite order forward would
    // end at +X instead of -Y.
    ExpectNear(go.transform().up(), {1, 0, 0});
    go.transform().SetEulerAngles({0, 0, 90});
    ExpectNear(go.transform().right(), {0, 1, 0});
    ExpectNear(go.transform().eulerAngles(), {0, 0, 90}, 1e-3f);
}

TEST_F(HierarchyTest, SiblingOrder) {
    auto& p = Create("P");
    auto& a = Create("A", &p);
    auto& b = Create("B", &p);
    auto& c = Create("C", &p);
    // The order goes from A B C to C A B, and after SetAsLastSibling to C B A.
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(&p.child(0), &c);
    EXPECT_EQ(a.siblingIndex(), 1u);
    a.transform().SetAsLastSibling();
    EXPECT_EQ(&p.child(2), &a);
    EXPECT_EQ(&p.child(1), &b);
    EXPECT_THROW(p.child(3), std::out_of_range);
}

TEST_F(HierarchyTest, ASpecialisedTransformReplacesThePlainOneInPlace) {
    struct RectLike : Engine::Transform {
        float width = 0.0f;
    };
    auto& parent = Create("Canvas");
    auto& go = Create("Panel", &parent);
    auto& child = Create("Label", &go);
    go.transform().SetLocalPosition({1, 2, 3});
    // Taken before the swap, to show below that a reference to the old transform turns empty
    // rather than following the new one.
    Engine::Ref<Engine::Transform> plain(go.transform());

    // Adding a type derived from Transform replaces the existing transform: same component slot,
    // local pose carried over, and the child's parent link moved to the new object.
    auto& rect = go.AddComponent<RectLike>();
    EXPECT_EQ(&go.transform(), &rect);
    EXPECT_EQ(&go.componentAt(0), &rect);
    EXPECT_FALSE(plain);
    ExpectNear(rect.localPosition(), {1, 2, 3});
    EXPECT_EQ(child.transform().parent(), &rect);
    ExpectNear(child.transform().position(), {1, 2, 3});

    // A second specialised transform is refused, and so is a plain one on an object that already
    // has its own.
    EXPECT_THROW(go.AddComponent<RectLike>(), std::logic_error);
    EXPECT_THROW(parent.AddComponent<Engine::Transform>(), std::logic_error);
}
