#pragma once
// Small named values the services remember across runs in the data file ("current user", the Google
// profile that signed in last). Use inside a transaction of the connection.

#include <optional>
#include <string>

#include "platform/services/embedded/SqliteConnection.h"

namespace services {

class RememberedValues {
  public:
    // Makes the table when missing; inside a write transaction.
    static void CreateTable(SqliteConnection& db);
    static std::optional<std::string> Get(SqliteConnection& db, const std::string& name);
    static void Set(SqliteConnection& db, const std::string& name, const std::string& value);
    static void Forget(SqliteConnection& db, const std::string& name);
};

}  // namespace services
