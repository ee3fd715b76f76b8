/*
 * Runs a CurlHttpClient against an HTTP server on the local machine and checks what its callbacks
 * receive. A request is started with Get or Post, and its answer arrives later from Poll on the
 * thread that calls it, so the tests poll in a loop until a Reply has been filled in. The cases
 * cover bodies, statuses, headers, redirects, time-outs and requests that cannot be sent, then
 * cancelling and destroying the client with answers pending. The last ones use a missing library
 * and a self-signed certificate.
 */
#include "engine/net/CurlHttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/net/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;
using Engine::CurlHttpClient;
using Engine::HttpRequestOptions;
using Engine::HttpResponse;
using Engine::IHttpClient;
using Clock = std::chrono::steady_clock;

// What one request's callback saw.
struct Reply {
    // A counter and not a flag, so that a callback run twice is noticed.
    int calls = 0;
    HttpResponse response;
    std::thread::id thread;
    Clock::time_point at;
};

// The callback writes through a reference, so the Reply has to stay alive until the request is
// answered, cancelled or dropped with its client.
IHttpClient::Callback Record(Reply& reply) {
    return [&reply](const HttpResponse& response) {
        ++reply.calls;
        reply.response = response;
        reply.thread = std::this_thread::get_id();
        reply.at = Clock::now();
    };
}

// Polls the way a frame loop would, until `done` holds or `limit` passes.
bool PollUntil(IHttpClient& client, const std::function<bool()>& done, std::chrono::milliseconds limit = 2s) {
    const auto deadline = Clock::now() + limit;
    // The condition is tested before the deadline, so a reply that came in with the last Poll
    // still counts as success.
    while (!done()) {
        if (Clock::now() > deadline) return false;
        client.Poll();
        // Gives the server's threads time to work, rather than spinning on Poll.
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A condition that never holds makes PollUntil run for the whole span. Its false result is
// expected here and ignored.
void PollFor(IHttpClient& client, std::chrono::milliseconds span) {
    PollUntil(client, [] { return false; }, span);
}

// A loopback port nothing listens on: bound, so it was free, then closed again.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to pick a free port; getsockname then reads back which one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(fd);
    // The port is stored in network byte order and must be turned round before it goes into a URL.
    // 0 tells the caller that no port could be found.
    return bound ? ntohs(address.sin_port) : 0;
}

// Adds numbered lines until the text reaches 262144 bytes (256 * 1024). The result is the same on
// each call, so the handler and the test can each build it and compare. Numbered lines also make a
// lost or swapped piece show up as a difference.
std::string BigBody() {
    std::string body;
    for (int i = 0; body.size() < 256 * 1024; ++i) body += "crate " + std::to_string(i) + "\n";
    return body;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    // The routes are all registered before Start, so no request can arrive ahead of its handler.
    void SetUp() override {
        httplib::Server& s = server.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, odd jobs", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(BigBody(), "application/octet-stream");
        });
        // Sends back the body, a bar and the content type, so one comparison checks both.
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("Content-Type"), "text/plain");
        });
        // The status comes from the path: /status/404 answers with 404 and the body "status 404".
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        s.Get("/header", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Odd-Jobs") + "|" + req.get_header_value("X-Empty"), "text/plain");
        });
        // Hold keeps the handler from answering until the test calls Release, so a request to this
        // route stays in flight for as long as a test needs it.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.Hold();
            res.set_content("late", "text/plain");
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // Redirects to itself without end, so only the client's own limit can stop it.
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        server.Start();
    }

    Tests::LocalHttpServer server;
    CurlHttpClient client;  // goes before the server, so nothing is left talking to it
};

// Two requests run side by side, a short one and a large one, and each must reach its own
// callback.
TEST_F(CurlHttpClientTest, GetDeliversTheBodyOnThePollingThread) {
    Reply hello, big;
    client.Get(server.Url("/hello"), {}, Record(hello));
    client.Get(server.Url("/big"), {}, Record(big));
    ASSERT_TRUE(PollUntil(client, [&] { return hello.calls && big.calls; }));

    EXPECT_TRUE(hello.response.ok) << hello.response.error;
    EXPECT_EQ(hello.response.status, 200);
    EXPECT_EQ(hello.response.body, "hello, odd jobs");
    EXPECT_EQ(hello.response.curlCode, 0);
    EXPECT_EQ(hello.response.error, "");
    // Poll was called on this thread, so the callback has to have run here too and not on some
    // worker.
    EXPECT_EQ(hello.thread, std::this_thread::get_id());

    // Large enough to arrive in many pieces.
    EXPECT_TRUE(big.response.ok) << big.response.error;
    EXPECT_EQ(big.response.body, BigBody());

    // Keeps polling after both answers are in; a callback delivered a second time would raise the
    // counts above 1.
    PollFor(client, 20ms);
    EXPECT_EQ(hello.calls, 1);
    EXPECT_EQ(big.calls, 1);
    EXPECT_EQ(client.pendingCount(), 0u);
}

// Separates a failed transfer from an unwelcome status. A 404 arrives whole, with its body and
// curlCode 0, yet ok is false and the error names the URL and the status.
TEST_F(CurlHttpClientTest, OnlyA2xxStatusIsOk) {
    struct Case {
        int status;
        bool ok;
    };
    for (const Case& c : {Case{200, true}, Case{201, true}, Case{404, false}, Case{500, false}, Case{403, false}}) {
        SCOPED_TRACE(c.status);
        const std::string url = server.Url("/status/" + std::to_string(c.status));
        Reply reply;
        client.Get(url, {}, Record(reply));
        ASSERT_TRUE(PollUntil(client, [&] { return reply.calls > 0; }));
        EXPECT_EQ(reply.response.ok, c.ok);
        EXPECT_EQ(reply.response.status, c.status);
        EXPECT_EQ(reply.response.curlCode, 0);  // the transfer itself worked
        EXPECT_EQ(reply.response.body, "status " + std::to_string(c.status));
        if (c.ok) {
            EXPECT_EQ(reply.response.error, "");
        } else {
            EXPECT_NE(reply.response.error.find(url), std::string::npos) << reply.response.error;
            EXPECT_NE(reply.response.error.find("status " + std::to_string(c.status)), std::string::npos)
                << reply.response.error;
        }
    }
}

TEST_F(CurlHttpClientTest, PostSendsItsBodyAndContentType) {
    Reply json, plain;
    client.Post(server.Url("/echo"), R"({"coins":3})", "application/json", {}, Record(json));
    // The explicit length 3 keeps the zero byte and the b after it; without it the string would
    // end at "a".
    client.Post(server.Url("/echo"), std::string("a\0b", 3), "application/octet-stream", {}, Record(plain));
    ASSERT_TRUE(PollUntil(client, [&] { return json.calls && plain.calls; }));
    EXPECT_TRUE(json.response.ok) << json.response.error;
    EXPECT_EQ(json.response.body, R"({"coins":3}|application/json)");
    // The body is sent by length, not as a C string.
    EXPECT_EQ(plain.response.body, std::string("a\0b|application/octet-stream", 28));
}

TEST_F(CurlHttpClientTest, CustomHeadersAreSent) {
    HttpRequestOptions options;
    options.headers = {{"X-Odd-Jobs", "sweep the yard"}, {"X-Empty", ""}};
    Reply reply;
    client.Get(server.Url("/header"), options, Record(reply));
    ASSERT_TRUE(PollUntil(client, [&] { return reply.calls > 0; }));
    // The handler joins the two values with a bar, so the empty one leaves nothing after it.
    EXPECT_EQ(reply.response.body, "sweep the yard|");
}

// One redirect leads to the target's body, as if it had been asked for directly, while an endless
// chain ends in an error.
TEST_F(CurlHttpClientTest, RedirectsAreFollowedUpToALimit) {
    Reply once, loop;
    client.Get(server.Url("/redirect"), {}, Record(once));
    client.Get(server.Url("/loop"), {}, Record(loop));
    ASSERT_TRUE(PollUntil(client, [&] { return once.calls && loop.calls; }));

    EXPECT_TRUE(once.response.ok) << once.response.error;
    EXPECT_EQ(once.response.body, "hello, odd jobs");

    EXPECT_FALSE(loop.response.ok);
    // 47 is CURLE_TOO_MANY_REDIRECTS.
    EXPECT_EQ(loop.response.curlCode, 47);
    EXPECT_NE(loop.response.error.find(server.Url("/loop")), std::string::npos) << loop.response.error;
    EXPECT_NE(loop.response.error.find("too many redirects"), std::string::npos) << loop.response.error;
}

// A refusal is known at once, so the answer should come well inside a second and not wait for a
// time-out. 7 is CURLE_COULDNT_CONNECT.
TEST_F(CurlHttpClientTest, ARefusedConnectionEndsWithCode7) {
    const int port = ClosedPort();
    ASSERT_NE(port, 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/hello";
    Reply reply;
    const auto start = Clock::now();
    client.Get(url, {}, Record(reply));
    ASSERT_TRUE(PollUntil(client, [&] { return reply.calls > 0; }));

    EXPECT_LT(reply.at - start, 1s);
    EXPECT_FALSE(reply.response.ok);
    // Status 0 means that no HTTP response was received at all.
    EXPECT_EQ(reply.response.status, 0);
    EXPECT_EQ(reply.response.curlCode, 7);
    EXPECT_NE(reply.response.error.find(url), std::string::npos) << reply.response.error;
    EXPECT_NE(reply.response.error.find("could not connect"), std::string::npos) << reply.response.error;
}

TEST_F(CurlHttpClientTest, AServerThatNeverAnswersTimesOut) {
    HttpRequestOptions options;
    // Short enough to keep the test quick; the error text has to quote this same figure.
    options.totalTimeoutMs = 300;
    const std::string url = server.Url("/slow");
    Reply reply;
    const auto start = Clock::now();
    client.Get(url, options, Record(reply));
    ASSERT_TRUE(PollUntil(client, [&] { return reply.calls > 0; }));

    // The lower bound shows that the client really waited, with 50 ms of slack below the 300 asked
    // for. The upper one is loose, to allow for a busy machine.
    EXPECT_GE(reply.at - start, 250ms);
    EXPECT_LT(reply.at - start, 1500ms);
    EXPECT_FALSE(reply.response.ok);
    // 28 is CURLE_OPERATION_TIMEDOUT.
    EXPECT_EQ(reply.response.curlCode, 28);
    EXPECT_NE(reply.response.error.find(url), std::string::npos) << reply.response.error;
    EXPECT_NE(reply.response.error.find("timed out"), std::string::npos) << reply.response.error;
    EXPECT_NE(reply.response.error.find("300 ms"), std::string::npos) << reply.response.error;
}

// Bad URLs and bad options are reported like any other failure, through the callback, with a
// non-zero code and the reason in the text.
TEST_F(CurlHttpClientTest, RequestsThatCannotBeSentFailWithTheReason) {
    struct Case {
        std::string url;
        HttpRequestOptions options;
        int curlCode;         // 0: any failure code
        std::string reason;   // also in the error, besides the URL
    };
    HttpRequestOptions noConnectTime;
    // Zero has to be refused and not passed on, because libcurl reads a zero connect time-out as
    // its built-in default.
    noConnectTime.connectTimeoutMs = 0;
    HttpRequestOptions noTotalTime;
    noTotalTime.totalTimeoutMs = -5;
    HttpRequestOptions injectedHeader;
    // A line break inside a value would start a second header line, X-Evil, in the request, so the
    // client must refuse the whole request.
    injectedHeader.headers = {{"X-Odd-Jobs", "a\r\nX-Evil: 1"}};
    // A URL that works, so the cases using it can fail for no reason but their options.
    const std::string hello = server.Url("/hello");
    // 3 is CURLE_URL_MALFORMAT and 1 is CURLE_UNSUPPORTED_PROTOCOL. Port 99999 counts as malformed
    // because ports end at 65535. The file and ftp cases show that the client takes no schemes
    // outside HTTP, even where libcurl could handle them.
    const std::vector<Case> cases = {
        {"", {}, 0, ""},
        {"not a url", {}, 0, ""},
        {"http://", {}, 3, "malformed URL"},
        {"http://127.0.0.1:99999/hello", {}, 3, "malformed URL"},
        {"file:///etc/hostname", {}, 1, "unsupported protocol"},
        {"ftp://127.0.0.1/", {}, 1, "unsupported protocol"},
        {hello, noConnectTime, 0, "connect time-out must be > 0 ms (got 0)"},
        {hello, noTotalTime, 0, "total time-out must be > 0 ms (got -5)"},
        {hello, injectedHeader, 0, "header \"X-Odd-Jobs\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("url \"" + c.url + "\", reason " + c.reason);
        Reply reply;
        client.Get(c.url, c.options, Record(reply));
        ASSERT_TRUE(PollUntil(client, [&] { return reply.calls > 0; }, 1s));
        EXPECT_FALSE(reply.response.ok);
        EXPECT_EQ(reply.response.status, 0);
        if (c.curlCode) {
            EXPECT_EQ(reply.response.curlCode, c.curlCode);
        } else {
            EXPECT_NE(reply.response.curlCode, 0);
        }
        // The error starts from the method and the quoted URL, which keeps even an empty URL
        // visible in a log.
        EXPECT_NE(reply.response.error.find("GET \"" + c.url + "\""), std::string::npos) << reply.response.error;
        EXPECT_NE(reply.response.error.find(c.reason), std::string::npos) << reply.response.error;
    }
}

TEST_F(CurlHttpClientTest, CallbacksRunOnlyFromPoll) {
    Reply first, second;
    // Records the reply, then starts another request and polls again, all from inside the callback
    // that the outer Poll is running.
    client.Get("http://", {}, [&](const HttpResponse& response) {
        Record(first)(response);
        // Started from a callback: answered by a later Poll, not by this one.
        client.Get("http://", {}, Record(second));
        client.Poll();  // a nested Poll does nothing
    });
    EXPECT_EQ(first.calls, 0);  // it failed at once, but Get never calls back
    // A request that has already failed still counts as pending until its callback has run.
    EXPECT_EQ(client.pendingCount(), 1u);

    client.Poll();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    // The one pending now is the second request, started during that Poll; the first is finished.
    EXPECT_EQ(client.pendingCount(), 1u);

    client.Poll();
    EXPECT_EQ(second.calls, 1);
    client.Poll();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(client.pendingCount(), 0u);
}

// Covers a request in flight and one whose failure is waiting to be delivered. Cancelling either
// must silence it without disturbing the third.
TEST_F(CurlHttpClientTest, CancelledRequestsNeverCallBack) {
    Reply slow, failed, hello;
    const auto slowHandle = client.Get(server.Url("/slow"), {}, Record(slow));
    PollFor(client, 5ms);  // the slow one is in flight now
    const auto failedHandle = client.Get("http://", {}, Record(failed));  // its failure is already waiting
    client.Get(server.Url("/hello"), {}, Record(hello));

    EXPECT_TRUE(client.Cancel(slowHandle));
    EXPECT_TRUE(client.Cancel(failedHandle));
    // The second try finds nothing left to cancel, and a default handle never named a request;
    // both give false and do no harm.
    EXPECT_FALSE(client.Cancel(slowHandle));
    EXPECT_FALSE(client.Cancel({}));

    ASSERT_TRUE(PollUntil(client, [&] { return hello.calls > 0; }));
    server.Release();  // the slow handler answers now, to nobody
    // Polls on after the release, so a late answer to the cancelled request would have its chance
    // to arrive.
    PollFor(client, 50ms);
    EXPECT_EQ(slow.calls, 0);
    EXPECT_EQ(failed.calls, 0);
    EXPECT_EQ(hello.calls, 1);
    EXPECT_EQ(client.pendingCount(), 0u);
    // Handles are not reused: an answered request cannot be cancelled either.
    EXPECT_FALSE(client.Cancel(failedHandle));
}

// Both requests have failed before the first Poll, so both replies are due in it. The first
// callback cancels the second, which means Poll has to check that a reply is still wanted just
// before delivering it.
TEST_F(CurlHttpClientTest, ACallbackMayCancelAReplyDueInTheSamePoll) {
    Reply second;
    Engine::HttpRequestHandle secondHandle;
    // The lambda refers to secondHandle, which is still empty here. The next line fills it in
    // before Poll can run the callback.
    client.Get("http://", {}, [&](const HttpResponse&) { EXPECT_TRUE(client.Cancel(secondHandle)); });
    secondHandle = client.Get("http://", {}, Record(second));
    client.Poll();
    client.Poll();
    EXPECT_EQ(second.calls, 0);
}

// Stands outside the fixture because it has to destroy the client itself, at chosen moments, while
// the server lives on.
TEST(CurlHttpClientLifetimeTest, DestroyingTheClientDropsWhatIsPending) {
    Tests::LocalHttpServer server;
    server.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.Hold();
        res.set_content("late", "text/plain");
    });
    server.Start();

    Reply slow, failed;
    auto client = std::make_unique<CurlHttpClient>();
    client->Get(server.Url("/slow"), {}, Record(slow));
    PollFor(*client, 5ms);
    client->Get("http://", {}, Record(failed));
    // At this point one request is in flight and one failure is waiting; neither callback may run,
    // during the reset or later.
    client.reset();
    server.Release();
    // Leaves the released handler time to write its answer to a client that is gone.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(slow.calls, 0);
    EXPECT_EQ(failed.calls, 0);

    // Destroyed from inside a callback: the other reply of that Poll is dropped, nothing breaks.
    Reply after;
    client = std::make_unique<CurlHttpClient>();
    // The callback destroys the client whose Poll is still on the stack. Once it returns, Poll
    // must not touch the client's members again or deliver the second reply.
    client->Get("http://", {}, [&](const HttpResponse&) { client.reset(); });
    client->Get("http://", {}, Record(after));
    client->Poll();
    EXPECT_EQ(client, nullptr);
    EXPECT_EQ(after.calls, 0);
}

// libcurl is opened at the first request; when it cannot be, every request says so through its
// callback (and nothing else breaks), the first one made before any library was touched included.
TEST(CurlHttpClientLibraryTest, AMissingLibraryFailsEachRequestWithItsName) {
    CurlHttpClient::Options options;
    // A name that no system should have, so loading it fails whether or not the real library is
    // installed.
    options.library = "libcurl-not-installed.so.4";
    CurlHttpClient client(options);
    Reply first, second;
    client.Get("http://127.0.0.1:9/", {}, Record(first));
    client.Post("http://127.0.0.1:9/", "body", "text/plain", {}, Record(second));
    // Both requests are accepted and wait for Poll, although neither can ever be sent.
    EXPECT_EQ(client.pendingCount(), 2u);
    client.Poll();
    for (const Reply* reply : {&first, &second}) {
        EXPECT_EQ(reply->calls, 1);
        EXPECT_FALSE(reply->response.ok);
        EXPECT_EQ(reply->response.curlCode, 2);  // CURLE_FAILED_INIT
        EXPECT_NE(reply->response.error.find("libcurl-not-installed.so.4 could not be loaded"), std::string::npos)
            << reply->response.error;
    }
    EXPECT_EQ(client.pendingCount(), 0u);
}

// A throwaway certificate no authority signed, for a server the client must refuse to trust.
struct SelfSignedCertificate {
    // Either pointer may be null if OpenSSL fails; the test checks the key before it uses the
    // pair.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();

    SelfSignedCertificate() {
        // The version field counts from zero, so 2 means X.509 version 3.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from an hour ago until an hour from now, so that the dates give no ground for the
        // refusal.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        // The first -1 lets OpenSSL measure the string, the second appends the entry at the end,
        // and 0 puts it in a set of its own.
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject being the same is what makes the certificate self-signed. The name
        // still belongs to the certificate and is not freed separately.
        X509_set_issuer_name(certificate, name);
        // Signing comes last because the signature covers the fields set above; a change after it
        // would make the signature invalid.
        X509_sign(certificate, key, EVP_sha256());
    }
    ~SelfSignedCertificate() {
        // The certificate holds its own reference to the key, so freeing it does not free the key,
        // and both calls are needed.
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

TEST(CurlHttpClientTlsTest, AnUntrustedCertificateIsRefused) {
    // Declared first and therefore destroyed last, after the server that was given its certificate
    // and key.
    SelfSignedCertificate identity;
    ASSERT_NE(identity.key, nullptr);
    auto tlsServer = std::make_unique<httplib::SSLServer>(identity.certificate, identity.key);
    ASSERT_TRUE(tlsServer->is_valid());
    Tests::LocalHttpServer server(std::move(tlsServer));
    server.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("should not be read", "text/plain");
    });
    server.Start();

    CurlHttpClient client;
    Reply reply;
    const std::string url = server.Url("/hello", "https");
    client.Get(url, {}, Record(reply));
    ASSERT_TRUE(PollUntil(client, [&] { return reply.calls > 0; }));
    EXPECT_FALSE(reply.response.ok);
    // 60 is CURLE_PEER_FAILED_VERIFICATION: the handshake was broken off before any request was
    // sent, which is why the handler's text must not appear in the body.
    EXPECT_EQ(reply.response.curlCode, 60);
    EXPECT_EQ(reply.response.body, "");
    EXPECT_NE(reply.response.error.find(url), std::string::npos) << reply.response.error;
    EXPECT_NE(reply.response.error.find("not trusted"), std::string::npos) << reply.response.error;
}

}  // namespace
