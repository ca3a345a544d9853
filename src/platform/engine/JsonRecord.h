#pragma once
// The serialiser for plain records (the values are nlohmann::ordered_json, the one JSON type, which the
// services call services::Json): one JSON object whose keys are the record's fields in declaration
// order. A record lists its fields once, in a member template:
//
//   struct MyUser {
//       std::string kullaniciid; float kullanicizaman = 0;
//       template <class Visitor> void Fields(Visitor& v) { v("kullaniciid", kullaniciid); v("kullanicizaman",
//       kullanicizaman); }
//   };
//   std::string text = engine::JsonRecord::ToJson(user);
//   std::optional<MyUser> back = engine::JsonRecord::FromJson<MyUser>(text, error);
//
// Texts are escaped by the JSON writer, so no field can change the document's shape. Reading checks every
// member's type and range: a number outside the field's type is an error, never a silent narrowing.

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/engine/JsonReader.h"

namespace engine {

class JsonRecord {
  public:
    // The same value type as services::Json, the program's one JSON type.
    using Value = JsonValue;

    // Compact; a text field that is not valid UTF-8 is written with replacement characters.
    template <class Record>
    static std::string ToJson(const Record& record) {
        return Show(ToValue(record));
    }

    template <class Record>
    static Value ToValue(const Record& record) {
        Value object = Value::object();
        Writer writer{object};
        const_cast<Record&>(record).Fields(writer);  // Fields only reads when given a Writer
        return object;
    }

    // The record, or nothing with an error text when the text is not such an object.
    template <class Record>
    static std::optional<Record> FromJson(const std::string& text, std::string& error) {
        std::string reason;
        std::optional<Value> value = JsonReader::Parse(text, reason);
        if (!value) {
            error = "not JSON: " + reason;
            return std::nullopt;
        }
        return FromValue<Record>(*value, error);
    }

    // Compact text of any value, for showing: a text that is not valid UTF-8 shows replacement
    // characters where its bad bytes are, so showing never fails.
    static std::string Show(const Value& value) {
        return value.dump(-1, ' ', false, Value::error_handler_t::replace);
    }

    template <class Record>
    static std::optional<Record> FromValue(const Value& value, std::string& error) {
        if (!value.is_object()) {
            error = "not a JSON object";
            return std::nullopt;
        }
        Record record{};
        Reader reader{value, error};
        record.Fields(reader);
        if (!error.empty()) return std::nullopt;
        return record;
    }

    // A JSON number as T, if it is one and lies within T's range (whole numbers for integer types).
    template <class T>
    static std::optional<T> CheckedNumber(const Value& v) {
        if (!v.is_number()) return std::nullopt;
        if constexpr (std::is_integral_v<T>) {
            if (v.is_number_integer()) {
                if (v.is_number_unsigned()) {
                    auto u = v.get<std::uint64_t>();
                    if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
                    return static_cast<T>(u);
                }
                auto i = v.get<std::int64_t>();
                if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    i > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                    return std::nullopt;
                return static_cast<T>(i);
            }
            double d = v.get<double>();
            if (!std::isfinite(d) || d != std::floor(d) ||
                d < static_cast<double>(std::numeric_limits<T>::min()) ||
                d > static_cast<double>(std::numeric_limits<T>::max()))
                return std::nullopt;
            return static_cast<T>(d);
        } else {
            double d = v.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                return std::nullopt;
            return static_cast<T>(d);
        }
    }

  private:
    struct Writer {
        Value& object;
        template <class T>
        void operator()(const char* name, const T& field) {
            object[name] = field;
        }
    };
    struct Reader {
        const Value& object;
        std::string& error;
        template <class T>
        void operator()(const char* name, T& field) {
            if (!error.empty()) return;
            auto it = object.find(name);
            if (it == object.end()) {
                error = std::string("missing member ") + name;
                return;
            }
            if constexpr (std::is_same_v<T, std::string>) {
                if (it->is_string())
                    field = it->template get<std::string>();
                else
                    error = std::string("member ") + name + " is not a text";
            } else if constexpr (std::is_same_v<T, bool>) {
                if (it->is_boolean())
                    field = it->template get<bool>();
                else
                    error = std::string("member ") + name + " is not true or false";
            } else {
                auto n = CheckedNumber<T>(*it);
                if (n)
                    field = *n;
                else
                    error = std::string("member ") + name + " is not a number in range";
            }
        }
    };
};

}  // namespace engine
