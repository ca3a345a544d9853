/*
 * Moves a JSON file's content into the SQLite data file once. Run parses the file and passes the
 * document to the caller's store function in the same transaction that records the file's name,
 * and only then renames the file. The exception type decides the outcome: std::invalid_argument
 * means bad content and sets the file aside, while anything else propagates and leaves it in
 * place.
 */
#include "platform/services/embedded/LegacyImport.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/CorruptFile.h"
#include "platform/engine/JsonReader.h"

namespace services {

namespace {

std::string Content(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A runtime_error, not an invalid_argument, so a file that cannot be read is not mistaken for
    // a corrupt one.
    if (!in) throw std::runtime_error("Cannot read " + file.string());
    return text.str();
}

bool WasImported(SqliteConnection& db, const std::string& name) {
    SqliteStatement known = db.Prepare("SELECT 1 FROM imported_files WHERE name = ?");
    known.Bind(1, name);
    return known.Step();
}

}  // namespace

void LegacyImport::Expect(bool holds, const std::string& what) {
    if (!holds) throw std::invalid_argument(what);
}

void LegacyImport::Run(SqliteConnection& db, const std::filesystem::path& file, const std::string& what,
                       engine::Log& log, const Store& store) {
    // symlink_status does not follow links, so a symbolic link is skipped just like a missing
    // file.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file))) return;
    const std::string name = file.filename().string();
    bool before = false;
    std::string corrupt;
    try {
        db.Write([&] {
            db.Execute("CREATE TABLE IF NOT EXISTS imported_files(name TEXT PRIMARY KEY) WITHOUT ROWID");
            before = WasImported(db, name);
            // The mark is there but so is the file: an earlier run ended between its commit and
            // the rename. Storing again could overwrite newer data, so only the rename is
            // repeated, without the log line.
            if (before) return;
            std::string error;
            std::optional<Json> document = engine::JsonReader::Parse(Content(file), error);
            if (!document) throw std::invalid_argument(error);
            store(*document);
            // Written after store returns, so a document that store refuses is not marked as
            // imported.
            db.Prepare("INSERT INTO imported_files(name) VALUES (?)").Bind(1, name).Run();
        });
    } catch (const std::invalid_argument& e) {
        corrupt = e.what();
    }
    std::string error;
    if (!corrupt.empty()) {
        std::optional<std::filesystem::path> aside = engine::CorruptFile::KeepAside(file, error);
        if (aside) {
            log.Error(what + " file " + file.string() + " is unreadable (" + corrupt +
                      "); moved it aside to " + aside->string() + " and started empty");
            return;
        }
    } else {
        std::optional<std::filesystem::path> kept = engine::CorruptFile::Rename(file, ".imported", error);
        if (kept) {
            if (!before)
                log.Info(what + " file " + file.string() + " imported into " + db.File().string() +
                         "; kept it as " + kept->string());
            return;
        }
    }
    // Another process that imported it at the same time may have renamed it already.
    if (std::filesystem::exists(std::filesystem::symlink_status(file)))
        log.Error(what + " file " + file.string() + " could not be put aside: " + error);
}

}  // namespace services
