#pragma once
// What a read returns: the value at a location when the read ran. Children iterate in the order of the
// query that produced the snapshot (an unordered read keeps the order in which members were written).

#include <cstddef>
#include <string>
#include <vector>

#include "platform/services/Json.h"

namespace services {

class DataSnapshot {
  public:
    // A snapshot of `value` found under `key` (empty key for the root).
    DataSnapshot(std::string key, Json value) : key_(std::move(key)), value_(std::move(value)) {}

    // The last key of the location read.
    const std::string& Key() const { return key_; }
    // True when a value is stored there.
    bool Exists() const;
    // The stored value; null when nothing is stored.
    const Json& Value() const { return value_; }
    // The value as JSON text ("null" when nothing is stored).
    std::string GetRawJsonValue() const { return value_.dump(); }
    // The snapshot of a child location, "name" or "a/b"; an empty snapshot when there is none.
    DataSnapshot Child(const std::string& path) const;
    // The children in query order; none for a leaf.
    std::vector<DataSnapshot> Children() const;
    // How many children the value has.
    std::size_t ChildrenCount() const { return value_.is_object() ? value_.size() : 0; }

  private:
    std::string key_;
    Json value_;
};

}  // namespace services
