/*
 * Walks a JSON tree iteratively along keys[from..], so callers can pass a full path and skip its
 * leading keys. Find stops at the first missing step, while Replace builds the missing steps, or
 * hands over to Remove when the value is null.
 */
#include "platform/services/embedded/JsonTree.h"

namespace services {

namespace {

// Removes the node at keys[from..] and then every object that its removal leaves empty, bottom up.
void Remove(Json& root, const JsonTree::Keys& keys, std::size_t from) {
    std::vector<Json*> parents;  // parents[i] holds the member keys[from + i]
    Json* node = &root;
    for (std::size_t i = from; i < keys.size(); ++i) {
        if (!node->is_object()) return;
        auto it = node->find(keys[i]);
        if (it == node->end()) return;
        parents.push_back(node);
        node = &*it;
    }
    // For {"a":{"b":1}} and the keys a, b this erases b, finds a empty and erases a too, leaving
    // the root as {}. Had a held another member, the loop would stop after b.
    for (std::size_t i = parents.size(); i-- > 0;) {
        parents[i]->erase(keys[from + i]);
        if (!parents[i]->empty()) return;
    }
}

}  // namespace

Json JsonTree::Find(const Json& root, const Keys& keys, std::size_t from) {
    const Json* node = &root;
    for (std::size_t i = from; i < keys.size(); ++i) {
        if (!node->is_object()) return Json();
        auto it = node->find(keys[i]);
        if (it == node->end()) return Json();
        node = &*it;
    }
    return *node;
}

void JsonTree::Replace(Json& root, const Keys& keys, std::size_t from, Json value) {
    // No keys are left, so the root itself is the target; a null is assigned here, since Remove
    // would find no parent to erase from.
    if (from == keys.size()) {
        root = std::move(value);
        return;
    }
    if (value.is_null()) {
        Remove(root, keys, from);
        return;
    }
    Json* node = &root;
    for (std::size_t i = from; i < keys.size(); ++i) {
        // With {"a":5}, the keys a, b and the value 1, the leaf 5 becomes {} and the result is
        // {"a":{"b":1}}.
        if (!node->is_object()) *node = Json::object();
        node = &(*node)[keys[i]];
    }
    *node = std::move(value);
}

}  // namespace services
