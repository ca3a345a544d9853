/*
 * Queues reads and writes of the tree on a worker thread and answers through promises. Write first
 * checks depth and write rule on the calling thread, so a refused write does not reach the queue.
 * Queued jobs work on tree_, which uses db_, and exceptions they catch become errors that name the
 * path.
 */
#include "platform/services/embedded/EmbeddedDatabase.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

#include "platform/services/DatabaseErrorCode.h"
#include "platform/services/DatabaseValue.h"
#include "platform/services/Promise.h"
#include "platform/services/embedded/LegacyImport.h"

namespace services {

namespace {

Error OperationFailed(const std::string& what, const DatabasePath& path, const std::exception& e) {
    return MakeDatabaseError(DatabaseErrorCode::OperationFailed,
                             what + " of \"" + path.ToString() + "\" failed: " + e.what());
}

// True when the value nests deeper than `levels`; looks no deeper than that.
bool DeeperThan(const Json& value, std::size_t levels) {
    // Only objects count as levels. With `levels` 1, {"a": 1} fits, while {"a": {"b": 1}} does
    // not, because the inner object is met with 0 levels left. Stopping there also bounds the
    // recursion for very deep values.
    if (!value.is_object()) return false;
    if (levels == 0) return true;
    return std::any_of(value.begin(), value.end(),
                       [&](const Json& member) { return DeeperThan(member, levels - 1); });
}

}  // namespace

EmbeddedDatabase::EmbeddedDatabase(std::shared_ptr<Dispatcher> dispatcher,
                                   const std::filesystem::path& dataDirectory, engine::Log& log,
                                   std::vector<std::string> userTrees)
    : Database(std::move(dispatcher)),
      userTrees_(std::move(userTrees)),
      db_(dataDirectory, log,
          [this, dataDirectory, &log](SqliteConnection& db) { Setup(db, dataDirectory, log); }) {}

void EmbeddedDatabase::Setup(SqliteConnection& db, const std::filesystem::path& dataDirectory,
                             engine::Log& log) {
    db.Write([&] { SqliteTree::CreateTables(db); });
    LegacyImport::Run(db, dataDirectory / "database.json", "Database", log,
                      [this](const Json& document) { Import(document); });
}

void EmbeddedDatabase::Import(const Json& document) {
    LegacyImport::Expect(document.is_object(), "it does not hold a JSON object");
    // All user trees are checked before the first write below; a tree the document lacks is passed
    // over.
    for (const std::string& tree : userTrees_) {
        if (!document.contains(tree)) continue;
        const Json& records = document[tree];
        LegacyImport::Expect(records.is_object(), "\"" + tree + "\" is not an object of records");
        for (const auto& [key, record] : records.items())
            LegacyImport::Expect(record.is_object(), "\"" + tree + "/" + key + "\" is not a record");
    }
    Json stored = NormalizeDatabaseValue(document);  // throws std::invalid_argument for a bad key
    // Normalizing may leave something other than an object, and then there are no members to
    // write.
    if (!stored.is_object()) return;
    for (auto& [name, member] : stored.items())
        tree_.WriteInTransaction(DatabasePath::Parse(name), std::move(member));
}

Task<void> EmbeddedDatabase::SetAsOwner(const std::string& path, const Json& value) {
    // The rule is asked on this thread inside Set, so lifting it around the call affects no other write.
    WriteRule rule = std::exchange(writeRule_, {});
    Task<void> written = Set(path, value);
    // The job may still be queued at this point, but it does not consult the rule; Write has
    // already done so.
    writeRule_ = std::move(rule);
    return written;
}

void EmbeddedDatabase::Wait() const {
    // The delay is looked up when a job runs, not when it is queued.
    long long latency = latency_.load();
    if (latency > 0) std::this_thread::sleep_for(std::chrono::milliseconds(latency));
}

Task<DataSnapshot> EmbeddedDatabase::Read(const DatabasePath& path, const std::optional<ChildOrder>& order,
                                          std::optional<std::size_t> limit) {
    Promise<DataSnapshot> promise(TaskDispatcher());
    worker_.Run([this, promise, path, order, limit] {
        Wait();
        try {
            promise.SetResult(DataSnapshot(path.Key(), tree_.Read(path, order, limit)));
        } catch (const std::exception& e) {
            promise.SetException(OperationFailed("Read", path, e));
        }
    });
    return promise.GetTask();
}

Task<void> EmbeddedDatabase::Write(const DatabasePath& path, Json value) {
    // Path and value share the 64 levels: a path of 2 keys leaves 62 for the value. The path is
    // tested first because the subtraction is unsigned and would wrap for a longer one.
    if (path.Keys().size() > kMaxDepth || DeeperThan(value, kMaxDepth - path.Keys().size())) {
        return Promise<void>::Faulted(
            TaskDispatcher(), MakeDatabaseError(DatabaseErrorCode::InvalidData,
                                                "Write refused: the value would lie deeper than " +
                                                    std::to_string(kMaxDepth) + " levels below the root"));
    }
    if (writeRule_) {
        // The rule sees the path but not the value, and the text it returns becomes the error's
        // message.
        if (std::optional<std::string> refusal = writeRule_(path)) {
            return Promise<void>::Faulted(TaskDispatcher(),
                                          MakeDatabaseError(DatabaseErrorCode::PermissionDenied, *refusal));
        }
    }
    Promise<void> promise(TaskDispatcher());
    // The job is mutable so that the value can be moved on into the tree instead of being copied,
    // which suits a job that runs once.
    worker_.Run([this, promise, path, value = std::move(value)]() mutable {
        Wait();
        try {
            tree_.Write(path, std::move(value));
            promise.SetResult();
        } catch (const std::exception& e) {
            promise.SetException(OperationFailed("Write", path, e));
        }
    });
    return promise.GetTask();
}

}  // namespace services
