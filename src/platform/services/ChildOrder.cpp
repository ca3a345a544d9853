/*
 * Sorts the members of a JSON object for a query and cuts them to a limit. Apply sorts iterators
 * with Before, which fetches the value at the child path through ValueAt, compares ranks first and
 * values within a rank second, and leaves ties, or an order without a child path, to KeyBefore.
 * PlaceOf gives the rank and value of a single child from the same two helpers, so it agrees with
 * the sort.
 */
#include "platform/services/ChildOrder.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

namespace services {

namespace {

// Rank of a value in the order of a child: missing, false, true, number, string, object.
int Rank(const Json* value) {
    if (value == nullptr || value->is_null()) return 0;
    if (value->is_boolean()) return value->get<bool>() ? 2 : 1;
    if (value->is_number()) return 3;
    if (value->is_string()) return 4;
    return 5;
}

}  // namespace

std::optional<std::int32_t> ChildOrder::IntegerKey(const std::string& key) {
    if (key.empty()) return std::nullopt;
    bool negative = key[0] == '-';
    std::size_t digits = negative ? 1 : 0;
    // from_chars would read "07" as 7 and "-0" as 0, giving two different keys the same number, so
    // these spellings are refused first; a plain "0" passes because nothing follows its zero.
    if (digits == key.size() || (key[digits] == '0' && key.size() > digits + 1) ||
        (negative && key == "-0")) {
        return std::nullopt;
    }
    std::int32_t number = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // "2147483648" overflows and "12a" stops at the letter; both then order as strings.
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return number;
}

namespace {

// Follows the path one key at a time and gives null once a step meets a leaf or an absent key. An
// empty path yields the node itself. The result points into `node`, so it lasts no longer than
// that does.
const Json* ValueAt(const Json& node, const DatabasePath& path) {
    const Json* value = &node;
    for (const std::string& key : path.Keys()) {
        if (!value->is_object()) return nullptr;
        auto it = value->find(key);
        if (it == value->end()) return nullptr;
        value = &*it;
    }
    return value;
}

// -1, 0 or 1 for two values of the same rank; objects all tie, so that their keys decide.
int CompareSameRank(const Json& a, const Json& b) {
    if (a.is_number()) {
        if (a.is_number_float() || b.is_number_float()) {
            double x = a.get<double>(), y = b.get<double>();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        if (a.is_number_unsigned() || b.is_number_unsigned()) {
            // One of them may exceed the signed range: compare as unsigned when both are non-negative.
            if (a.is_number_integer() && !a.is_number_unsigned() && a.get<std::int64_t>() < 0) return -1;
            if (b.is_number_integer() && !b.is_number_unsigned() && b.get<std::int64_t>() < 0) return 1;
            // Negative values have returned by now, so the conversion cannot wrap; -1 would
            // otherwise turn into the largest unsigned number.
            auto x = a.get<std::uint64_t>(), y = b.get<std::uint64_t>();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        auto x = a.get<std::int64_t>(), y = b.get<std::int64_t>();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.is_string()) return a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
    return 0;
}

}  // namespace

bool ChildOrder::KeyBefore(const std::string& a, const std::string& b) {
    std::optional<std::int32_t> x = IntegerKey(a), y = IntegerKey(b);
    if (x && y) return *x < *y;
    // Exactly one key is an integer here and goes first: "2", "10", "1a" is the resulting order.
    if (x || y) return x.has_value();
    return a < b;
}

ChildOrder::Place ChildOrder::PlaceOf(const Json& child) const {
    const Json* value = child_ ? ValueAt(child, *child_) : nullptr;
    int rank = Rank(value);
    return Place{rank, rank == 3 || rank == 4 ? value : nullptr};
}

bool ChildOrder::Before(const std::string& key, const Json& value, const std::string& otherKey,
                        const Json& otherValue) const {
    if (child_) {
        const Json* a = ValueAt(value, *child_);
        const Json* b = ValueAt(otherValue, *child_);
        int rankA = Rank(a), rankB = Rank(b);
        if (rankA != rankB) return rankA < rankB;
        // Ranks below 3 hold nothing more to compare, and rank 0 may come with a null pointer, so
        // dereferencing starts at 3.
        if (rankA >= 3) {
            int order = CompareSameRank(*a, *b);
            if (order != 0) return order < 0;
        }
    }
    return KeyBefore(key, otherKey);
}

Json ChildOrder::Apply(const Json& node, std::optional<std::size_t> limit) const {
    if (!node.is_object()) return node;
    std::vector<Json::const_iterator> children;
    children.reserve(node.size());
    for (auto it = node.begin(); it != node.end(); ++it) children.push_back(it);
    std::stable_sort(children.begin(), children.end(),
                     [this](Json::const_iterator a, Json::const_iterator b) {
                         return Before(a.key(), a.value(), b.key(), b.value());
                     });
    // Without a limit the maximum stands in and the child count wins; a limit of 0 gives an empty
    // object.
    std::size_t count = std::min(children.size(), limit.value_or(std::numeric_limits<std::size_t>::max()));
    Json ordered = Json::object();
    // The keys are those of one object, so no lookup is needed: operator[] would search the members
    // linearly for each one and make a large tree quadratic.
    Json::object_t& members = ordered.get_ref<Json::object_t&>();
    members.reserve(count);
    for (std::size_t i = 0; i < count; ++i) members.emplace_back(children[i].key(), children[i].value());
    return ordered;
}

}  // namespace services
