/*
 * Builds a service error whose integer code is the enumerator's number.
 */
#include "platform/services/DatabaseErrorCode.h"

namespace services {

Error MakeDatabaseError(DatabaseErrorCode code, std::string message) {
    return Error::Service(static_cast<int>(code), std::move(message));
}

}  // namespace services
