#pragma once
// Members of the services' JSON answers, read without trusting their shape.

#include <string>

#include "platform/services/Json.h"

namespace services {

class JsonMember {
  public:
    // The string member `key` of an object; empty when it is missing or no string, or `object` is none.
    static std::string Text(const Json& object, const char* key);
};

}  // namespace services
