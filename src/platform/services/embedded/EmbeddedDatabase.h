#pragma once
// The default database: the JSON tree in the data file (see SqliteTree), every write one transaction.
// Reads and writes run in issue order on the database's own worker thread and continue wherever the
// caller asks; two processes on one data directory lose nothing, and a killed one leaves the tree as
// its last finished write left it. Members of objects keep the order in which they were written. A tree
// kept by an older version in "database.json" is imported at the first request.
//
// An optional write rule decides, on the calling thread, whether the signed-in player may write a path
// (see UserTreeWriteRule); a refused write faults with PermissionDenied and changes nothing. A failed
// write faults with OperationFailed and SQLite's message.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/Database.h"
#include "platform/services/WorkerThread.h"
#include "platform/services/embedded/SqliteConnection.h"
#include "platform/services/embedded/SqliteTree.h"

namespace services {

class EmbeddedDatabase final : public Database {
  public:
    // Returns why a write to the path is refused, or nothing when it is allowed.
    using WriteRule = std::function<std::optional<std::string>(const DatabasePath& path)>;
    // A node is at most this many levels below the root, its own nesting included.
    static constexpr std::size_t kMaxDepth = 64;

    // `userTrees` are the trees keyed by user id: an imported tree where they are not objects of
    // records is corrupt.
    EmbeddedDatabase(std::shared_ptr<Dispatcher> dispatcher, const std::filesystem::path& dataDirectory,
                     engine::Log& log, std::vector<std::string> userTrees = {});
    // Installs the rule that every later write must pass; an empty rule allows everything. Main thread.
    void SetWriteRule(WriteRule rule) { writeRule_ = std::move(rule); }
    // Writes as the database's owner does (test fixtures, scripted play): the write rule does not apply,
    // the path and value are checked as for every write. Main thread.
    Task<void> SetAsOwner(const std::string& path, const Json& value);
    // Delays every later read and write by this long on the worker, so that tests see tasks pending.
    void SetLatency(std::chrono::milliseconds latency) { latency_ = latency.count(); }

  protected:
    Task<DataSnapshot> Read(const DatabasePath& path, const std::optional<ChildOrder>& order,
                            std::optional<std::size_t> limit) override;
    Task<void> Write(const DatabasePath& path, Json value) override;

  private:
    void Wait() const;
    void Setup(SqliteConnection& db, const std::filesystem::path& dataDirectory, engine::Log& log);
    void Import(const Json& document);

    std::vector<std::string> userTrees_;
    SqliteConnection db_;
    SqliteTree tree_{db_};
    WriteRule writeRule_;
    std::atomic<long long> latency_{0};
    WorkerThread worker_;  // last: on destruction it finishes the queued jobs while the store still exists
};

}  // namespace services
