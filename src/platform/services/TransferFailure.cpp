/*
 * Builds the two limit messages from the caller's noun and the raw number, so 1500 ms reads
 * "within 1500 ms", not in seconds.
 */
#include "platform/services/TransferFailure.h"

namespace services {

std::string TransferFailure::TooLarge(std::string_view what, std::size_t maxBytes) {
    return std::string(what) + " is larger than " + std::to_string(maxBytes) + " bytes";
}

std::string TransferFailure::TimedOut(std::string_view what, std::chrono::milliseconds timeout) {
    return "no " + std::string(what) + " within " + std::to_string(timeout.count()) + " ms";
}

}  // namespace services
