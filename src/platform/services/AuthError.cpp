/*
 * Builds a service error whose integer code is the enumerator's number.
 */
#include "platform/services/AuthError.h"

namespace services {

Error MakeAuthError(AuthError code, std::string message) {
    return Error::Service(static_cast<int>(code), std::move(message));
}

}  // namespace services
