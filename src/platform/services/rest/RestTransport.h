#pragma once
// The hosted services' connection to their servers: one thread that runs the REST requests of the
// authentication and the database in the order they were issued, on one libcurl handle so that they
// share its connections. Nothing here runs on the main thread. Only http and https, no redirects, a cap
// on the body and a time limit for every transfer. libcurl is loaded with the first request.

#include <chrono>
#include <cstddef>
#include <functional>

#include "platform/services/WorkerThread.h"
#include "platform/services/rest/HttpExchange.h"

namespace services {

class RestTransport {
  public:
    struct Limits {
        std::size_t maxBytes = 2 * 1024 * 1024;
        std::chrono::milliseconds timeout = std::chrono::seconds(10);
        std::chrono::milliseconds connectTimeout = std::chrono::seconds(5);
    };

    explicit RestTransport(Limits limits);
    RestTransport();
    // Finishes the queued jobs, then frees the handle.
    ~RestTransport();
    RestTransport(const RestTransport&) = delete;
    RestTransport& operator=(const RestTransport&) = delete;

    // Queues a job for the transport's thread; the job may call Send. A job must not throw.
    void Run(std::function<void()> job) { worker_.Run(std::move(job)); }
    // Sends a request and waits for the answer; only from a job of Run.
    HttpReply Send(const HttpRequest& request);
    // Runs the jobs still queued and joins the thread; later jobs are dropped. Idempotent.
    void Stop() { worker_.Stop(); }
    // Escapes text for a URL's query or path part.
    static std::string Escape(const std::string& text);

  private:
    void* Handle();  // CURL*, made at the first request

    Limits limits_;
    void* easy_ = nullptr;
    WorkerThread worker_;  // last: joined first, while the handle still exists
};

}  // namespace services
