#pragma once
// The realtime JSON database: references by path, writes of values and raw JSON, one-time reads with
// an optional order and limit. This base validates paths, keys and JSON text and brings values into
// their stored form (see DatabaseValue.h); a backend stores and reads them. Failures carry the codes of
// DatabaseErrorCode. Call from the main thread; writes from one caller are applied in the order issued.

#include <memory>
#include <string>

#include "platform/services/ChildOrder.h"
#include "platform/services/DataSnapshot.h"
#include "platform/services/DatabasePath.h"
#include "platform/services/DatabaseReference.h"
#include "platform/services/Json.h"
#include "platform/services/QueryOptions.h"
#include "platform/services/Task.h"

namespace services {

class Database {
  public:
    explicit Database(std::shared_ptr<Dispatcher> dispatcher) : dispatcher_(std::move(dispatcher)) {}
    virtual ~Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The reference to the root of the tree.
    DatabaseReference RootReference() { return DatabaseReference(*this, ""); }
    // The reference to a path, "a/b/c".
    DatabaseReference GetReference(const std::string& path) { return DatabaseReference(*this, path); }

    // Reads what a query asks for (Query::GetValueAsync lands here).
    Task<DataSnapshot> Get(const QueryOptions& query);
    // Writes a value at a path (DatabaseReference::SetValueAsync lands here).
    Task<void> Set(const std::string& path, const Json& value);
    // Writes the value of a JSON text at a path (DatabaseReference::SetRawJsonValueAsync lands here).
    Task<void> SetRaw(const std::string& path, const std::string& json);

  protected:
    // Reads the node at a valid path, its children in `order` and cut to `limit` when one is given.
    virtual Task<DataSnapshot> Read(const DatabasePath& path, const std::optional<ChildOrder>& order,
                                    std::optional<std::size_t> limit) = 0;
    // Stores a value in stored form at a valid path; null removes the node.
    virtual Task<void> Write(const DatabasePath& path, Json value) = 0;

    const std::shared_ptr<Dispatcher>& TaskDispatcher() const { return dispatcher_; }

  private:
    std::shared_ptr<Dispatcher> dispatcher_;
};

}  // namespace services
