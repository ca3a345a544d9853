/*
 * Names sign-in statuses and builds the errors that carry them. The status travels as a plain int
 * in the error's code, and Headline in Error.cpp casts it back to print the name.
 */
#include "platform/services/SignInStatus.h"

namespace services {

std::string SignInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success:
            return "Success";
        case SignInStatus::SignInRequired:
            return "SignInRequired";
        case SignInStatus::InvalidAccount:
            return "InvalidAccount";
        case SignInStatus::NetworkError:
            return "NetworkError";
        case SignInStatus::InternalError:
            return "InternalError";
        case SignInStatus::DeveloperError:
            return "DeveloperError";
        case SignInStatus::Error:
            return "Error";
        case SignInStatus::Interrupted:
            return "Interrupted";
        case SignInStatus::Timeout:
            return "Timeout";
        case SignInStatus::Canceled:
            return "Canceled";
        case SignInStatus::ApiNotConnected:
            return "ApiNotConnected";
    }
    // Reached when a code cast to the enum matches no listed value: 6 gives "6".
    return std::to_string(static_cast<int>(status));
}

services::Error SignInError(SignInStatus status, std::string message) {
    // Timeout, for example, is stored as code 15. The inner list stays empty: this is a cause, and
    // the aggregate around it comes when a task faults with it.
    return services::Error{ErrorKind::SignIn, static_cast<int>(status), std::move(message), {}};
}

}  // namespace services
