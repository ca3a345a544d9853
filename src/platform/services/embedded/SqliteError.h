#pragma once
// A failure of the data file, with SQLite's own message and result code.

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace services {

class SqliteError : public std::runtime_error {
  public:
    // "`what`: SQLite's message for the connection's last failure".
    SqliteError(sqlite3* db, const std::string& what)
        : std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory")),
          code_(db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM) {}

    // SQLite's extended result code.
    int Code() const { return code_; }

  private:
    int code_;
};

}  // namespace services
