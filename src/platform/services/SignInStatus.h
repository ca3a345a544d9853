#pragma once
// Status codes of a Google-account sign-in failure, carried as the code of an ErrorKind::SignIn error.
// The numbers follow the Google sign-in library's common status codes; callers use them by name.

#include <string>

#include "platform/services/Error.h"

namespace services {

enum class SignInStatus {
    Success = 0,
    SignInRequired = 4,
    InvalidAccount = 5,
    NetworkError = 7,
    InternalError = 8,
    DeveloperError = 10,
    Error = 13,
    Interrupted = 14,
    Timeout = 15,
    Canceled = 16,
    ApiNotConnected = 17,
};

// The status's name, e.g. "SignInRequired"; the decimal number for a code outside the list.
std::string SignInStatusName(SignInStatus status);
// A sign-in error with this status and message.
services::Error SignInError(SignInStatus status, std::string message);

}  // namespace services
