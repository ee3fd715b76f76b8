#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace Tests {

// An HTTP server on 127.0.0.1 at a port the system picks, running on its own thread for the life of the
// object. Routes are added by the caller before Start(). Handlers that have to hang do it through
// Hold(), which Release() (and the destructor) ends, so a test never waits for a sleeping handler.
class LocalHttpServer {
public:
    LocalHttpServer() : m_server(std::make_unique<httplib::Server>()) {}
    explicit LocalHttpServer(std::unique_ptr<httplib::Server> server) : m_server(std::move(server)) {}
    ~LocalHttpServer() {
        Release();
        if (m_thread.joinable()) {
            m_server->stop();
            m_thread.join();
        }
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return *m_server; }

    void Start() {
        m_port = m_server->bind_to_any_port("127.0.0.1");
        if (m_port <= 0) throw std::runtime_error("test server could not bind 127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!m_server->is_running()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("test server did not start");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    int port() const { return m_port; }
    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Blocks the calling handler until Release() or `limit` passes.
    void Hold(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(m_mutex);
        m_releaseCv.wait_for(lock, limit, [this] { return m_released; });
    }
    void Release() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_releaseCv.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_releaseCv;
    bool m_released = false;
};

}  // namespace Tests
