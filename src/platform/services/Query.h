#pragma once
// A read of a location, optionally ordered by a child and limited to the first children. Cheap to copy.
// It refers to its Database, which must outlive it.

#include <cstddef>
#include <string>

#include "platform/services/DataSnapshot.h"
#include "platform/services/QueryOptions.h"
#include "platform/services/Task.h"

namespace services {

class Database;

class Query {
  public:
    Query(Database& database, QueryOptions options) : database_(&database), options_(std::move(options)) {}

    // The same query with the children ordered by the value of this child ("name" or "a/b").
    Query OrderByChild(const std::string& path) const;
    // The same query keeping only the first `count` children of the order.
    Query LimitToFirst(std::size_t count) const;
    // Reads the value once.
    Task<DataSnapshot> GetValueAsync() const;

    const QueryOptions& Options() const { return options_; }

  protected:
    Database& Owner() const { return *database_; }

  private:
    Database* database_;
    QueryOptions options_;
};

}  // namespace services
