#include "platform/services/DatabaseValue.h"

#include <string>

#include "platform/services/DatabasePath.h"

namespace services {

namespace {

void AddMember(Json& object, const std::string& key, const Json& value) {
    DatabasePath::ValidateKey(key);
    Json stored = NormalizeDatabaseValue(value);
    // The keys come from one object or are indices, so each is new: appending without operator[]'s
    // linear search keeps a wide object linear.
    if (!stored.is_null()) object.get_ref<Json::object_t&>().emplace_back(key, std::move(stored));
}

}  // namespace

Json NormalizeDatabaseValue(const Json& value) {
    if (!value.is_object() && !value.is_array()) return value;
    Json object = Json::object();
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) AddMember(object, std::to_string(i), value[i]);
    } else {
        for (const auto& [key, member] : value.items()) AddMember(object, key, member);
    }
    return object.empty() ? Json() : object;
}

bool DatabaseValueExists(const Json& value) {
    return !value.is_null() && !(value.is_object() && value.empty());
}

}  // namespace services
