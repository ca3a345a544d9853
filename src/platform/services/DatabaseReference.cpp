/*
 * Derives child locations and keys from the path text alone, and passes writes with that path to
 * the owning database.
 */
#include "platform/services/DatabaseReference.h"

#include "platform/services/Database.h"

namespace services {

DatabaseReference DatabaseReference::Child(const std::string& path) const {
    const std::string& here = Options().path;
    // The root's path is empty, so no slash goes in front: "" with "a" gives "a", "a" with "b"
    // gives "a/b".
    return DatabaseReference(Owner(), here.empty() ? path : here + "/" + path);
}

std::string DatabaseReference::Key() const {
    // Trailing slashes go first, so "a/b/" yields "b" rather than an empty key.
    std::string path = Options().path;
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path.substr(path.find_last_of('/') + 1);  // npos + 1 is 0: a path without a slash is its own key
}

Task<void> DatabaseReference::SetValueAsync(const Json& value) const {
    return Owner().Set(Options().path, value);
}

Task<void> DatabaseReference::SetRawJsonValueAsync(const std::string& json) const {
    return Owner().SetRaw(Options().path, json);
}

}  // namespace services
