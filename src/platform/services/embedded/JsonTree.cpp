#include "platform/services/embedded/JsonTree.h"

namespace services {

namespace {

// Sets or removes the node at keys[depth..] under `node`; true when `node` is left empty.
bool ReplaceBelow(Json& node, const std::vector<std::string>& keys, std::size_t depth, Json& value) {
    const std::string& key = keys[depth];
    bool last = depth + 1 == keys.size();
    if (value.is_null()) {
        if (!node.is_object()) return false;
        auto it = node.find(key);
        if (it == node.end()) return node.empty();
        if (last || ReplaceBelow(*it, keys, depth + 1, value)) node.erase(key);
        return node.empty();
    }
    if (!node.is_object()) node = Json::object();
    if (last) {
        node[key] = std::move(value);
    } else {
        ReplaceBelow(node[key], keys, depth + 1, value);
    }
    return false;
}

}  // namespace

Json JsonTree::Find(const Json& root, const DatabasePath& path) {
    const Json* node = &root;
    for (const std::string& key : path.Keys()) {
        if (!node->is_object()) return Json();
        auto it = node->find(key);
        if (it == node->end()) return Json();
        node = &*it;
    }
    return *node;
}

void JsonTree::Replace(Json& root, const DatabasePath& path, Json value) {
    if (path.IsRoot()) {
        root = value.is_null() ? Json::object() : std::move(value);
        return;
    }
    ReplaceBelow(root, path.Keys(), 0, value);
}

}  // namespace services
