/*
 * Receives one OAuth redirect over a plain loopback socket. The constructor binds and listens,
 * RedirectUri tells the chosen port, and Await accepts connections one after another until one
 * carries a usable GET line, whose query it returns decoded. RequestLine reads that line under the
 * same deadline as the whole wait, so ignored requests do not extend the limit.
 */
#include "platform/services/rest/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace services {

namespace {

// Tested before each read, so with 1024-byte reads the text can reach 8191 + 1024 = 9215 bytes.
constexpr std::size_t kMaxRequestLine = 8192;
constexpr long long kSliceMs = 100;
constexpr const char* kPage =
    "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n\r\n"
    "<!doctype html><title>Solitaire</title><p>The sign-in has reached the game; you may close this tab.</p>";

// The value 0 to 15 of a hex digit in either case, or -1 for another character, which Decoded uses
// to reject an escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "a%2Fb+c" becomes "a/b c". An incomplete or non-hex escape such as "%4" or
// "%zz" is kept literally.
std::string Decoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits before decoding, so an escaped & or = stays inside its value: "/?code=a%26b&state=x"
// gives code "a&b" and state "x". For a repeated name emplace keeps the first value, and a name
// without = gets an empty one.
std::map<std::string, std::string> QueryOf(const std::string& target) {
    std::map<std::string, std::string> parameters;
    std::size_t question = target.find('?');
    if (question == std::string::npos) return parameters;
    std::string query = target.substr(question + 1);
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(start, end - start);
        std::size_t equals = pair.find('=');
        if (!pair.empty())
            parameters.emplace(Decoded(pair.substr(0, equals)),
                               equals == std::string::npos ? "" : Decoded(pair.substr(equals + 1)));
        // After the last pair end is the query's size, so start becomes size + 1 and the loop
        // ends.
        start = end + 1;
    }
    return parameters;
}

// The request line of a connection, read until its end or the deadline.
std::optional<std::string> RequestLine(int connection, std::chrono::steady_clock::time_point deadline) {
    std::string received;
    char buffer[1024];
    // TCP may deliver the line in pieces, so it reads on until the line end arrives or the size
    // limit is reached.
    while (received.find("\r\n") == std::string::npos && received.size() < kMaxRequestLine) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        pollfd waiting{connection, POLLIN, 0};
        // The count is checked first because poll takes a negative timeout as an endless wait.
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) return std::nullopt;
        received.append(buffer, static_cast<std::size_t>(got));
    }
    // If the size limit ended the loop without a line end, find gives npos and the whole text is
    // returned.
    return received.substr(0, received.find("\r\n"));
}

}  // namespace

LoopbackListener::LoopbackListener() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) throw std::runtime_error("no socket for the sign-in's redirect");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Loopback only, so other machines cannot connect. The port stays 0 from the initialization,
    // which lets the system choose one; getsockname then reads it back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket_, 4) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socket_);
        throw std::runtime_error("cannot listen on 127.0.0.1 for the sign-in's redirect");
    }
    port_ = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() { ::close(socket_); }

std::string LoopbackListener::RedirectUri() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

std::optional<std::map<std::string, std::string>> LoopbackListener::Await(
    std::chrono::milliseconds limit, const std::atomic<bool>& abandoned) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0 || abandoned) return std::nullopt;
        pollfd waiting{socket_, POLLIN, 0};
        // In slices, so that an abandoned wait ends soon.
        if (::poll(&waiting, 1, static_cast<int>(std::min<long long>(left.count(), kSliceMs))) <= 0) continue;
        int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        // A failed accept only costs this round; the loop polls again until the deadline.
        if (connection < 0) continue;
        std::optional<std::string> line = RequestLine(connection, deadline);
        ::send(connection, kPage, std::char_traits<char>::length(kPage), MSG_NOSIGNAL);
        ::close(connection);
        // "GET /?code=...&state=... HTTP/1.1"; a browser's request for an icon is not the redirect.
        if (!line || line->rfind("GET /", 0) != 0 || line->rfind("GET /favicon", 0) == 0) continue;
        // Index 4 is the slash after "GET ". For "GET /?code=a HTTP/1.1" the next space is at 12,
        // so 12 - 4 = 8 characters give "/?code=a".
        std::size_t end = line->find(' ', 4);
        return QueryOf(line->substr(4, end == std::string::npos ? std::string::npos : end - 4));
    }
}

}  // namespace services
