/*
 * Reads and writes account rows through prepared statements on the caller's connection, keeping no
 * state of its own. The three lookups share one query that differs only in the column compared,
 * while Add and Update judge success by the number of rows changed.
 */
#include "platform/services/embedded/AccountTable.h"

namespace services {

namespace {

// The order matters: First reads these columns by index, 0 to 7, into Account's fields in their
// declared order.
constexpr const char* kColumns =
    "SELECT user_id, display_name, email, anonymous, password_hash, google_subject, failed_sign_ins, "
    "locked_until FROM accounts ";

// `where` goes into the SQL as text, so it must stay a constant of this file; only `value` is
// bound. The lowest position wins when several rows match, as may happen with e-mail addresses,
// which are indexed but not unique.
std::optional<Account> First(SqliteConnection& db, const std::string& where, const std::string& value) {
    SqliteStatement find = db.Prepare(kColumns + where + " = ? ORDER BY position LIMIT 1");
    find.Bind(1, value);
    if (!find.Step()) return std::nullopt;
    return Account{find.Text(0),         find.Text(1),         find.Text(2),    find.Integer(3) != 0,
                   find.OptionalText(4), find.OptionalText(5), find.Integer(6), find.Integer(7)};
}

}  // namespace

void AccountTable::CreateTable(SqliteConnection& db) {
    db.Execute(R"(
        CREATE TABLE IF NOT EXISTS accounts(
            position INTEGER PRIMARY KEY, user_id TEXT NOT NULL UNIQUE, display_name TEXT NOT NULL,
            email TEXT NOT NULL, anonymous INTEGER NOT NULL, password_hash TEXT, google_subject TEXT,
            failed_sign_ins INTEGER NOT NULL, locked_until INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS accounts_by_email ON accounts(email);
        CREATE INDEX IF NOT EXISTS accounts_by_google_subject ON accounts(google_subject);
    )");
}

std::optional<Account> AccountTable::ById(SqliteConnection& db, const std::string& userId) {
    return First(db, "WHERE user_id", userId);
}

std::optional<Account> AccountTable::ByEmail(SqliteConnection& db, const std::string& email) {
    return First(db, "WHERE email", email);
}

// Accounts without a Google subject hold NULL, which no "=" comparison matches.
std::optional<Account> AccountTable::ByGoogleSubject(SqliteConnection& db, const std::string& subject) {
    return First(db, "WHERE google_subject", subject);
}

// OR IGNORE turns a taken user_id into zero changed rows instead of an error. SQLite fills in
// position itself.
bool AccountTable::Add(SqliteConnection& db, const Account& a) {
    SqliteStatement add = db.Prepare(R"(
        INSERT OR IGNORE INTO accounts(user_id, display_name, email, anonymous, password_hash, google_subject,
                                       failed_sign_ins, locked_until)
        VALUES (?, ?, ?, ?, ?, ?, ?, ?))");
    add.Bind(1, a.userId).Bind(2, a.displayName).Bind(3, a.email).Bind(4, std::int64_t{a.anonymous});
    add.Bind(5, a.passwordHash)
        .Bind(6, a.googleSubject)
        .Bind(7, a.failedSignIns)
        .Bind(8, a.lockedUntil)
        .Run();
    return db.Changes() == 1;
}

// The id is the last parameter, 8, as it stands in the WHERE clause. SQLite counts a matched row
// as changed even when its values stay the same.
bool AccountTable::Update(SqliteConnection& db, const Account& a) {
    SqliteStatement update = db.Prepare(R"(
        UPDATE accounts SET display_name = ?, email = ?, anonymous = ?, password_hash = ?, google_subject = ?,
                            failed_sign_ins = ?, locked_until = ?
        WHERE user_id = ?)");
    update.Bind(1, a.displayName).Bind(2, a.email).Bind(3, std::int64_t{a.anonymous}).Bind(4, a.passwordHash);
    update.Bind(5, a.googleSubject).Bind(6, a.failedSignIns).Bind(7, a.lockedUntil).Bind(8, a.userId).Run();
    return db.Changes() == 1;
}

}  // namespace services
