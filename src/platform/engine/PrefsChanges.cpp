/*
 * Holds preference values and the record of changes to them. A key lives in one place at a time:
 * setting it as one type erases the other, and setting or deleting it in PrefsChanges takes it out
 * of the opposite set. ApplyTo replays the record onto values read from the file, and Forget then
 * removes what was written.
 */
#include "platform/engine/PrefsChanges.h"

namespace engine {

namespace {

// Erases from `from` each entry that `written` holds with the same value.
template <class Map>
void EraseSame(Map& from, const Map& written) {
    // The loop runs over `written`, so erasing from the other map does not disturb it.
    for (const auto& [key, value] : written)
        if (auto it = from.find(key); it != from.end() && it->second == value) from.erase(it);
}

}  // namespace

void PrefsValues::SetInt(const std::string& key, int value) {
    floats.erase(key);
    ints[key] = value;
}

void PrefsValues::SetFloat(const std::string& key, float value) {
    ints.erase(key);
    floats[key] = value;
}

bool PrefsValues::LowerFloat(const std::string& key, float value) {
    // With 83.47 stored, 90 or 83.47 is refused and 80 replaces it; a stored 0 gives way to any
    // value.
    auto it = floats.find(key);
    if (it != floats.end() && it->second > 0 && it->second <= value) return false;
    SetFloat(key, value);
    return true;
}

void PrefsValues::Delete(const std::string& key) {
    ints.erase(key);
    floats.erase(key);
}

void PrefsChanges::SetInt(std::string_view key, int value) {
    const std::string name(key);
    deleted_.erase(name);
    lowered_.erase(name);
    set_.SetInt(name, value);
}

void PrefsChanges::SetFloat(std::string_view key, float value) {
    const std::string name(key);
    deleted_.erase(name);
    lowered_.erase(name);
    set_.SetFloat(name, value);
}

void PrefsChanges::LowerFloat(std::string_view key, float value) {
    // SetFloat clears the lowered mark, so the mark has to be added after it.
    SetFloat(key, value);
    lowered_.emplace(key);
}

void PrefsChanges::Delete(std::string_view key) {
    const std::string name(key);
    set_.Delete(name);
    lowered_.erase(name);
    deleted_.insert(name);
}

void PrefsChanges::ApplyTo(PrefsValues& values) const {
    // A deleted key is not among those set, so the deletions cannot undo a value applied below.
    for (const std::string& key : deleted_) values.Delete(key);
    for (const auto& [key, value] : set_.ints) values.SetInt(key, value);
    for (const auto& [key, value] : set_.floats) {
        if (lowered_.count(key))
            values.LowerFloat(key, value);
        else
            values.SetFloat(key, value);
    }
}

void PrefsChanges::Forget(const PrefsChanges& written) {
    EraseSame(set_.ints, written.set_.ints);
    EraseSame(set_.floats, written.set_.floats);
    // Has to follow the erasing above: a mark lasts only as long as its float is still waiting.
    std::erase_if(lowered_, [this](const std::string& key) { return !set_.floats.count(key); });
    // A key set since its deletion is no longer among the deleted.
    for (const std::string& key : written.deleted_) deleted_.erase(key);
}

}  // namespace engine
