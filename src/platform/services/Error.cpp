/*
 * Builds errors and renders them as text. A faulted task wraps its cause with Aggregate, so the
 * useful code sits in the inner errors, which Innermost and ToString reach by walking down the
 * nested lists.
 */
#include "platform/services/Error.h"

#include "platform/services/SignInStatus.h"

namespace services {

namespace {

std::string Headline(const Error& error) {
    switch (error.kind) {
        case ErrorKind::Service:
            return "Service error " + std::to_string(error.code) + ": " + error.message;
        case ErrorKind::SignIn:
            return "Sign-in error " + SignInStatusName(static_cast<SignInStatus>(error.code)) + ": " +
                   error.message;
        case ErrorKind::General:
            break;
    }
    // Code 0 counts as no code, so an aggregate's line is its message alone.
    if (error.code != 0) return "Error " + std::to_string(error.code) + ": " + error.message;
    return error.message;
}

// Depth first: a cause's own causes follow it, indented two spaces more, before its next sibling.
void AppendInner(const Error& error, const std::string& indent, std::string& text) {
    for (const Error& cause : error.inner) {
        text += "\n" + indent + "---> " + Headline(cause);
        AppendInner(cause, indent + "  ", text);
    }
}

}  // namespace

Error Error::General(std::string message, int code) {
    return Error{ErrorKind::General, code, std::move(message), {}};
}

Error Error::Service(int code, std::string message) {
    return Error{ErrorKind::Service, code, std::move(message), {}};
}

Error Error::Aggregate(std::vector<Error> causes) {
    return Error{ErrorKind::General, 0, "One or more errors occurred.", std::move(causes)};
}

const Error& Error::Innermost() const {
    // Follows the first cause at each level and ignores the others. The returned reference points
    // into this error, so it is valid only while this error lives unchanged.
    const Error* error = this;
    while (!error->inner.empty()) error = &error->inner.front();
    return *error;
}

std::string Error::ToString() const {
    std::string text = Headline(*this);
    AppendInner(*this, " ", text);
    return text;
}

}  // namespace services
