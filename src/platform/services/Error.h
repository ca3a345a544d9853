#pragma once
// The failure a service task carries: what kind of error, an integer code, a message and the errors that
// caused it. A faulted task's error is an aggregate whose inner errors are the causes, so callers look at
// the first inner error (or the innermost one) for the code.

#include <string>
#include <vector>

namespace services {

enum class ErrorKind {
    General,  // anything without a service code: I/O, a download, a continuation that threw
    Service,  // an error of the hosted services (authentication, database) with their numeric code
    SignIn,   // a Google-account sign-in error; the code is a SignInStatus
};

struct Error {
    ErrorKind kind = ErrorKind::General;
    int code = 0;
    std::string message;
    std::vector<Error> inner;

    // An error without a service code.
    static Error General(std::string message, int code = 0);
    // An error of the hosted services with their numeric code.
    static Error Service(int code, std::string message);
    // The wrapper a faulted task holds around its causes.
    static Error Aggregate(std::vector<Error> causes);

    // The first inner error's first inner error, and so on; this error when it has none.
    const Error& Innermost() const;
    // The whole text: this error's line, then each inner error on its own line below it.
    std::string ToString() const;
};

}  // namespace services
