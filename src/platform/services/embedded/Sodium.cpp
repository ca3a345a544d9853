/*
 * Wraps sodium_init, whose result is 0 the first time, 1 when already initialised and negative on
 * failure.
 */
#include "platform/services/embedded/Sodium.h"

#include <sodium.h>

#include <stdexcept>

namespace services {

void Sodium::Init() {
    if (sodium_init() < 0)
        throw std::runtime_error("The crypto library (libsodium) could not be initialised");
}

}  // namespace services
