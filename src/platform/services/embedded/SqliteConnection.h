#pragma once
// The services' one data file, "solitaire.db" in the data directory, through SQLite in WAL mode: every
// change is a transaction, so concurrent processes, kills and full disks leave the last committed state
// and lose no committed change. Each service holds a connection of its own; the file is opened at the
// first use, when the service's setup (its tables, the import of older files) runs once. A file that is
// no database is moved aside, logged, and a new one made. Thread-safe: one transaction at a time.

#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>
#include <type_traits>

#include "platform/engine/Log.h"
#include "platform/services/embedded/SqliteStatement.h"

struct sqlite3;

namespace services {

class SqliteConnection {
  public:
    using Setup = std::function<void(SqliteConnection&)>;

    SqliteConnection(const std::filesystem::path& dataDirectory, engine::Log& log, Setup setup);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs `work` in a write transaction: all of its changes are stored, or, when it or the commit
    // throws, none. Waits while another connection writes. Throws what `work` or SQLite throws.
    template <class Work>
    auto Write(Work&& work) {
        return InTransaction("BEGIN IMMEDIATE", std::forward<Work>(work));
    }
    // Runs `work` in a read transaction: it sees one committed state throughout.
    template <class Work>
    auto Read(Work&& work) {
        return InTransaction("BEGIN", std::forward<Work>(work));
    }
    // A statement on this connection; use inside Write or Read.
    SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(Handle(), sql); }
    // Runs SQL without parameters (schema), inside Write.
    void Execute(const char* sql);
    // How many rows the last statement changed.
    int Changes();

    const std::filesystem::path& File() const { return file_; }

  private:
    template <class Work>
    auto InTransaction(const char* begin, Work&& work) {
        std::lock_guard lock(mutex_);
        Execute(begin);
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                Execute("COMMIT");
            } else {
                auto result = work();
                Execute("COMMIT");
                return result;
            }
        } catch (...) {
            Rollback();
            throw;
        }
    }
    sqlite3* Handle();  // opens the file and runs the setup on first use
    void Open();
    void Close();
    void Rollback() noexcept;

    std::filesystem::path file_;
    engine::Log& log_;
    Setup setup_;
    std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace services
