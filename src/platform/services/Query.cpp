#include "platform/services/Query.h"

#include "platform/services/Database.h"

namespace services {

Query Query::OrderByChild(const std::string& path) const {
    QuerySpec spec = spec_;
    spec.orderByChild = path;
    return Query(*database_, std::move(spec));
}

Query Query::LimitToFirst(std::size_t count) const {
    QuerySpec spec = spec_;
    spec.limitToFirst = count;
    return Query(*database_, std::move(spec));
}

Task<DataSnapshot> Query::GetValueAsync() const { return database_->Get(spec_); }

}  // namespace services
