#pragma once
// The desktop's transport: one thread that runs the calls in order, on one libcurl handle so that
// they share its connections. Nothing here runs on the main thread. A request is answered on the
// thread before the call goes on, so a call never suspends. libcurl is loaded with the first request.

#include "platform/services/WorkerThread.h"
#include "platform/services/rest/RestTransport.h"

namespace services {

class CurlTransport final : public RestTransport {
  public:
    explicit CurlTransport(Limits limits);
    CurlTransport();
    // Finishes the queued calls, then frees the handle.
    ~CurlTransport() override;

    void Stop() override { worker_.Stop(); }

  private:
    void Queue(RestCall<void> call) override;
    bool Begin(const HttpRequest& request, HttpReply& reply,
               engine::coro::coroutine_handle<> waiting) override;
    HttpReply Perform(const HttpRequest& request);
    void* Handle();  // CURL*, made at the first request

    void* easy_ = nullptr;
    WorkerThread worker_;  // last: joined first, while the handle still exists
};

}  // namespace services
