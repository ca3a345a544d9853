/*
 * Stores named strings in one SQLite table, a row for each name. The functions start no
 * transaction of their own, and CreateTable must have run before the others.
 */
#include "platform/services/embedded/RememberedValues.h"

namespace services {

void RememberedValues::CreateTable(SqliteConnection& db) {
    db.Execute(
        "CREATE TABLE IF NOT EXISTS remembered(name TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
}

std::optional<std::string> RememberedValues::Get(SqliteConnection& db, const std::string& name) {
    SqliteStatement get = db.Prepare("SELECT value FROM remembered WHERE name = ?");
    get.Bind(1, name);
    // No row gives nullopt, which callers can tell from a stored empty string.
    if (!get.Step()) return std::nullopt;
    return get.Text(0);
}

void RememberedValues::Set(SqliteConnection& db, const std::string& name, const std::string& value) {
    // The name is the primary key, so a second Set replaces the first value.
    db.Prepare("INSERT OR REPLACE INTO remembered(name, value) VALUES (?, ?)")
        .Bind(1, name)
        .Bind(2, value)
        .Run();
}

void RememberedValues::Forget(SqliteConnection& db, const std::string& name) {
    // Forgetting an unknown name deletes no row and is not an error.
    db.Prepare("DELETE FROM remembered WHERE name = ?").Bind(1, name).Run();
}

}  // namespace services
