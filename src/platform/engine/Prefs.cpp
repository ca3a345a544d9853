#include "platform/engine/Prefs.h"

#include <cmath>
#include <system_error>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/CorruptFile.h"
#include "platform/engine/FileLock.h"
#include "platform/engine/JsonRecord.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

constexpr const char* kInts = "int";
constexpr const char* kFloats = "float";

// The members of `group` as T, every one checked into T's range; false when one is not such a number.
template <class T, class Map>
bool ReadGroup(const JsonValue& document, const char* group, Map& into, std::string& error) {
    auto it = document.find(group);
    if (it == document.end()) return true;
    if (!it->is_object()) {
        error = std::string("\"") + group + "\" is not an object";
        return false;
    }
    for (const auto& [key, value] : it->items()) {
        std::optional<T> number = JsonRecord::CheckedNumber<T>(value);
        if (!number) {
            error = "\"" + key + "\" is not " + (std::is_integral_v<T> ? "a whole number" : "a number") +
                    " in range";
            return false;
        }
        into[key] = *number;
    }
    return true;
}

std::string Compact(const std::map<std::string, int, std::less<>>& ints,
                    const std::map<std::string, float, std::less<>>& floats) {
    JsonValue document = {{kInts, JsonValue::object()}, {kFloats, JsonValue::object()}};
    for (const auto& [key, value] : ints) document[kInts][key] = value;
    for (const auto& [key, value] : floats) document[kFloats][key] = value;
    return JsonRecord::Show(document) + "\n";
}

}  // namespace

Prefs::Prefs(Log& log, std::filesystem::path file) : log_(log), file_(std::move(file)) {
    lockFile_ = file_;
    lockFile_ += ".lock";
    Reload();
}

void Prefs::Reload() {
    if (file_.empty() || !std::filesystem::exists(file_)) return;  // first run, or in memory only
    try {
        FileLock lock(lockFile_);  // a file found unusable is moved aside under the lock, never a fresh one
        values_ = Read();
    } catch (const std::system_error& e) {
        log_.Error(std::string("Cannot read preferences: ") + e.what());
    }
    ApplyChanges(values_);
}

Prefs::Values Prefs::Read() const {
    FileRead text = AtomicFile::Read(file_);
    if (!text) {
        // Not there is a first run; not readable leaves the file as it is for the player to see to.
        if (!text.error().missing()) log_.Error("Cannot read preferences: " + text.error().message);
        return {};
    }
    std::string error;
    Values values;
    std::optional<JsonValue> document = JsonReader::Parse(text.content(), error);
    if (document && !document->is_object()) error = "it does not hold a JSON object";
    if (document && error.empty() && ReadGroup<int>(*document, kInts, values.ints, error) &&
        ReadGroup<float>(*document, kFloats, values.floats, error))
        return values;
    std::string moveError;
    std::optional<std::filesystem::path> aside = CorruptFile::KeepAside(file_, moveError);
    log_.Error("Preferences file " + file_.string() + " is unreadable (" + error + "); using defaults, " +
               (aside ? "the unreadable file is kept as " + aside->string() : moveError));
    return {};
}

void Prefs::ApplyChanges(Values& values) const {
    for (const std::string& key : deleted_) {
        values.ints.erase(key);
        values.floats.erase(key);
    }
    for (const auto& [key, value] : changed_.ints) {
        values.floats.erase(key);
        values.ints[key] = value;
    }
    for (const auto& [key, value] : changed_.floats) {
        values.ints.erase(key);
        values.floats[key] = value;
    }
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.ints.find(key);
    return it == values_.ints.end() ? defaultValue : it->second;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.floats.find(key);
    return it == values_.floats.end() ? defaultValue : it->second;
}

void Prefs::SetInt(std::string_view key, int value) {
    const std::string name(key);
    deleted_.erase(name);
    changed_.floats.erase(name);
    changed_.ints[name] = value;
    values_.floats.erase(name);
    values_.ints[name] = value;
}

void Prefs::SetFloat(std::string_view key, float value) {
    const std::string name(key);
    if (!std::isfinite(value)) {  // JSON has no such number: the file would hold null
        log_.Error("The preference " + name + " is not a finite number; it keeps its value");
        return;
    }
    deleted_.erase(name);
    changed_.ints.erase(name);
    changed_.floats[name] = value;
    values_.ints.erase(name);
    values_.floats[name] = value;
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.ints.count(key) > 0 || values_.floats.count(key) > 0;
}

void Prefs::DeleteKey(std::string_view key) {
    const std::string name(key);
    changed_.ints.erase(name);
    changed_.floats.erase(name);
    deleted_.insert(name);
    values_.ints.erase(name);
    values_.floats.erase(name);
}

void Prefs::Save() {
    if (file_.empty() || (changed_.ints.empty() && changed_.floats.empty() && deleted_.empty())) return;
    try {
        std::filesystem::create_directories(file_.parent_path());
        FileLock lock(lockFile_);
        Values merged = Read();
        ApplyChanges(merged);
        if (FileWrite written = AtomicFile::Write(file_, Compact(merged.ints, merged.floats)); !written) {
            log_.Error("Cannot save preferences: " + written.error().message);
            return;
        }
        values_ = std::move(merged);
        changed_ = {};
        deleted_.clear();
    } catch (const std::system_error& e) {
        log_.Error(std::string("Cannot save preferences: ") + e.what());
    }
}

}  // namespace engine
