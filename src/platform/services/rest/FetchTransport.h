#pragma once
// The browser's transport: the page's fetch, which answers on the main thread between frames. The calls
// run one after the other in the order queued; a call suspends at each request and resumes when the
// answer (or its failure) arrives, so no frame ever waits for the network. The page checks the scheme,
// follows no redirect, aborts a transfer past the time limit or a body past the cap, and reports which
// of these happened; the failure texts are then the desktop's.

#include <deque>

#include "platform/services/rest/LiveById.h"
#include "platform/services/rest/RestTransport.h"

namespace services {

class FetchTransport final : public RestTransport {
  public:
    explicit FetchTransport(Limits limits);
    FetchTransport();
    // Abandons the request on its way; its answer is ignored when it comes.
    ~FetchTransport() override;

    // Drops the calls still queued and abandons the running one: the page cannot wait for an answer.
    void Stop() override;

    // How the page's fetch ended, as it reports it.
    enum class Outcome { Answered = 0, TimedOut = 1, TooLarge = 2, Failed = 3 };
    // The page's answer to request `request` of transport `transport`.
    static void Answer(unsigned transport, unsigned request, Outcome outcome, long status, std::string body);

  private:
    void Queue(RestCall<void> call) override;
    bool Begin(const HttpRequest& request, HttpReply& reply,
               engine::coro::coroutine_handle<> waiting) override;
    void Resume(unsigned request, Outcome outcome, long status, std::string body);
    // Starts queued calls until one waits for an answer or none is left.
    void Advance();

    LiveById<FetchTransport> live_;
    std::deque<RestCall<void>> calls_;  // the front one runs
    bool stopped_ = false;
    unsigned request_ = 0;  // the request awaited, counted from 1; 0 while none is
    HttpReply* reply_ = nullptr;
    engine::coro::coroutine_handle<> waiting_;
};

}  // namespace services
