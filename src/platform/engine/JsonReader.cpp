#include "platform/engine/JsonReader.h"

#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Builds the value with its own stack and stops at the first member beyond the limits. Members are
// appended to the object's list directly: the ordered objects' own lookups would make a wide object
// quadratic. A repeated name keeps its first place and takes its last value.
class BoundedBuilder {
  public:
    BoundedBuilder(JsonValue& root, std::string& error) : root_(root), error_(error) {}

    bool null() { return Put(JsonValue()); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(JsonValue::number_integer_t value) { return Put(value); }
    bool number_unsigned(JsonValue::number_unsigned_t value) { return Put(value); }
    bool number_float(JsonValue::number_float_t value, const JsonValue::string_t&) { return Put(value); }
    bool string(JsonValue::string_t& text) { return Fits(text) && Put(std::move(text)); }
    bool binary(JsonValue::binary_t&) { return Fail("binary values are not JSON text"); }
    bool start_object(std::size_t) { return Open(JsonValue::object()); }
    bool start_array(std::size_t) { return Open(JsonValue::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(JsonValue::string_t& name) {
        if (!Fits(name)) return false;
        Level& level = stack_.back();
        JsonValue::object_t& members = level.node->get_ref<JsonValue::object_t&>();
        std::size_t at = Find(level, members, name);
        if (at == members.size()) {
            if (members.size() == kIndexFrom) Index(level, members);
            if (!level.names.empty()) level.names.emplace(name, at);
            members.emplace_back(std::move(name), JsonValue());
        }
        level.slot = &(members.begin() + static_cast<std::ptrdiff_t>(at))->second;
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        return Fail(ex.what());
    }

  private:
    // Objects this wide get an index of their names; narrower ones are searched member by member.
    static constexpr std::size_t kIndexFrom = 16;

    struct Level {
        JsonValue* node;
        JsonValue* slot = nullptr;  // the member whose value comes next
        std::unordered_map<std::string, std::size_t> names;
    };

    // The place of the member with this name, or the number of members when there is none.
    static std::size_t Find(const Level& level, const JsonValue::object_t& members, const std::string& name) {
        if (!level.names.empty()) {
            auto known = level.names.find(name);
            return known == level.names.end() ? members.size() : known->second;
        }
        for (std::size_t i = 0; i < members.size(); ++i)
            if ((members.begin() + static_cast<std::ptrdiff_t>(i))->first == name) return i;
        return members.size();
    }
    static void Index(Level& level, const JsonValue::object_t& members) {
        std::size_t i = 0;
        for (const auto& member : members) level.names.emplace(member.first, i++);
    }

    JsonValue& Target() {
        if (stack_.empty()) return root_;
        Level& level = stack_.back();
        if (level.node->is_array()) {
            level.node->get_ref<JsonValue::array_t&>().emplace_back();
            return level.node->back();
        }
        return *level.slot;
    }
    bool Put(JsonValue value) {
        Target() = std::move(value);
        return true;
    }
    bool Open(JsonValue container) {
        if (stack_.size() == JsonReader::kMaxDepth)
            return Fail("nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels");
        JsonValue& target = Target();
        target = std::move(container);
        stack_.push_back(Level{&target, nullptr, {}});
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }
    bool Fits(const JsonValue::string_t& text) {
        if (text.size() <= JsonReader::kMaxTextBytes) return true;
        return Fail("a text of " + std::to_string(text.size()) + " bytes, above the " +
                    std::to_string(JsonReader::kMaxTextBytes) + " accepted");
    }
    bool Fail(const std::string& reason) {
        error_ = reason;
        return false;
    }

    JsonValue& root_;
    std::string& error_;
    std::vector<Level> stack_;
};

}  // namespace

std::optional<JsonValue> JsonReader::Parse(std::string_view text, std::string& error) {
    JsonValue result;
    std::string reason;
    BoundedBuilder builder(result, reason);
    if (!JsonValue::sax_parse(text.begin(), text.end(), &builder) || !reason.empty()) {
        error = reason.empty() ? "not JSON" : reason;
        return std::nullopt;
    }
    return result;
}

}  // namespace engine
