/*
 * Plays out the boot's country lookup and the internet probe over a real HTTP client and a local
 * server, so time-outs and broken answers really happen. A lookup test first calls Serve, which
 * scripts the answer and records the address that Settings hands on; RunWaiter then executes the
 * waiter's command and polls the client on the test thread until it completes. Results are read
 * back through static calls on IpApiService, so the fixture resets that shared state around every
 * test. The probe test configures the service itself and runs its own polling loops.
 */
#include "services/geo/IpApiService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/net/CurlHttpClient.h"
#include "meta/commands/AbstractCommand.h"
#include "meta/commands/ActionCommand.h"
#include "services/geo/IpApiWaiter.h"
#include "services/geo/NetworkExtension.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;
using Zarvo::Meta::Geo::GeoData;
using Zarvo::Meta::Geo::IpApiService;
using Zarvo::Meta::Geo::IpApiWaiter;
using Zarvo::Meta::Geo::NetworkExtension;
using Zarvo::Meta::Geo::NetworkOverrides;
using Zarvo::Meta::Geo::NetworkSettings;
using Clock = std::chrono::steady_clock;

// Short limits, so that the hanging answers end quickly; the shipped limits are checked on their own.
constexpr int kConnectMs = 300;
constexpr int kTotalMs = 800;

// What the lookup server does for one case.
enum class Answer { Good, GoodChina, LowerCase, Swiss, ServerError, NoCountryCode, Garbage, NotAnObject, ClosedPort, NeverAnswers, Trickle };

// One row of the lookup table: what the server does and the three GeoData flags expected
// afterwards. A row with inited false also demands that CountryCode stays unset.
struct LookupCase {
    const char* name;
    Answer answer;
    bool inited;
    bool inEu;
    bool inCn;
};

// GoogleTest picks this overload up by argument-dependent lookup, so a failing case prints its
// name instead of the raw bytes of the struct.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

// The result becomes part of the test's name, so GoogleTest needs each row's name to be unique and
// made of letters, digits and underscores.
std::string CaseName(const testing::TestParamInfo<LookupCase>& info) { return info.param.name; }

class IpApiServiceTest : public testing::Test {
protected:
    void SetUp() override { IpApiService::Reset(); }
    void TearDown() override {
        IpApiService::Reset();
        // The client first: its open keep-alive connections would hold the server's stop for seconds.
        clientOwner.reset();
        server.reset();
    }

    void Serve(Answer answer) {
        server = std::make_unique<Tests::LocalHttpServer>();
        httplib::Server& s = server->server();
        // The handler runs on the server's side while the test thread is busy polling, which is
        // why the members it shares with the test, hits and stopTrickle, are atomic.
        s.Get("/json", [this, answer](const httplib::Request&, httplib::Response& res) {
            ++hits;
            switch (answer) {
                case Answer::Good: res.set_content(R"({"country": "Germany", "cc": "DE", "ip": "x"})", "application/json"); break;
                case Answer::GoodChina: res.set_content(R"({"country": "China", "cc": "CN"})", "application/json"); break;
                case Answer::LowerCase: res.set_content(R"({"country": "Germany", "cc": "de"})", "application/json"); break;
                case Answer::Swiss: res.set_content(R"({"cc": "CH"})", "application/json"); break;
                case Answer::ServerError:
                    // An error page that happens to look like an answer must still not count.
                    res.status = 500;
                    res.set_content(R"({"country": "Germany", "cc": "DE"})", "application/json");
                    break;
                case Answer::NoCountryCode: res.set_content(R"({"status": "fail", "message": "quota"})", "application/json"); break;
                case Answer::Garbage: res.set_content("<html>not json", "text/html"); break;
                case Answer::NotAnObject: res.set_content(R"(["DE"])", "application/json"); break;
                // The 5 s hold is far longer than the 800 ms total limit, so the client has to
                // give up first. The test calls Release afterwards so that the hold need not run
                // its course.
                case Answer::NeverAnswers: server->Hold(5s); break;
                case Answer::Trickle:
                    res.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
                        // Returning false ends the response. Until the test sets the flag, one
                        // space goes out every 100 ms, so the connection is never idle for long,
                        // yet no JSON value ever arrives. Only a limit on the whole transfer, here
                        // 800 ms or about eight spaces, can end such a lookup; a limit on
                        // connecting cannot.
                        if (stopTrickle) return false;
                        std::this_thread::sleep_for(100ms);
                        return sink.write(" ", 1);
                    });
                    break;
                case Answer::ClosedPort: break;
            }
        });
        server->Start();
        // Taken while the server still exists, because the ClosedPort case destroys it next and
        // still needs an address with a port that was really in use.
        url = server->Url("/json");
        if (answer == Answer::ClosedPort) {
            server.reset();  // the port is free again: nothing listens there
        }
    }

    // Runs the boot's waiter command over the real client and polls it as the frame loop would.
    // Returns how long it took, or nullopt when it never completed within `limit`.
    std::optional<std::chrono::milliseconds> RunWaiter(NetworkSettings settings, std::chrono::milliseconds limit = 4s) {
        Engine::DiContainer container{"project"};
        container.BindFactory<Zarvo::Meta::Core::ActionCommand, Zarvo::Meta::Core::ActionCommand::Factory>();
        container.BindInstance<Engine::IHttpClient>(client);
        auto waiter = std::make_shared<IpApiWaiter>();
        // The settings go in before injection and before GetWaiter, so the command cannot be built
        // from the defaults.
        waiter->m_settings = std::move(settings);
        waiter->Inject(container);
        std::shared_ptr<Zarvo::Meta::Core::AbstractCommand> command = waiter->GetWaiter();
        EXPECT_NE(command, nullptr);
        if (!command) return std::nullopt;
        bool result = false;
        // Subscribed before Execute, since a command that completes inside Execute would otherwise
        // finish without result being set, and the success check below would fail.
        command->Completed().Add([&result](Zarvo::Meta::Core::ICommand&, bool ok) { result = ok; });
        const auto start = Clock::now();
        command->Execute();
        while (!command->IsCompleted()) {
            // The default limit of 4 s lies well above the 1.5 s that the parameterised test
            // allows. A lookup that is merely late therefore still returns its duration and fails
            // on the time check, while nullopt means that it hung.
            if (Clock::now() - start > limit) return std::nullopt;
            // The client is driven from this thread; the short sleep below keeps the loop from
            // spinning while the server works.
            client.Poll();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(result) << "the waiter always completes with success";
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    }

    // Copies url as it is now, so call it after Serve when the lookup should reach the server.
    NetworkSettings Settings() const {
        NetworkSettings settings;
        settings.lookupEndpoint = url;
        settings.connectTimeoutMs = kConnectMs;
        settings.totalTimeoutMs = kTotalMs;
        return settings;
    }

    std::unique_ptr<Engine::CurlHttpClient> clientOwner = std::make_unique<Engine::CurlHttpClient>();
    // Bound once to the first client, so it must be declared after clientOwner. It does not follow
    // a later replacement of clientOwner; code that swaps the client has to go through clientOwner
    // from then on.
    Engine::CurlHttpClient& client = *clientOwner;
    std::unique_ptr<Tests::LocalHttpServer> server;
    std::string url;
    std::atomic<int> hits{0};
    std::atomic<bool> stopTrickle{false};
};

class IpApiLookupTest : public IpApiServiceTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(IpApiLookupTest, TheBootWaiterCompletesInTimeAndOnlyAGoodAnswerSetsTheRegion) {
    const LookupCase& c = GetParam();
    Serve(c.answer);
    const auto took = RunWaiter(Settings());
    // Set only after the waiter is done, so the trickle cannot end early and hide a missing
    // time-out. It must come before teardown, so that the provider stops when the server is taken
    // down.
    stopTrickle = true;
    // In the ClosedPort case Serve has already destroyed the server, hence the null check.
    if (server) server->Release();
    ASSERT_TRUE(took.has_value()) << "the waiter never completed";
    // 800 + 700 gives 1500 ms: room for a slow machine, but still far below the server's 5 s hold,
    // so waiting for the server instead of timing out would fail here.
    EXPECT_LT(took->count(), kTotalMs + 700) << "bounded by the lookup's total time-out";
    const GeoData& data = IpApiService::geoData();
    EXPECT_EQ(data.IsInited, c.inited);
    EXPECT_EQ(data.InEu, c.inEu);
    EXPECT_EQ(data.InCn, c.inCn);
    if (!c.inited) {
        EXPECT_FALSE(data.CountryCode.has_value()) << "a failed lookup leaves the texts unset";
    }
}

// The three flags are inited, inEu and inCn, in that order. Inited with both regions false is a
// valid outcome: "de" and "CH" are read successfully but match neither region.
INSTANTIATE_TEST_SUITE_P(Answers, IpApiLookupTest,
                         testing::Values(LookupCase{"GoodAnswerInTheEu", Answer::Good, true, true, false},
                                         LookupCase{"GoodAnswerInChina", Answer::GoodChina, true, false, true},
                                         LookupCase{"LowerCaseCodeIsNotEuropean", Answer::LowerCase, true, false, false},
                                         LookupCase{"SwitzerlandIsNotInTheList", Answer::Swiss, true, false, false},
                                         LookupCase{"ServerErrorWithACountryCode", Answer::ServerError, false, false, false},
                                         LookupCase{"BodyWithoutCountryCode", Answer::NoCountryCode, false, false, false},
                                         LookupCase{"Garbage", Answer::Garbage, false, false, false},
                                         LookupCase{"JsonThatIsNotAnObject", Answer::NotAnObject, false, false, false},
                                         LookupCase{"ClosedPort", Answer::ClosedPort, false, false, false},
                                         LookupCase{"AnswerThatNeverComes", Answer::NeverAnswers, false, false, false},
                                         LookupCase{"Trickle", Answer::Trickle, false, false, false}),
                         CaseName);

TEST_F(IpApiServiceTest, AGoodAnswerKeepsTheCountryName) {
    Serve(Answer::Good);
    ASSERT_TRUE(RunWaiter(Settings()));
    EXPECT_EQ(IpApiService::geoData().Country, std::optional<std::string>("Germany"));
    EXPECT_EQ(IpApiService::geoData().CountryCode, std::optional<std::string>("DE"));
    // Exactly one request reached the server, so the lookup neither repeats itself nor retries
    // after a good answer.
    EXPECT_EQ(hits.load(), 1);
}

TEST_F(IpApiServiceTest, OfflineCompletesAtOnceWithoutARequestAndKeepsTheLastResult) {
    Serve(Answer::Good);
    ASSERT_TRUE(RunWaiter(Settings()));
    ASSERT_TRUE(IpApiService::geoData().IsInited);
    NetworkSettings offline = Settings();
    offline.offline = true;
    // The server is still up and would answer, so an unchanged hit count proves that the offline
    // flag, not a failed connection, stopped the request.
    const auto took = RunWaiter(offline);
    ASSERT_TRUE(took);
    EXPECT_LT(took->count(), 50);
    EXPECT_EQ(hits.load(), 1) << "no request in airplane mode";
    EXPECT_TRUE(IpApiService::geoData().IsInited) << "the previous result stays";
    EXPECT_FALSE(IpApiService::HasInternet());
}

TEST_F(IpApiServiceTest, AnEmptyEndpointSkipsTheLookup) {
    NetworkSettings settings;
    const auto took = RunWaiter(settings);
    ASSERT_TRUE(took);
    // These settings keep the default 5000 ms total limit, so finishing within 50 ms shows that no
    // time-out was waited for.
    EXPECT_LT(took->count(), 50);
    EXPECT_FALSE(IpApiService::geoData().IsInited);
}

TEST_F(IpApiServiceTest, CommandLineOverridesChangeOnlyWhatTheyName) {
    NetworkSettings authored;
    authored.lookupEndpoint = "http://127.0.0.1:1/json";
    authored.probeUrl = "http://127.0.0.1:1/";
    NetworkOverrides overrides;
    overrides.probeUrl = "http://127.0.0.1:2/";
    // Only probeUrl is overridden: it moves from port 1 to port 2, while lookupEndpoint and
    // offline come through from the authored settings. Nothing is contacted here.
    const NetworkSettings applied = overrides.ApplyTo(authored);
    EXPECT_EQ(applied.lookupEndpoint, authored.lookupEndpoint);
    EXPECT_EQ(applied.probeUrl, "http://127.0.0.1:2/");
    EXPECT_FALSE(applied.offline);
    overrides.offline = true;
    EXPECT_TRUE(overrides.ApplyTo(authored).offline);
    // The shipped limits: connecting gives up after about 3 s, the whole lookup after about 5 s.
    EXPECT_EQ(NetworkSettings{}.connectTimeoutMs, 3000);
    EXPECT_EQ(NetworkSettings{}.totalTimeoutMs, 5000);
}

TEST_F(IpApiServiceTest, EuropeanListIsExactAndCaseSensitive) {
    EXPECT_EQ(IpApiService::EUROPEAN_CONTRIES.size(), 28u);
    for (const char* code : {"AT", "DE", "GB", "SE", "HR"}) EXPECT_TRUE(IpApiService::IsEuropeanUser(std::string(code))) << code;
    // Each code probes a different slip: wrong case, a European country outside the list, a
    // country elsewhere, an empty code, and a three-letter code that merely starts with a listed
    // one.
    for (const char* code : {"de", "CH", "NO", "US", "", "DEU"}) EXPECT_FALSE(IpApiService::IsEuropeanUser(std::string(code))) << code;
    EXPECT_FALSE(IpApiService::IsEuropeanUser(std::nullopt));
}

TEST_F(IpApiServiceTest, TheProbeReportsAnyAnswerAsConnected) {
    server = std::make_unique<Tests::LocalHttpServer>();
    server->server().Get("/probe", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server->Start();
    NetworkSettings settings = Settings();
    settings.probeUrl = server->Url("/probe");
    IpApiService::Configure(&client, settings);

    std::vector<bool> answers;
    NetworkExtension::CheckInternetConnection([&](bool connected) { answers.push_back(connected); });
    // Starts a second request that has nobody to report to. The loop below waits for both, and
    // answers must still hold a single entry.
    NetworkExtension::CheckInternetConnection(nullptr);  // allowed
    const auto start = Clock::now();
    while (client.pendingCount() > 0 && Clock::now() - start < 3s) {
        client.Poll();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0]) << "a 404 is still an answer";

    const std::string closed = server->Url("/probe");
    clientOwner = std::make_unique<Engine::CurlHttpClient>();  // drops the kept-alive connection
    server.reset();
    settings.probeUrl = closed;
    // The service was last given the old client, which is now destroyed, so it has to be
    // configured again before the next probe.
    IpApiService::Configure(clientOwner.get(), settings);
    NetworkExtension::CheckInternetConnection([&](bool connected) { answers.push_back(connected); });
    // The 6 s are counted from the same start as the first loop, so both phases share one time
    // budget.
    while (clientOwner->pendingCount() > 0 && Clock::now() - start < 6s) {
        clientOwner->Poll();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1]) << "nothing listens there";

    settings.offline = true;
    IpApiService::Configure(clientOwner.get(), settings);
    NetworkExtension::CheckInternetConnection([&](bool connected) { answers.push_back(connected); });
    // There is no polling between the call and this check, so an offline probe must report false
    // before CheckInternetConnection returns.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers[2]);
}

}  // namespace
