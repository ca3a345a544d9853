#pragma once
// The words of a transfer stopped at one of its limits, whichever transport carried it (the hosted
// services' requests, the picture downloads; libcurl or the page's fetch), so that the same limit reads
// the same everywhere.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace services {

struct TransferFailure {
    // "WHAT is larger than N bytes": the body went past the cap.
    static std::string TooLarge(std::string_view what, std::size_t maxBytes);
    // "no WHAT within N ms": the transfer went past its time limit.
    static std::string TimedOut(std::string_view what, std::chrono::milliseconds timeout);
};

}  // namespace services
