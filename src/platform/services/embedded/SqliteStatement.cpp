/*
 * Carries a prepared statement from compiling to finalizing and turns SQLite's failure codes into
 * SqliteError. A caller binds the parameters, steps, and reads columns of the row that the last
 * Step reached. To run the statement again it calls Reset first, since SQLite refuses new bindings
 * on a statement that is still being stepped.
 */
#include "platform/services/embedded/SqliteStatement.h"

#include <sqlite3.h>

#include "platform/services/embedded/SqliteError.h"

namespace services {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    // When preparing fails SQLite leaves the handle null, so nothing needs finalizing although a
    // throwing constructor skips the destructor.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
        throw SqliteError(db, "Cannot prepare a statement");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT has SQLite copy the text during the call, so a temporary string may be gone
    // before Step runs.
    if (sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
        SQLITE_OK)
        throw SqliteError(db_, "Cannot bind a value");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t number) {
    if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK)
        throw SqliteError(db_, "Cannot bind a value");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double number) {
    if (sqlite3_bind_double(statement_, index, number) != SQLITE_OK)
        throw SqliteError(db_, "Cannot bind a value");
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) throw SqliteError(db_, "Cannot bind a value");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::optional<std::string>& text) {
    return text ? Bind(index, std::string_view(*text)) : BindNull(index);
}

bool SqliteStatement::Step() {
    int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw SqliteError(db_, "A statement failed");
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
    // Resetting alone keeps the old bindings; after clearing, a parameter that is not bound again
    // is null.
    sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (text == nullptr) return {};
    // The length is asked for after the text, because fetching the text may convert the column; it
    // also keeps text with embedded zero bytes whole.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::optional<std::string> SqliteStatement::OptionalText(int column) const {
    if (IsNull(column)) return std::nullopt;
    return Text(column);
}

std::int64_t SqliteStatement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

}  // namespace services
