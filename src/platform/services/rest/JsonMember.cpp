/*
 * Reads JSON without throwing: a non-object, a missing key and a non-string value all give an
 * empty string.
 */
#include "platform/services/rest/JsonMember.h"

namespace services {

std::string JsonMember::Text(const Json& object, const char* key) {
    if (!object.is_object()) return {};
    auto member = object.find(key);
    return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

}  // namespace services
