#pragma once
// How a Google-account sign-in ends, as a chooser or a script decides it: an account, a cancel, or a
// failure with a status and message.

#include <string>

#include "platform/services/SignInStatus.h"
#include "platform/services/embedded/GoogleProfile.h"

namespace services {

struct SignInAnswer {
    enum class Kind { Account, Cancel, Failure };

    Kind kind = Kind::Cancel;
    GoogleProfile account;
    SignInStatus status = SignInStatus::Error;
    std::string message;

    // Sign in this account (it is added to the local profiles when new).
    static SignInAnswer Account(GoogleProfile profile) { return {Kind::Account, std::move(profile), {}, {}}; }
    // The player closed the sign-in.
    static SignInAnswer Cancel() { return {Kind::Cancel, {}, {}, {}}; }
    // The sign-in fails with this status and message.
    static SignInAnswer Failure(SignInStatus status, std::string message) {
        return {Kind::Failure, {}, status, std::move(message)};
    }
};

}  // namespace services
