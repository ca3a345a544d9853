#pragma once
// An httplib server of a test on 127.0.0.1 at a free port, answering on a thread of its own from its
// construction to its end, one request a connection (a kept-alive client connection would hold up the
// stop). Its queue of connections waiting to be accepted is as long as the system allows: the library
// listens with room for five, and a client that opens dozens at once, as the leaderboard does for its
// pictures, would see the rest of them dropped by the kernel and retried only after one second, three,
// seven, fifteen, which a loaded machine soon stretches past the client's time limit.

#include <httplib.h>

#include <functional>
#include <thread>

namespace services::testing {

class LocalHttpServer {
  public:
    // `routes` sets the handlers up before the server starts.
    explicit LocalHttpServer(const std::function<void(httplib::Server&)>& routes);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace services::testing
