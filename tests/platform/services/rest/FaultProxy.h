#pragma once
// A small HTTP proxy on 127.0.0.1 in front of a real server, for faults the server itself never shows:
// until a fault is set it forwards every request as it is; with one set, it answers every request with
// the fault instead (a status and body, or a wait longer than the client's time limit). A rewrite can
// change the bodies it forwards back, for answers the server gives only in its own time (a token's
// lifetime, say).

#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/rest/LocalHttpServer.h"

namespace services::testing {

class FaultProxy {
  public:
    struct Fault {
        int status = 500;
        std::string body;
        std::string contentType = "application/json";
        std::chrono::milliseconds delay{0};
        int times = -1;  // how many requests get the fault before forwarding resumes; -1: all
    };

    // Forwards to "HOST:PORT".
    explicit FaultProxy(const std::string& upstream);
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    // "127.0.0.1:PORT", for a configuration.
    std::string Host() const { return "127.0.0.1:" + std::to_string(server_->Port()); }
    void Inject(Fault fault);
    void Clear();
    // Changes the body of every answer forwarded back from now on; given the request's path.
    using Rewrite = std::function<void(const std::string& path, std::string& body)>;
    void SetRewrite(Rewrite rewrite);
    // How many requests arrived; with `pathPart`, how many of them had it in their path.
    int Requests() const;
    int Requests(const std::string& pathPart) const;

  private:
    void Handle(const httplib::Request& request, httplib::Response& response);

    std::string upstreamHost_;
    int upstreamPort_ = 0;
    mutable std::mutex mutex_;
    std::optional<Fault> fault_;
    Rewrite rewrite_;
    std::vector<std::string> paths_;           // of the requests that arrived
    std::unique_ptr<LocalHttpServer> server_;  // last: it stops before the state its handlers use goes
};

}  // namespace services::testing
