#pragma once
// What the authentication service's REST answers mean as AuthError codes, so that the account screen
// shows the same warnings as with the embedded backend. The service names its errors in the message of
// {"error": {"code": 400, "message": "EMAIL_EXISTS"}}, sometimes followed by " : " and an explanation.

#include "platform/services/Error.h"
#include "platform/services/rest/HttpExchange.h"

namespace services {

class IdentityError {
  public:
    // The error of a reply that did not succeed: no answer, an error body, or a body that is no JSON.
    static Error Of(const HttpReply& reply);
    // The error of a successful reply whose body lacks what the request needs.
    static Error Malformed(const std::string& what);
};

}  // namespace services
