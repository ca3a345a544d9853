/*
 * Owns one SQLite handle that is opened on first use: Execute and Changes go through Handle, which
 * calls Open when there is none. Open switches the file to WAL, sets a corrupt file aside and
 * retries once, then runs the caller's setup. A failed open or setup closes the handle again, so
 * the next use starts over.
 */
#include "platform/services/embedded/SqliteConnection.h"

#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/engine/CorruptFile.h"
#include "platform/services/embedded/SqliteError.h"

namespace services {

namespace {

// Long enough for the slowest write another process makes: a password check runs inside its transaction.
constexpr int kBusyTimeoutMs = 30000;

bool IsNoDatabase(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Two processes making the file at once: the switch to WAL answers "locked" without waiting for the
// busy timeout, so it waits here.
int SwitchToWal(sqlite3* db) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (;;) {
        // NORMAL: in WAL mode a commit survives the process being killed; only a power cut may lose the
        // last commits, never the file.
        int result = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                                  nullptr);
        // Success and errors other than busy return at once; past the deadline the busy code
        // itself is returned, and Open throws it.
        if ((result & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline) return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& dataDirectory, engine::Log& log, Setup setup)
    : file_(dataDirectory / "solitaire.db"), log_(log), setup_(std::move(setup)) {}

SqliteConnection::~SqliteConnection() { Close(); }

void SqliteConnection::Execute(const char* sql) {
    if (sqlite3_exec(Handle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw SqliteError(db_, "The data file " + file_.string() + " failed");
}

int SqliteConnection::Changes() { return sqlite3_changes(Handle()); }

sqlite3* SqliteConnection::Handle() {
    std::lock_guard lock(mutex_);
    if (db_ == nullptr) Open();
    return db_;
}

void SqliteConnection::Open() {
    std::filesystem::create_directories(file_.parent_path());
    // Two rounds at most: the second follows a corrupt file being moved aside, and its failure is
    // thrown.
    for (int attempt = 0;; ++attempt) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW;
        if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // Built before Close, while the handle that carries the error is still open.
            SqliteError error(db_, "Cannot open the data file " + file_.string());
            Close();
            throw error;
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        sqlite3_extended_result_codes(db_, 1);
        // SQLite reads the file lazily, so a corrupt one usually opens without complaint and is
        // first noticed here.
        int result = SwitchToWal(db_);
        if (result == SQLITE_OK) break;
        SqliteError error(db_, "The data file " + file_.string() + " is unreadable");
        Close();
        if (!IsNoDatabase(error.Code()) || attempt > 0) throw error;
        std::string asideError;
        std::optional<std::filesystem::path> aside = engine::CorruptFile::KeepAside(file_, asideError);
        if (!aside) throw std::runtime_error(std::string(error.what()) + "; " + asideError);
        // These belong to the file just moved aside; SQLite could otherwise take the old log for
        // the new database's. Either may be missing, so errors are ignored.
        for (const char* companion : {"-wal", "-shm"}) {
            std::error_code ignored;
            std::filesystem::remove(file_.string() + companion, ignored);
        }
        log_.Error(std::string(error.what()) + "; moved it aside to " + aside->string() +
                   " and started empty");
    }
    try {
        // db_ is already set, so a setup that uses this connection gets the open handle from
        // Handle instead of opening again.
        setup_(*this);
    } catch (...) {
        Close();
        throw;
    }
}

void SqliteConnection::Close() {
    // Accepts null, so closing twice is harmless, and with statements still unfinalised it defers
    // the real close until they are gone.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteConnection::Rollback() noexcept {
    // SQLite ends the transaction itself after some errors; autocommit is then back on and a
    // ROLLBACK would only fail.
    if (db_ != nullptr && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace services
