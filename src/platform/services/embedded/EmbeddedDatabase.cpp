#include "platform/services/embedded/EmbeddedDatabase.h"

#include <exception>
#include <thread>
#include <utility>

#include "platform/services/DatabaseErrorCode.h"
#include "platform/services/Promise.h"
#include "platform/services/embedded/JsonTree.h"

namespace services {

namespace {

Error OperationFailed(const std::string& what, const DatabasePath& path, const std::exception& e) {
    return MakeDatabaseError(DatabaseErrorCode::OperationFailed,
                             what + " of \"" + path.ToString() + "\" failed: " + e.what());
}

}  // namespace

EmbeddedDatabase::EmbeddedDatabase(std::shared_ptr<Dispatcher> dispatcher,
                                   const std::filesystem::path& dataDirectory, engine::Log& log)
    : Database(std::move(dispatcher)), store_(dataDirectory / "database.json", log, "Database", false) {}

Task<void> EmbeddedDatabase::SetAsOwner(const std::string& path, const Json& value) {
    // The rule is asked on this thread inside Set, so lifting it around the call affects no other write.
    WriteRule rule = std::exchange(writeRule_, {});
    Task<void> written = Set(path, value);
    writeRule_ = std::move(rule);
    return written;
}

void EmbeddedDatabase::Wait() const {
    long long latency = latency_.load();
    if (latency > 0) std::this_thread::sleep_for(std::chrono::milliseconds(latency));
}

Task<DataSnapshot> EmbeddedDatabase::Read(const DatabasePath& path, const std::optional<ChildOrder>& order,
                                          std::optional<std::size_t> limit) {
    Promise<DataSnapshot> promise(TaskDispatcher());
    worker_.Run([this, promise, path, order, limit] {
        Wait();
        try {
            Json node = JsonTree::Find(store_.Read(), path);
            if (order) node = order->Apply(node, limit);
            promise.SetResult(DataSnapshot(path.Key(), std::move(node)));
        } catch (const std::exception& e) {
            promise.SetException(OperationFailed("Read", path, e));
        }
    });
    return promise.GetTask();
}

Task<void> EmbeddedDatabase::Write(const DatabasePath& path, Json value) {
    if (writeRule_) {
        if (std::optional<std::string> refusal = writeRule_(path)) {
            return Promise<void>::Faulted(TaskDispatcher(),
                                          MakeDatabaseError(DatabaseErrorCode::PermissionDenied, *refusal));
        }
    }
    Promise<void> promise(TaskDispatcher());
    worker_.Run([this, promise, path, value = std::move(value)]() mutable {
        Wait();
        try {
            store_.Update([&](Json& tree) { JsonTree::Replace(tree, path, std::move(value)); });
            promise.SetResult();
        } catch (const std::exception& e) {
            promise.SetException(OperationFailed("Write", path, e));
        }
    });
    return promise.GetTask();
}

}  // namespace services
