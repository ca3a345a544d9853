#pragma once
// A location in the database by path: read it (as a Query), go to a child, write a value or raw JSON.
// It refers to its Database, which must outlive it.

#include <string>

#include "platform/services/Json.h"
#include "platform/services/Query.h"

namespace services {

class DatabaseReference : public Query {
  public:
    DatabaseReference(Database& database, std::string path)
        : Query(database, QueryOptions{std::move(path), {}, {}}) {}

    // The location below this one: "name" or "a/b".
    DatabaseReference Child(const std::string& path) const;
    // The last key of the path; empty for the root.
    std::string Key() const;
    // Replaces the value here with text, a whole number, a float, a boolean, null (removes it) or a
    // JSON object or array.
    Task<void> SetValueAsync(const Json& value) const;
    // Replaces the value here with the value that this JSON text spells.
    Task<void> SetRawJsonValueAsync(const std::string& json) const;
};

}  // namespace services
