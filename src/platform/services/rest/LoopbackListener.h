#pragma once
// The one-shot listener of a desktop OAuth sign-in: a socket on 127.0.0.1 at a port the system picks,
// which takes the browser's one redirect, answers it with a short page and closes. Only the request
// line is read; a request that is not a GET of the redirect path is answered and ignored.

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace services {

class LoopbackListener {
  public:
    // Opens the socket; throws std::runtime_error when it cannot.
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // "http://127.0.0.1:PORT/", the redirect address to register with the sign-in.
    std::string RedirectUri() const;
    // The query parameters of the redirect, decoded; nothing when none came within `limit` or once
    // `abandoned` is set.
    std::optional<std::map<std::string, std::string>> Await(std::chrono::milliseconds limit,
                                                            const std::atomic<bool>& abandoned);

  private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace services
