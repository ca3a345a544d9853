/*
 * Turns JSON text into a value through the library's SAX parser. Each event reaches Builder, which
 * writes the value straight into its final place: the root, a new array element, or the member
 * that the last key event selected. A stack holds the open containers, and its size is the nesting
 * depth. A handler that returns false stops the parse, and its reason becomes the caller's error.
 */
#include "platform/services/embedded/StoredJson.h"

#include <unordered_map>
#include <vector>

namespace services {

namespace {

// A SAX consumer that builds the value with its own stack.
class Builder {
  public:
    explicit Builder(Json& root, std::string& error) : root_(root), error_(error) {}

    bool null() { return Put(Json()); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t&) { return Fail("binary values are not JSON text"); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name) {
        Level& level = stack_.back();
        Json::object_t& members = level.node->get_ref<Json::object_t&>();
        std::size_t at = Find(level, members, name);
        // A repeated name yields its existing place, so the next value overwrites the earlier one:
        // {"a":1,"b":2,"a":3} becomes a = 3, b = 2.
        if (at == members.size()) {
            // Runs when the 17th distinct name arrives: the first 16 are indexed at once, and the
            // line below adds the new one at place 16. From then on names is not empty, which is
            // what Find tests.
            if (members.size() == kIndexFrom) Index(level, members);
            if (!level.names.empty()) level.names.emplace(name, at);
            members.emplace_back(std::move(name), Json());
        }
        // Taken only after the insertion, which may move the members in memory. It stays valid
        // until the value arrives, because no other member joins this object before then.
        level.slot = &(members.begin() + static_cast<std::ptrdiff_t>(at))->second;
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        return Fail(e.what());
    }

  private:
    // Objects this wide get an index of their names; narrower ones are searched member by member.
    static constexpr std::size_t kIndexFrom = 16;

    // The node pointers of the outer levels hold while an inner container is open, since a parent
    // gets no new element or member until that one closes.
    struct Level {
        Json* node;
        Json* slot = nullptr;  // the member whose value comes next
        std::unordered_map<std::string, std::size_t> names;
    };

    // The place of the member with this name, or the number of members when there is none.
    static std::size_t Find(const Level& level, const Json::object_t& members, const std::string& name) {
        if (!level.names.empty()) {
            auto known = level.names.find(name);
            return known == level.names.end() ? members.size() : known->second;
        }
        for (std::size_t i = 0; i < members.size(); ++i)
            if ((members.begin() + static_cast<std::ptrdiff_t>(i))->first == name) return i;
        return members.size();
    }
    static void Index(Level& level, const Json::object_t& members) {
        std::size_t i = 0;
        for (const auto& member : members) level.names.emplace(member.first, i++);
    }

    Json& Target() {
        if (stack_.empty()) return root_;
        Level& level = stack_.back();
        if (level.node->is_array()) {
            level.node->get_ref<Json::array_t&>().emplace_back();
            return level.node->back();
        }
        return *level.slot;
    }
    bool Put(Json value) {
        Target() = std::move(value);
        return true;
    }
    bool Open(Json container) {
        // With 64 containers open the 65th is refused; plain values inside the 64th are still
        // accepted.
        if (stack_.size() == StoredJson::kMaxDepth)
            return Fail("nested deeper than " + std::to_string(StoredJson::kMaxDepth) + " levels");
        // Must come before push_back, because Target looks at the enclosing level on top of the
        // stack.
        Json& target = Target();
        target = std::move(container);
        stack_.push_back(Level{&target, nullptr, {}});
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }
    bool Fail(const std::string& reason) {
        error_ = reason;
        return false;
    }

    Json& root_;
    std::string& error_;
    std::vector<Level> stack_;
};

}  // namespace

std::optional<Json> StoredJson::Parse(std::string_view text, std::string& error) {
    Json root;
    std::string reason;
    Builder builder(root, reason);
    if (!Json::sax_parse(text.begin(), text.end(), &builder) || !reason.empty()) {
        error = reason.empty() ? "not JSON" : reason;
        return std::nullopt;
    }
    return root;
}

}  // namespace services
