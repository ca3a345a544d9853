#pragma once
// A failure of the data file, with SQLite's own message and result code.

#include <stdexcept>
#include <string>

struct sqlite3;

namespace services {

class SqliteError : public std::runtime_error {
  public:
    // "`what`: SQLite's message for the connection's last failure".
    SqliteError(sqlite3* db, const std::string& what);

    // SQLite's extended result code.
    int Code() const { return code_; }

  private:
    int code_;
};

}  // namespace services
