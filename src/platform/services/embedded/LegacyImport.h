#pragma once
// The JSON files that older versions kept in the data directory are taken into the data file once, at
// its first opening: the document is read (nesting bounded), checked and stored in one transaction
// together with a mark that it was imported, then the file is renamed "<file>.imported". A file that
// does not parse or has the wrong shape is kept aside as "<file>.corrupt-<time>", logged as an error,
// and the service starts from its defaults.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/Json.h"
#include "platform/services/embedded/SqliteConnection.h"

namespace services {

class LegacyImport {
  public:
    // Stores the document inside the import's transaction; throws std::invalid_argument, saying what
    // is wrong, for a document of the wrong shape (nothing of it is then stored).
    using Store = std::function<void(const Json& document)>;

    // Imports `file` unless it is missing or was imported before; `what` names it in log lines
    // ("Accounts"). Throws what SQLite throws: the file then stays for the next start.
    static void Run(SqliteConnection& db, const std::filesystem::path& file, const std::string& what,
                    engine::Log& log, const Store& store);

    // Throws std::invalid_argument(what) unless `holds`: a shape check of a document.
    static void Expect(bool holds, const std::string& what);
};

}  // namespace services
