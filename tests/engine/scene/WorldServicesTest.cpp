/*
 * Exercises a per-world table that holds one registered object per C++ type. Lookups are compared
 * by address, since the table must hand back the very object it was given. Add and Remove are
 * paired by hand, while Register ties the entry to the lifetime of the Subscription it returns.
 */
#include "engine/scene/WorldServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine {
namespace {

struct PhysicsLike {
    int id = 0;
};
// Needs no members: a second distinct type is enough to get its own slot.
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
        // GCC and Clang spell an unnamed namespace this way, so moving or renaming UiLike breaks
        // the match.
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
    // Only `a` was given a PhysicsLike, so storage shared between tables would show up here.
    EXPECT_EQ(b.Find<PhysicsLike>(), nullptr);
}

TEST(WorldServicesTest, ARegistrationLastsAsLongAsItsHandleAndMayOutliveTheTable) {
    // Held by pointer so the table can be destroyed while a registration handle is still alive.
    auto services = std::make_unique<WorldServices>();
    PhysicsLike first{1};
    PhysicsLike second{2};
    {
        Subscription registration = services->Register(first);
        EXPECT_EQ(services->Find<PhysicsLike>(), &first);
    }
    EXPECT_EQ(services->Find<PhysicsLike>(), nullptr) << "dropping the handle takes the service out";

    Subscription older = services->Register(first);
    Subscription newer = services->Register(second);
    older.Dispose();
    EXPECT_EQ(services->Find<PhysicsLike>(), &second) << "an older handle leaves a newer registration alone";

    // A system destroyed after its world: the handle finds the table gone and does nothing.
    services.reset();
    newer.Dispose();
    EXPECT_TRUE(newer.IsDisposed());
}

}  // namespace
}  // namespace Engine
