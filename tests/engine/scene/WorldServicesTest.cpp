#include "engine/scene/WorldServices.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct PhysicsLike {
    int id = 0;
};
struct UiLike {};

TEST(WorldServicesTest, FindsWhatWasAddedByTypeAndForgetsOnlyTheSameInstance) {
    WorldServices services;
    EXPECT_EQ(services.Find<PhysicsLike>(), nullptr);

    PhysicsLike first{1};
    PhysicsLike second{2};
    UiLike ui;
    services.Add(first);
    services.Add(ui);
    EXPECT_EQ(services.Find<PhysicsLike>(), &first);
    EXPECT_EQ(services.Find<UiLike>(), &ui);

    // A newer registration replaces the slot; removing the older one then leaves the newer in place.
    services.Add(second);
    services.Remove(first);
    EXPECT_EQ(&services.Get<PhysicsLike>(), &second);
    services.Remove(second);
    EXPECT_EQ(services.Find<PhysicsLike>(), nullptr);
    EXPECT_EQ(services.Find<UiLike>(), &ui);
}

TEST(WorldServicesTest, GetNamesTheMissingType) {
    WorldServices services;
    try {
        services.Get<UiLike>();
        FAIL() << "expected std::logic_error";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("Engine::(anonymous namespace)::UiLike"), std::string::npos)
            << error.what();
    }
}

TEST(WorldServicesTest, TwoWorldsKeepTheirOwnSystems) {
    WorldServices a;
    WorldServices b;
    PhysicsLike pa{1};
    a.Add(pa);
    EXPECT_EQ(a.Find<PhysicsLike>(), &pa);
    EXPECT_EQ(b.Find<PhysicsLike>(), nullptr);
}

}  // namespace
}  // namespace Engine
