#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// libcurl and the TLS, compression and directory libraries it brings are a large share of what the
// process would otherwise map and relocate at start-up, and most runs never make a request. So the
// library is opened when the first request starts, and only the calls used here are looked up. Only
// the declarations of <curl/curl.h> are used; nothing links against libcurl.
#define ODDJOBS_CURL_CALLS(X)                                                                            \
    X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(slist_append) \
    X(slist_free_all) X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle)              \
    X(multi_perform) X(multi_info_read) X(multi_strerror)

struct CurlCalls {
#define ODDJOBS_CURL_FIELD(name) decltype(&::curl_##name) name = nullptr;
    ODDJOBS_CURL_CALLS(ODDJOBS_CURL_FIELD)
#undef ODDJOBS_CURL_FIELD
};

// One load per library name for the life of the process (a loaded libcurl is never closed: its global
// state and TLS back end are not meant to be torn down and set up again). A failed load is kept too,
// with its reason, so every later request fails the same way without retrying the loader.
struct CurlLibrary {
    CurlCalls calls;
    std::string error;  // empty when loaded
};

const CurlLibrary& LoadCurl(const std::string& file) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<CurlLibrary>> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<CurlLibrary>& entry = loaded[file];
    if (entry) return *entry;
    entry = std::make_unique<CurlLibrary>();
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        entry->error = "the HTTP library " + file + " could not be loaded (" + (why ? why : "no reason given") +
                       "); install libcurl 4 to make requests";
        return *entry;
    }
    CurlCalls calls;
    std::string missing;
#define ODDJOBS_CURL_LOOKUP(name)                                                         \
    calls.name = reinterpret_cast<decltype(calls.name)>(::dlsym(handle, "curl_" #name)); \
    if (!calls.name) missing += std::string(missing.empty() ? "" : ", ") + "curl_" #name;
    ODDJOBS_CURL_CALLS(ODDJOBS_CURL_LOOKUP)
#undef ODDJOBS_CURL_LOOKUP
    if (!missing.empty()) {
        ::dlclose(handle);
        entry->error = "the HTTP library " + file + " lacks " + missing + "; it is not a usable libcurl 4";
        return *entry;
    }
    if (const CURLcode init = calls.global_init(CURL_GLOBAL_DEFAULT); init != CURLE_OK) {
        entry->error = "the HTTP library " + file + " did not initialise: " + calls.easy_strerror(init);
        return *entry;
    }
    entry->calls = calls;
    return *entry;
}

// Called by curl for each piece of the body, so it appends. Returning anything but the full byte
// count would make curl abort the transfer with a write error.
std::size_t AppendToBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Why a request cannot be sent as asked; empty when it can.
std::string CheckOptions(const HttpRequestOptions& options) {
    if (options.connectTimeoutMs <= 0) {
        return "connect time-out must be > 0 ms (got " + std::to_string(options.connectTimeoutMs) + ")";
    }
    if (options.totalTimeoutMs <= 0) {
        return "total time-out must be > 0 ms (got " + std::to_string(options.totalTimeoutMs) + ")";
    }
    for (const auto& [name, value] : options.headers) {
        // A colon in the name would shift where the value begins, and a line break in either part
        // would start another header line: the value "1\r\nB: 2" would send a second header B.
        if (name.empty() || name.find(':') != std::string::npos || HasLineBreak(name) || HasLineBreak(value)) {
            return "header \"" + name + "\" is not a valid header line";
        }
    }
    return {};
}

// A short lead-in for the failures callers meet most, ahead of curl's own detail.
const char* Summary(CURLcode code) {
    // Null for other codes tells Complete to use curl's own text without a lead-in.
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL: return "unsupported protocol (only http and https are allowed)";
        case CURLE_URL_MALFORMAT: return "malformed URL";
        case CURLE_COULDNT_RESOLVE_HOST: return "could not resolve the host";
        case CURLE_COULDNT_CONNECT: return "could not connect (connection refused or host unreachable)";
        case CURLE_OPERATION_TIMEDOUT: return "timed out";
        case CURLE_TOO_MANY_REDIRECTS: return "too many redirects";
        case CURLE_PEER_FAILED_VERIFICATION: return "the server's TLS certificate is not trusted";
        case CURLE_SSL_CONNECT_ERROR: return "TLS handshake failed";
        default: return nullptr;
    }
}

}  // namespace

struct CurlHttpClient::Impl {
    struct Request {
        std::uint64_t id = 0;
        std::string method;
        std::string url;
        std::string postBody;  // curl reads it in place while the transfer runs
        HttpRequestOptions options;
        Callback callback;
        const CurlCalls* curl = nullptr;  // set once the library is open, before easy is made
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string received;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        bool finished = false;  // `response` is final and goes out at the next Poll
        HttpResponse response;

        Request() = default;
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;
        ~Request() {
            if (easy) curl->easy_cleanup(easy);
            if (headers) curl->slist_free_all(headers);
        }

        std::string Describe() const { return method + " \"" + url + "\" failed: "; }
    };

    explicit Impl(Options o) : options(std::move(o)) {}

    ~Impl() {
        *alive = false;
        for (auto& [id, request] : requests) {
            if (request->easy && multi) curl->multi_remove_handle(multi, request->easy);
        }
        requests.clear();
        if (multi) curl->multi_cleanup(multi);
    }

    HttpRequestHandle Start(std::string method, const std::string& url, std::string postBody,
                            const std::string& contentType, const HttpRequestOptions& requestOptions,
                            Callback callback) {
        auto request = std::make_unique<Request>();
        request->id = nextId++;
        request->method = std::move(method);
        request->url = url;
        request->postBody = std::move(postBody);
        request->options = requestOptions;
        request->callback = std::move(callback);
        const HttpRequestHandle handle{request->id};

        if (std::string problem = CheckOptions(requestOptions); !problem.empty()) {
            Fail(*request, CURLE_BAD_FUNCTION_ARGUMENT, problem);
        } else if (!Open()) {
            Fail(*request, CURLE_FAILED_INIT, loadError);
        } else if (!multi) {
            Fail(*request, CURLE_FAILED_INIT, "the HTTP client could not be created");
        } else if (std::string problem = Configure(*request, contentType); !problem.empty()) {
            Fail(*request, CURLE_FAILED_INIT, problem);
        } else if (CURLMcode added = curl->multi_add_handle(multi, request->easy); added != CURLM_OK) {
            Fail(*request, CURLE_FAILED_INIT, std::string("could not start the transfer: ") +
                                                  curl->multi_strerror(added));
        }
        requests.emplace(request->id, std::move(request));
        return handle;
    }

    // Empty on success; otherwise what went wrong. Leaves request.easy set either way, for cleanup.
    std::string Configure(Request& request, const std::string& contentType) {
        request.curl = curl;
        request.easy = curl->easy_init();
        if (!request.easy) return "could not create a transfer";
        CURL* easy = request.easy;

        for (const auto& [name, value] : request.options.headers) {
            // "Name;" is curl's way of sending a header with an empty value ("Name:" would remove it).
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            request.headers = curl->slist_append(request.headers, line.c_str());
        }
        if (request.method == "POST") {
            if (!contentType.empty()) {
                request.headers = curl->slist_append(request.headers, ("Content-Type: " + contentType).c_str());
            }
            // Without this curl waits up to a second for "100 Continue" before sending larger bodies.
            request.headers = curl->slist_append(request.headers, "Expect:");
        }

        CURLcode code = CURLE_OK;
        auto set = [&](CURLoption option, auto value) {
            if (code == CURLE_OK) code = curl->easy_setopt(easy, option, value);
        };
        set(CURLOPT_PRIVATE, static_cast<void*>(&request));
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_ERRORBUFFER, request.errorBuffer);
        set(CURLOPT_WRITEFUNCTION, &AppendToBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&request.received));
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.options.connectTimeoutMs));
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.options.totalTimeoutMs));
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        set(CURLOPT_ACCEPT_ENCODING, "");  // whatever compression this curl can undo
        set(CURLOPT_USERAGENT, options.userAgent.c_str());
        if (request.headers) set(CURLOPT_HTTPHEADER, request.headers);
        if (request.method == "POST") {
            set(CURLOPT_POST, 1L);
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.postBody.size()));
            set(CURLOPT_POSTFIELDS, request.postBody.c_str());
        }
        if (code != CURLE_OK) return std::string("could not set up the transfer: ") + curl->easy_strerror(code);
        return {};
    }

    // Ends a request that never got under way: marking it finished makes it look to Poll like a
    // completed transfer, with status 0 and an empty body.
    static void Fail(Request& request, CURLcode code, const std::string& reason) {
        request.response = {};
        request.response.curlCode = code;
        request.response.error = request.Describe() + reason;
        request.finished = true;
    }

    void Complete(Request& request, CURLcode code) {
        HttpResponse& response = request.response;
        response.curlCode = code;
        long status = 0;
        curl->easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = status;
        response.body = std::move(request.received);
        if (code != CURLE_OK) {
            std::string reason;
            if (const char* summary = Summary(code)) reason = std::string(summary) + ": ";
            reason += request.errorBuffer[0] ? request.errorBuffer : curl->easy_strerror(code);
            if (code == CURLE_OPERATION_TIMEDOUT) {
                reason += "; connect time-out " + std::to_string(request.options.connectTimeoutMs) +
                          " ms, total time-out " + std::to_string(request.options.totalTimeoutMs) + " ms";
            }
            reason += " [curl code " + std::to_string(static_cast<int>(code)) + "]";
            response.ok = false;
            response.error = request.Describe() + reason;
        } else if (status < 200 || status > 299) {
            response.ok = false;
            response.error = request.Describe() + "server answered HTTP status " + std::to_string(status);
        } else {
            response.ok = true;
        }
        curl->multi_remove_handle(multi, request.easy);
        curl->easy_cleanup(request.easy);
        request.easy = nullptr;
        request.finished = true;
    }

    void Poll() {
        if (polling || (!multi && requests.empty())) return;
        polling = true;
        const std::shared_ptr<bool> stillAlive = alive;

        // Without a transfer pool (the library could not be opened) there are only failed requests,
        // which are answered below like any other.
        if (multi) {
            int running = 0;
            curl->multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl->multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                void* owner = nullptr;
                curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
                Complete(*static_cast<Request*>(owner), message->data.result);
            }
        }

        std::vector<std::uint64_t> ready;
        for (const auto& [id, request] : requests) {
            if (request->finished) ready.push_back(id);
        }
        for (std::uint64_t id : ready) {
            auto it = requests.find(id);
            if (it == requests.end()) continue;  // cancelled by an earlier callback of this Poll
            std::unique_ptr<Request> request = std::move(it->second);
            requests.erase(it);
            if (!request->callback) continue;
            try {
                request->callback(request->response);
            } catch (...) {
                // The frame loop reports it; the other replies wait for the next Poll.
                if (*stillAlive) polling = false;
                throw;
            }
            if (!*stillAlive) return;  // the callback destroyed the client
        }
        polling = false;
    }

    bool Cancel(HttpRequestHandle handle) {
        auto it = requests.find(handle.id);
        if (it == requests.end()) return false;
        if (it->second->easy) curl->multi_remove_handle(multi, it->second->easy);
        requests.erase(it);
        return true;
    }

    // Opens the library and the transfer pool for the first request; false (with loadError) when the
    // library cannot be used, which every request then reports.
    bool Open() {
        if (curl) return true;
        if (!loadError.empty()) return false;
        const CurlLibrary& library = LoadCurl(options.library);
        if (!library.error.empty()) {
            loadError = library.error;
            return false;
        }
        curl = &library.calls;
        multi = curl->multi_init();
        return true;
    }

    Options options;
    const CurlCalls* curl = nullptr;
    std::string loadError;
    CURLM* multi = nullptr;
    std::map<std::uint64_t, std::unique_ptr<Request>> requests;  // keyed by start order
    // Starts at 1 because id 0 marks an invalid handle.
    std::uint64_t nextId = 1;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool polling = false;
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) {
    m_impl = std::make_unique<Impl>(std::move(options));
}

// Defaulted here, where Impl is a complete type that unique_ptr can delete.
CurlHttpClient::~CurlHttpClient() = default;

HttpRequestHandle CurlHttpClient::Get(const std::string& url, const HttpRequestOptions& options, Callback callback) {
    return m_impl->Start("GET", url, {}, {}, options, std::move(callback));
}

HttpRequestHandle CurlHttpClient::Post(const std::string& url, std::string body, const std::string& contentType,
                                       const HttpRequestOptions& options, Callback callback) {
    return m_impl->Start("POST", url, std::move(body), contentType, options, std::move(callback));
}

bool CurlHttpClient::Cancel(HttpRequestHandle handle) { return m_impl->Cancel(handle); }

void CurlHttpClient::Poll() { m_impl->Poll(); }

std::size_t CurlHttpClient::pendingCount() const { return m_impl->requests.size(); }

}  // namespace Engine
