#pragma once
// The body of a libcurl transfer, kept up to a cap: its write function stops the transfer (curl then
// ends it with a write error) rather than keep more than maxBytes.

#include <cstddef>
#include <string>

namespace services {

struct CappedBody {
    explicit CappedBody(std::size_t cap) : maxBytes(cap) {}

    std::string data;
    std::size_t maxBytes;
    bool tooLarge = false;

    // libcurl's CURLOPT_WRITEFUNCTION, with the CappedBody as CURLOPT_WRITEDATA.
    static std::size_t Receive(char* bytes, std::size_t size, std::size_t count, void* self) {
        auto* body = static_cast<CappedBody*>(self);
        std::size_t length = size * count;
        if (body->data.size() + length > body->maxBytes) {
            body->tooLarge = true;
            return 0;
        }
        body->data.append(bytes, length);
        return length;
    }
};

}  // namespace services
