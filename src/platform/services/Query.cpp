/*
 * Refines a query by copying its options and changing one field, so the original stays as it was
 * and refinements chain; reading hands the options to the database.
 */
#include "platform/services/Query.h"

#include "platform/services/Database.h"

namespace services {

Query Query::OrderByChild(const std::string& path) const {
    QueryOptions options = options_;
    options.orderByChild = path;
    return Query(*database_, std::move(options));
}

Query Query::LimitToFirst(std::size_t count) const {
    QueryOptions options = options_;
    options.limitToFirst = count;
    return Query(*database_, std::move(options));
}

Task<DataSnapshot> Query::GetValueAsync() const { return database_->Get(options_); }

}  // namespace services
