/*
 * Puts plain jobs into the same queue as the calls, words the transfer failures from this
 * transport's limits, and percent-encodes text for URLs.
 */
#include "platform/services/rest/RestTransport.h"

#include "platform/services/TransferFailure.h"

namespace services {

namespace {

// The job is a by-value parameter, so the coroutine's frame owns it for as long as the call
// exists.
RestCall<void> Plain(std::function<void()> job) {
    job();
    co_return;
}

}  // namespace

void RestTransport::Run(std::function<void()> job) { Queue(Plain(std::move(job))); }

std::string RestTransport::TooLarge() const {
    return TransferFailure::TooLarge("the answer", limits_.maxBytes);
}

std::string RestTransport::TimedOut() const { return TransferFailure::TimedOut("answer", limits_.timeout); }

std::string RestTransport::Escape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (char c : text) {
        // Without this cast a byte above 0x7F could be negative and index outside kHex.
        auto u = static_cast<unsigned char>(c);
        bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                          u == '-' || u == '.' || u == '_' || u == '~';
        if (unreserved) {
            escaped += c;
        } else {
            // A space becomes %20, and a slash %2F, so escape a path's parts before joining them.
            escaped += '%';
            escaped += kHex[u >> 4];
            escaped += kHex[u & 0x0F];
        }
    }
    return escaped;
}

}  // namespace services
