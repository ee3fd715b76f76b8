/*
 * Checks the ad and analytics bindings that CoreProxyInstaller puts in a container, and the
 * numeric values of the AnalyticsType flags. The fixture installs into a new container for each
 * test, so handlers, fillers and rebinding in one test don't reach the next. The tests resolve the
 * interfaces and show that the fake accepts calls without effect, and that another instance can
 * take its place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ads/core_proxy/AnalyticsType.h"
#include "ads/core_proxy/CoreProxyInstaller.h"
#include "ads/core_proxy/FakeAdsManagerProxy.h"
#include "ads/core_proxy/IAdsProxy.h"
#include "ads/core_proxy/IAnalyticsProxy.h"
#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"

namespace {

using Engine::DiContainer;
using Zarvo::CoreProxy::AnalyticsParameters;
using Zarvo::CoreProxy::AnalyticsType;
using Zarvo::CoreProxy::CoreProxyInstaller;
using Zarvo::CoreProxy::FakeAdsManagerProxy;
using Zarvo::CoreProxy::IAdsProxy;
using Zarvo::CoreProxy::IAnalyticsProxy;

// The container member is built before the constructor body runs. The installer is gone when that
// body ends, so the bindings have to work without it.
struct InstalledProxy : ::testing::Test {
    InstalledProxy() {
        CoreProxyInstaller installer;
        installer.InstallBindings(container);
    }
    DiContainer container{"project"};
};

TEST_F(InstalledProxy, BothInterfacesAreServedByOneSharedInertObject) {
    const std::shared_ptr<IAdsProxy> ads = container.Resolve<IAdsProxy>();
    const std::shared_ptr<IAnalyticsProxy> analytics = container.Resolve<IAnalyticsProxy>();
    const std::shared_ptr<FakeAdsManagerProxy> fake = container.Resolve<FakeAdsManagerProxy>();

    ASSERT_NE(fake, nullptr);
    // The two interface parts of the object can lie at different addresses, so each pointer is
    // compared after a cast to its own interface.
    EXPECT_EQ(ads.get(), static_cast<IAdsProxy*>(fake.get()));
    EXPECT_EQ(analytics.get(), static_cast<IAnalyticsProxy*>(fake.get()));
    EXPECT_EQ(container.Resolve<IAdsProxy>(), ads);
}

TEST_F(InstalledProxy, AdCallsAnswerNoAndCallNoCallback) {
    IAdsProxy& ads = *container.Resolve<IAdsProxy>();
    int calls = 0;
    // One counter serves all four callbacks, so a single zero check covers them together.
    const auto count = [&calls] { ++calls; };
    int raised = 0;
    // This token is kept for the removal check at the end; the other three handlers go to events
    // of their own, which is why the count there is 1.
    const Engine::EventToken token = ads.EventOnRewardedVideoAvailabilityChanged().Add([&raised](bool) { ++raised; });
    ads.EventOnRewardedVideoAdShowFailed().Add([&raised] { ++raised; });
    ads.EventOnRewardedVideoAdEndedEvent().Add([&raised] { ++raised; });
    ads.EventOnRewardedVideoAdStartedEvent().Add([&raised] { ++raised; });

    EXPECT_FALSE(ads.ShowInterstitial("x"));
    EXPECT_FALSE(ads.IsInterstitialAvailable());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.TryShowRewardedVideo(count, count, count, count, "customized_item");
    // Null callbacks and an empty name must be accepted too.
    ads.TryShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, "");
    ads.DisplayBanner();
    ads.HideBanner();

    EXPECT_EQ(calls, 0);
    EXPECT_EQ(raised, 0);
    // Subscribers can come and go as they would with a real proxy.
    EXPECT_EQ(ads.EventOnRewardedVideoAvailabilityChanged().HandlerCount(), 1u);
    EXPECT_TRUE(ads.EventOnRewardedVideoAvailabilityChanged().Remove(token));
}

TEST_F(InstalledProxy, EventsAreAcceptedAndGoNowhereWithoutRunningTheFillers) {
    IAnalyticsProxy& analytics = *container.Resolve<IAnalyticsProxy>();
    // Created before the events are sent, so that anything they logged would show up in its
    // entries.
    Engine::LogCapture log;
    int fillerRuns = 0;

    EXPECT_TRUE(analytics.ParametersFiller().empty());
    // Passes its parameters through unchanged; what matters is the count, which would rise if an
    // event ran it.
    analytics.ParametersFiller().push_back([&fillerRuns](std::optional<AnalyticsParameters> parameters) {
        ++fillerRuns;
        return parameters;
    });
    // Resolving again shows that the filler went into the shared object's own list and not into a
    // copy.
    ASSERT_EQ(container.Resolve<IAnalyticsProxy>()->ParametersFiller().size(), 1u);

    analytics.CustomEvent("game_complete_load", std::nullopt, AnalyticsType::Default);
    analytics.CustomEvent("game_start_level", AnalyticsParameters{{"level_number", std::int64_t{3}}},
                          AnalyticsType::UA);

    EXPECT_EQ(fillerRuns, 0);
    EXPECT_TRUE(log.entries().empty());
    // The list itself can be replaced, as a module with fillers of its own may do.
    analytics.SetParametersFiller({});
    EXPECT_TRUE(analytics.ParametersFiller().empty());
}

TEST_F(InstalledProxy, ARealProxyBoundInItsPlaceIsWhatLaterCallersGet) {
    // Holding this pointer keeps the first object alive, so the replacement can't be given the
    // same address and the last check stays meaningful.
    const std::shared_ptr<IAdsProxy> fake = container.Resolve<IAdsProxy>();
    auto replacement = std::make_shared<FakeAdsManagerProxy>();
    // Both interfaces are unbound before the replacement is bound to the pair, so ads and
    // analytics again come from one object.
    container.Unbind<IAdsProxy>();
    container.Unbind<IAnalyticsProxy>();
    container.BindInterfacesTo<FakeAdsManagerProxy, IAdsProxy, IAnalyticsProxy>().FromInstance(replacement);

    EXPECT_EQ(container.Resolve<IAdsProxy>().get(), static_cast<IAdsProxy*>(replacement.get()));
    EXPECT_EQ(container.Resolve<IAnalyticsProxy>().get(), static_cast<IAnalyticsProxy*>(replacement.get()));
    EXPECT_NE(container.Resolve<IAdsProxy>(), fake);
}

// Pins the flags as numbers. UA is 4 + 8 = 12 and Default is 1 + 2 + 16 = 19; they share no bit,
// and together they give All, 31.
TEST(AnalyticsTypeTest, FlagsCombineAsTheServicesExpect) {
    using T = AnalyticsType;
    struct Case {
        T value;
        std::int32_t expected;
    };
    const Case cases[] = {
        {T::Social, 1},
        {T::AppMetrics, 2},
        {T::AppPlatform, 4},
        {T::Attribution, 8},
        {T::ProductAnalytics, 16},
        {T::UA, 12},
        {T::Default, 19},
        {T::All, 31},
        {T::UA & T::Attribution, 8},
        {T::Default & T::Attribution, 0},
        {T::UA | T::Default, 31},
    };
    for (const Case& c : cases) EXPECT_EQ(static_cast<std::int32_t>(c.value), c.expected);

    EXPECT_TRUE(HasFlags(T::UA, T::Attribution));
    EXPECT_FALSE(HasFlags(T::Default, T::Attribution));
    // Asking for no flags answers false, where a plain (value & flags) == flags test would answer
    // true.
    EXPECT_FALSE(HasFlags(T::All, static_cast<T>(0)));
    // One shared bit is enough: 19 & (1 | 8) leaves 1. In the next check 12 & 19 leaves 0.
    EXPECT_TRUE(HasAnyFlag(T::Default, T::Social | T::Attribution));
    EXPECT_FALSE(HasAnyFlag(T::UA, T::Default));
}

}  // namespace
