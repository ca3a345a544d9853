/*
 * Checks and normalizes requests before handing them to the backend's Read and Write. Get and Set
 * parse the path first, and SetRaw parses its text and then goes through Set, so both kinds of
 * write meet the same checks. Bad input comes back as a faulted task with the InvalidData code
 * instead of an exception.
 */
#include "platform/services/Database.h"

#include <stdexcept>

#include "platform/engine/JsonReader.h"
#include "platform/services/DatabaseErrorCode.h"
#include "platform/services/DatabaseValue.h"
#include "platform/services/Promise.h"

namespace services {

namespace {

Error InvalidData(const std::string& what, const std::string& path, const std::string& reason) {
    return MakeDatabaseError(DatabaseErrorCode::InvalidData,
                             what + " at \"" + path + "\" refused: " + reason);
}

}  // namespace

Task<DataSnapshot> Database::Get(const QueryOptions& query) {
    try {
        DatabasePath path = DatabasePath::Parse(query.path);
        std::optional<ChildOrder> order;
        if (query.orderByChild) order = ChildOrder(DatabasePath::Parse(*query.orderByChild));
        // A limit needs a defined order to say which children are first, so key order is used when
        // no child is named.
        if (query.limitToFirst && !order) order = ChildOrder();
        return Read(path, order, query.limitToFirst);
    } catch (const std::invalid_argument& e) {
        return Promise<DataSnapshot>::Faulted(dispatcher_, InvalidData("Read", query.path, e.what()));
    }
}

Task<void> Database::Set(const std::string& path, const Json& value) {
    try {
        DatabasePath parsed = DatabasePath::Parse(path);
        Json stored = NormalizeDatabaseValue(value);
        (void)stored.dump();  // throws for text that is not UTF-8, which no backend could store
        return Write(parsed, std::move(stored));
    } catch (const std::invalid_argument& e) {
        return Promise<void>::Faulted(dispatcher_, InvalidData("Write", path, e.what()));
    } catch (const Json::type_error& e) {
        return Promise<void>::Faulted(dispatcher_, InvalidData("Write", path, e.what()));
    }
}

Task<void> Database::SetRaw(const std::string& path, const std::string& json) {
    std::string error;
    std::optional<Json> value = engine::JsonReader::Parse(json, error);
    // The path is checked later, in Set, so when both are bad the JSON error is the one reported.
    if (!value) return Promise<void>::Faulted(dispatcher_, InvalidData("Write", path, "not JSON: " + error));
    return Set(path, *value);
}

}  // namespace services
