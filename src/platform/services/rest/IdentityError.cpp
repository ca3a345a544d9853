/*
 * Turns a failed reply of the authentication service into an Error with an AuthError code and a
 * readable text. Of separates three cases: no answer, an answer without an error name, and a named
 * error, which it looks up in Meanings. It does not check the status, so it is meant for replies
 * that did not succeed. Malformed covers answers that arrived but cannot be used.
 */
#include "platform/services/rest/IdentityError.h"

#include <map>

#include "platform/services/AuthError.h"
#include "platform/services/Json.h"

namespace services {

namespace {

// The text points to a string literal, which lives as long as the program.
struct Meaning {
    AuthError code;
    const char* text;
};

const std::map<std::string, Meaning>& Meanings() {
    // Built once, at the first call. The lookup is exact, so a key must be spelled as the service
    // sends it. Names may share a code and differ in text, as EMAIL_NOT_FOUND and USER_NOT_FOUND
    // do.
    static const std::map<std::string, Meaning> meanings = {
        {"EMAIL_EXISTS",
         {AuthError::EmailAlreadyInUse, "The e-mail address is already in use by another account."}},
        {"EMAIL_NOT_FOUND", {AuthError::UserNotFound, "There is no account for this e-mail address."}},
        {"USER_NOT_FOUND", {AuthError::UserNotFound, "The account no longer exists."}},
        {"INVALID_PASSWORD", {AuthError::WrongPassword, "The password is wrong."}},
        // The service does not say whether the address or the password was wrong.
        {"INVALID_LOGIN_CREDENTIALS",
         {AuthError::InvalidCredential, "The e-mail address or the password is wrong."}},
        {"INVALID_EMAIL", {AuthError::InvalidEmail, "The e-mail address is badly formatted."}},
        {"MISSING_EMAIL", {AuthError::MissingEmail, "An e-mail address must be given."}},
        {"MISSING_PASSWORD", {AuthError::MissingPassword, "A password must be given."}},
        {"WEAK_PASSWORD", {AuthError::WeakPassword, "The password must be at least 6 characters long."}},
        {"TOO_MANY_ATTEMPTS_TRY_LATER", {AuthError::TooManyRequests, "Too many attempts; try again later."}},
        {"USER_DISABLED", {AuthError::UserDisabled, "The account has been disabled."}},
        {"OPERATION_NOT_ALLOWED",
         {AuthError::OperationNotAllowed, "This way of signing in is not enabled for the project."}},
        {"INVALID_IDP_RESPONSE",
         {AuthError::InvalidCredential, "The credential is malformed, forged or has expired."}},
        {"INVALID_ID_TOKEN", {AuthError::InvalidUserToken, "The sign-in is no longer valid; sign in again."}},
        {"INVALID_REFRESH_TOKEN",
         {AuthError::InvalidUserToken, "The sign-in is no longer valid; sign in again."}},
        {"TOKEN_EXPIRED", {AuthError::UserTokenExpired, "The sign-in has expired; sign in again."}},
        {"USER_MISMATCH", {AuthError::InvalidUserToken, "The sign-in belongs to another account."}},
        {"API_KEY_INVALID", {AuthError::InvalidApiKey, "The project's API key is not valid."}},
        {"INVALID_API_KEY", {AuthError::InvalidApiKey, "The project's API key is not valid."}},
    };
    return meanings;
}

// The service's error name: the message up to " : ", or nothing when the body holds none.
std::optional<std::string> ErrorName(const std::string& body) {
    // With exceptions turned off, text that is not JSON gives a discarded value; that is no
    // object, so the next test returns nothing.
    Json document = Json::parse(body, nullptr, false);
    if (!document.is_object() || !document.contains("error")) return std::nullopt;
    const Json& error = document["error"];
    // The order counts: operator[] on a const object requires the key to exist, so contains comes
    // first.
    if (!error.is_object() || !error.contains("message") || !error["message"].is_string())
        return std::nullopt;
    std::string message = error["message"].get<std::string>();
    // "WEAK_PASSWORD : too short" gives "WEAK_PASSWORD"; without the separator, find returns npos
    // and the whole message is the name.
    return message.substr(0, message.find(" : "));
}

}  // namespace

Error IdentityError::Of(const HttpReply& reply) {
    // Answered() is false exactly when failure is set, so it can be dereferenced here.
    if (!reply.Answered())
        return MakeAuthError(AuthError::NetworkRequestFailed,
                             "The authentication service could not be reached: " + *reply.failure);
    std::optional<std::string> name = ErrorName(reply.body);
    if (!name)
        return MakeAuthError(AuthError::Failure, "The authentication service answered HTTP " +
                                                     std::to_string(reply.status) +
                                                     " without an error it names.");
    auto meaning = Meanings().find(*name);
    if (meaning != Meanings().end()) return MakeAuthError(meaning->second.code, meaning->second.text);
    std::string printable;
    for (char c : name->substr(0, 80)) printable += (c >= 'A' && c <= 'Z') || c == '_' ? c : '?';
    return MakeAuthError(AuthError::Failure, "The authentication service refused the request: " + printable);
}

// `what` goes into the error text unchanged, so it must not quote tokens or passwords from the
// answer.
Error IdentityError::Malformed(const std::string& what) {
    return MakeAuthError(AuthError::Failure, "The authentication service's answer is malformed: " + what);
}

}  // namespace services
