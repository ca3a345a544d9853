/*
 * Binds an HTTP server to a free loopback port, lengthens its accept queue and then serves on a
 * separate thread. The constructor returns only once the server is running, so a client may
 * connect at once.
 */
#include "platform/services/rest/LocalHttpServer.h"

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>

namespace services::testing {

LocalHttpServer::LocalHttpServer(const std::function<void(httplib::Server&)>& routes) {
    routes(server_);
    server_.set_keep_alive_max_count(1);
    int socket = -1;
    // The listening socket is caught here, as it is needed for the second listen below.
    server_.set_socket_options([&socket](socket_t made) {
        httplib::default_socket_options(made);
        socket = made;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The callback above refers to a local variable, so it must not stay behind in the server.
    server_.set_socket_options(httplib::default_socket_options);
    if (port_ <= 0) throw std::runtime_error("the test's HTTP server found no port");
    // Listening again on a listening socket only changes the length of its queue.
    if (::listen(socket, SOMAXCONN) != 0)
        throw std::runtime_error(std::string("the test's HTTP server could not widen its queue: ") +
                                 std::strerror(errno));
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() {
    // The thread returns from listening only after the stop, so joining first would hang.
    server_.stop();
    thread_.join();
}

}  // namespace services::testing
