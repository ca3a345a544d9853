/*
 * Navigates a value already read, without going back to the database. Child and Children return
 * snapshots holding their own copies, so these stay valid after the parent is gone.
 */
#include "platform/services/DataSnapshot.h"

#include <stdexcept>

#include "platform/services/DatabasePath.h"
#include "platform/services/DatabaseValue.h"

namespace services {

bool DataSnapshot::Exists() const { return DatabaseValueExists(value_); }

DataSnapshot DataSnapshot::Child(const std::string& path) const {
    DatabasePath parsed;
    try {
        parsed = DatabasePath::Parse(path);
    } catch (const std::invalid_argument&) {
        return DataSnapshot(path, Json());  // a key that cannot be stored has no value
    }
    const Json* value = &value_;
    for (const std::string& key : parsed.Keys()) {
        // The lookup must come before the indexing below, because operator[] on a const object
        // requires the key to exist. A missing child still carries the last key of the path, with
        // a null value.
        if (!value->is_object() || value->find(key) == value->end())
            return DataSnapshot(parsed.Key(), Json());
        value = &(*value)[key];
    }
    return DataSnapshot(parsed.Key(), *value);
}

std::vector<DataSnapshot> DataSnapshot::Children() const {
    std::vector<DataSnapshot> children;
    if (!value_.is_object()) return children;
    children.reserve(value_.size());
    for (auto it = value_.begin(); it != value_.end(); ++it) children.emplace_back(it.key(), it.value());
    return children;
}

}  // namespace services
