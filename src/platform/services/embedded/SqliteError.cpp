/*
 * Builds the exception's text and code from the connection's last error, or from SQLITE_NOMEM
 * without a connection.
 */
#include "platform/services/embedded/SqliteError.h"

#include <sqlite3.h>

namespace services {

SqliteError::SqliteError(sqlite3* db, const std::string& what)
    : std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory")),
      code_(db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM) {}

}  // namespace services
