#pragma once
// One prepared SQL statement. Values always go in through bound parameters, never into the SQL text,
// so nothing a player or a file supplies can change what a statement does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace services {

class SqliteStatement {
  public:
    // Prepares `sql` on the connection; throws std::runtime_error with SQLite's message.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds parameter `index` (1-based); each returns the statement for chaining.
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    SqliteStatement& Bind(int index, std::int64_t number);
    SqliteStatement& Bind(int index, double number);
    SqliteStatement& BindNull(int index);
    // Binds text, or null when there is none.
    SqliteStatement& Bind(int index, const std::optional<std::string>& text);

    // Runs to the next row: true when there is one, false when done; throws on failure.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    // Makes the statement ready to run again with new bindings.
    void Reset();

    bool IsNull(int column) const;
    std::string Text(int column) const;
    std::optional<std::string> OptionalText(int column) const;
    std::int64_t Integer(int column) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace services
