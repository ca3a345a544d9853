#pragma once
// The authentication's accounts in the data file, one row each, in the order they were made. Use inside
// a transaction of the connection.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/embedded/SqliteConnection.h"

namespace services {

struct Account {
    std::string userId;
    std::string displayName;
    std::string email;  // stored form; empty for anonymous accounts
    bool anonymous = false;
    std::optional<std::string> passwordHash;
    std::optional<std::string> googleSubject;
    std::int64_t failedSignIns = 0;  // wrong passwords in a row
    std::int64_t lockedUntil = 0;    // seconds since 1970; 0 when not locked
};

class AccountTable {
  public:
    // Makes the table when missing; inside a write transaction.
    static void CreateTable(SqliteConnection& db);

    // The first account made with this id, e-mail address or Google subject.
    static std::optional<Account> ById(SqliteConnection& db, const std::string& userId);
    static std::optional<Account> ByEmail(SqliteConnection& db, const std::string& email);
    static std::optional<Account> ByGoogleSubject(SqliteConnection& db, const std::string& subject);
    // Adds the account; false when its id is taken.
    static bool Add(SqliteConnection& db, const Account& account);
    // Stores every field of the account with its id; false when there is none.
    static bool Update(SqliteConnection& db, const Account& account);
};

}  // namespace services
