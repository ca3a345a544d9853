#pragma once
// One request to a hosted service's REST interface and what came back. Bodies may hold secrets (tokens,
// passwords): never log them.

#include <optional>
#include <string>
#include <vector>

namespace services {

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT, PATCH or DELETE
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
};

struct HttpReply {
    long status = 0;  // the HTTP status; 0 when no answer arrived
    std::string body;
    // Set when no complete answer arrived: no connection, a timeout, a body above the size cap.
    std::optional<std::string> failure;

    bool Answered() const { return !failure.has_value(); }
    bool Succeeded() const { return Answered() && status >= 200 && status < 300; }
};

}  // namespace services
