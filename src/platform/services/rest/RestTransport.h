#pragma once
// The hosted services' connection to their servers. It runs the clients' calls one after the other in
// the order they were queued, each to its end, and answers the requests they await. Only http and
// https, no redirects, a cap on the body and a time limit for every transfer; a failure to get a
// whole answer is the reply's `failure`, in the same words on every platform. CurlTransport is the
// desktop's, FetchTransport the browser's.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/services/rest/HttpExchange.h"
#include "platform/services/rest/RestCall.h"

namespace services {

class RestTransport {
  public:
    struct Limits {
        std::size_t maxBytes = 2 * 1024 * 1024;
        std::chrono::milliseconds timeout = std::chrono::seconds(10);
        std::chrono::milliseconds connectTimeout = std::chrono::seconds(5);
    };

    // A request on its way: co_await it for the reply.
    class Exchange {
      public:
        Exchange(RestTransport& transport, HttpRequest request)
            : transport_(transport), request_(std::move(request)) {}
        bool await_ready() const noexcept { return false; }
        bool await_suspend(engine::coro::coroutine_handle<> waiting) {
            return transport_.Begin(request_, reply_, waiting);
        }
        HttpReply await_resume() { return std::move(reply_); }

      private:
        RestTransport& transport_;
        HttpRequest request_;
        HttpReply reply_;
    };

    explicit RestTransport(Limits limits) : limits_(limits) {}
    virtual ~RestTransport() = default;
    RestTransport(const RestTransport&) = delete;
    RestTransport& operator=(const RestTransport&) = delete;

    // Queues a call. A call must not throw: what it throws is lost with it.
    void Run(RestCall<void> call) { Queue(std::move(call)); }
    // Queues a job that needs no answer, in the same order as the calls.
    void Run(std::function<void()> job);
    // Sends a request; only awaited inside a call of Run.
    Exchange Send(HttpRequest request) { return Exchange(*this, std::move(request)); }
    // Runs the calls still queued and ends; later calls are dropped. Idempotent.
    virtual void Stop() = 0;

    const Limits& TransferLimits() const { return limits_; }
    // The failure texts of a body above the cap and of a transfer past the time limit.
    std::string TooLarge() const;
    std::string TimedOut() const;
    // Escapes text for a URL's query or path part.
    static std::string Escape(const std::string& text);

  protected:
    virtual void Queue(RestCall<void> call) = 0;
    // Starts the request. Either fills `reply` and returns false (the caller goes on at once), or
    // returns true and resumes `waiting` once `reply` is filled.
    virtual bool Begin(const HttpRequest& request, HttpReply& reply,
                       engine::coro::coroutine_handle<> waiting) = 0;

  private:
    Limits limits_;
};

}  // namespace services
