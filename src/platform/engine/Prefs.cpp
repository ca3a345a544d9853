/*
 * Keeps preferences in memory and merges this process's changes into a shared JSON file. Reads are
 * answered from values_, while a setter also records its change in Unsaved, which Save hands to
 * the writer together with a job that runs WriteChanges. That job reads the file again under the
 * lock, applies the recorded changes, writes the result and forgets what was written. Unsaved has
 * its own mutex because setters and the job may touch it at the same time; values_ has none and
 * stays out of the job.
 */
#include "platform/engine/Prefs.h"

#include <cmath>
#include <mutex>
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
    // A file without this group is valid and leaves `into` as it was.
    auto it = document.find(group);
    if (it == document.end()) return true;
    if (!it->is_object()) {
        error = std::string("\"") + group + "\" is not an object";
        return false;
    }
    // Entries read before a bad one stay in `into`; Read discards them by returning fresh values.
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

std::string Compact(const PrefsValues& values) {
    // Both groups are created first, so that an empty one is still written as an object:
    // {"int":{},"float":{}}.
    JsonValue document = {{kInts, JsonValue::object()}, {kFloats, JsonValue::object()}};
    for (const auto& [key, value] : values.ints) document[kInts][key] = value;
    for (const auto& [key, value] : values.floats) document[kFloats][key] = value;
    return JsonRecord::Show(document) + "\n";
}

// A separate file beside the preferences, prefs.json.lock for prefs.json. A save replaces the
// preferences file, so a lock on that file itself would not hold for its replacement.
std::filesystem::path LockFile(const std::filesystem::path& file) {
    std::filesystem::path lock = file;
    lock += ".lock";
    return lock;
}

}  // namespace

// Held through a shared_ptr by Prefs and by the saves handed over. `use` must not call With again,
// since the mutex is not recursive. With returns by value, so Copy's result is complete before the
// mutex is released.
struct Prefs::Unsaved {
    // What `use` returns, with the changes in its hands under the lock.
    template <class Use>
    auto With(Use use) {
        std::lock_guard lock(mutex);
        return use(changes);
    }
    PrefsChanges Copy() {
        return With([](const PrefsChanges& all) { return all; });
    }
    bool Empty() {
        return With([](const PrefsChanges& all) { return all.Empty(); });
    }

  private:
    std::mutex mutex;
    PrefsChanges changes;
};

Prefs::Prefs(Log& log, FileWriter& writer, std::filesystem::path file)
    : log_(log), writer_(writer), file_(std::move(file)), unsaved_(std::make_shared<Unsaved>()) {
    Reload();
}

void Prefs::Reload() {
    if (file_.empty() || !std::filesystem::exists(file_)) return;  // first run, or in memory only
    try {
        FileLock lock(
            LockFile(file_));  // a file found unusable is moved aside under the lock, never a fresh one
        // This drops whatever values_ held, so the unwritten changes have to be put back on top.
        // An exception before the assignment leaves the old values in place.
        values_ = Read(log_, file_);
        // Under the lock, so that none of them is both written and forgotten meanwhile.
        unsaved_->Copy().ApplyTo(values_);
    } catch (const std::system_error& e) {
        log_.Error(std::string("Cannot read preferences: ") + e.what());
    }
}

PrefsValues Prefs::Read(Log& log, const std::filesystem::path& file) {
    FileRead text = AtomicFile::Read(file);
    if (!text) {
        // Not there is a first run; not readable leaves the file as it is for the player to see to.
        if (!text.error().missing()) log.Error("Cannot read preferences: " + text.error().message);
        return {};
    }
    std::string error;
    PrefsValues values;
    std::optional<JsonValue> document = JsonReader::Parse(text.content(), error);
    if (document && !document->is_object()) error = "it does not hold a JSON object";
    // One bad entry rejects the whole file: an "int" of 3000000000, beyond a 32-bit int, discards
    // the floats as well.
    if (document && error.empty() && ReadGroup<int>(*document, kInts, values.ints, error) &&
        ReadGroup<float>(*document, kFloats, values.floats, error))
        return values;
    std::string moveError;
    std::optional<std::filesystem::path> aside = CorruptFile::KeepAside(file, moveError);
    log.Error("Preferences file " + file.string() + " is unreadable (" + error + "); using defaults, " +
              (aside ? "the unreadable file is kept as " + aside->string() : moveError));
    return {};
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.ints.find(key);
    return it == values_.ints.end() ? defaultValue : it->second;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.floats.find(key);
    return it == values_.floats.end() ? defaultValue : it->second;
}

// The change goes to values_ for reading at once and to the unsaved changes for the next save;
// leaving out either would make the two disagree.
void Prefs::SetInt(std::string_view key, int value) {
    values_.SetInt(std::string(key), value);
    unsaved_->With([&](PrefsChanges& changes) { changes.SetInt(key, value); });
}

bool Prefs::Finite(std::string_view key, float value) const {
    if (std::isfinite(value)) return true;
    // JSON has no such number: the file would hold null
    log_.Error("The preference " + std::string(key) + " is not a finite number; it keeps its value");
    return false;
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (!Finite(key, value)) return;
    values_.SetFloat(std::string(key), value);
    unsaved_->With([&](PrefsChanges& changes) { changes.SetFloat(key, value); });
}

// Nothing is queued unless the value here was really lowered: with 83.47 held, 90 returns false,
// while 80 is stored and queued.
bool Prefs::LowerFloat(std::string_view key, float value) {
    if (!Finite(key, value) || !values_.LowerFloat(std::string(key), value)) return false;
    unsaved_->With([&](PrefsChanges& changes) { changes.LowerFloat(key, value); });
    return true;
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.ints.count(key) > 0 || values_.floats.count(key) > 0;
}

// Recorded even when the key is not held here, since another process may have stored it in the
// file.
void Prefs::DeleteKey(std::string_view key) {
    values_.Delete(std::string(key));
    unsaved_->With([&](PrefsChanges& changes) { changes.Delete(key); });
}

void Prefs::Save() {
    if (file_.empty() || unsaved_->Empty()) return;
    // The job holds copies of the path and the shared_ptr rather than `this`, so it does not
    // depend on the Prefs object still existing. The log is held by reference and must outlive the
    // job.
    auto write = [&log = log_, file = file_, unsaved = unsaved_](const FileWriter::WriteFile& replace) {
        return WriteChanges(log, file, *unsaved, replace);
    };
    writer_.Write(file_, std::move(write), "Cannot save preferences: ");
}

FileWrite Prefs::WriteChanges(Log& log, const std::filesystem::path& file, Unsaved& unsaved,
                              const FileWriter::WriteFile& write) {
    std::filesystem::create_directories(file.parent_path());
    FileLock lock(LockFile(file));
    // A snapshot, so that setters can go on while the file is written, and so that Forget later
    // knows exactly which values went out.
    const PrefsChanges written = unsaved.Copy();
    // Merging into values_ instead would undo what other processes saved since the last Reload. If
    // this process set "a" and another stored "b", the file ends up with both.
    PrefsValues merged = Read(log, file);
    written.ApplyTo(merged);
    FileWrite result = write(file, Compact(merged));
    // Done only after success, so a failed write keeps its changes. A key written as 5 and set to
    // 6 meanwhile also stays for the next save. The file lock is still held here, which keeps
    // Reload from reading between the write and the forgetting.
    if (result) unsaved.With([&](PrefsChanges& changes) { changes.Forget(written); });
    return result;
}

}  // namespace engine
