#pragma once
// Error codes of the authentication service, carried as the code of an ErrorKind::Service error.
// The numbers are the hosted service's; callers compare them.

#include <string>

#include "platform/services/Error.h"

namespace services {

enum class AuthError {
    None = 0,
    Failure = 1,
    InvalidCredential = 4,
    UserDisabled = 5,
    OperationNotAllowed = 7,
    EmailAlreadyInUse = 8,
    InvalidEmail = 11,
    WrongPassword = 12,
    TooManyRequests = 13,
    UserNotFound = 14,
    InvalidUserToken = 17,
    UserTokenExpired = 18,
    NetworkRequestFailed = 19,
    InvalidApiKey = 20,
    WeakPassword = 23,
    NoSignedInUser = 24,
    MissingEmail = 37,
    MissingPassword = 38,
};

// A service error with this authentication code and message.
Error MakeAuthError(AuthError code, std::string message);

}  // namespace services
