#pragma once
// The preferences' values by key, and what one process changed of them: the keys set (each to an int or
// a float, never both), the keys deleted, and the floats lowered (a record, such as a best time, that
// keeps a lower one another process stored meanwhile). Prefs keeps the changes not yet written and merges
// them into the file's values at every write, so that the keys other processes stored stay as they are.

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

struct PrefsValues {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    // Sets the key unless it holds a lower positive float (zero or less holds no record); whether it did.
    bool LowerFloat(const std::string& key, float value);
    void Delete(const std::string& key);
};

class PrefsChanges {
  public:
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void LowerFloat(std::string_view key, float value);
    void Delete(std::string_view key);
    bool Empty() const { return set_.ints.empty() && set_.floats.empty() && deleted_.empty(); }
    void ApplyTo(PrefsValues& values) const;
    // Forgets the changes that `written` holds as they are here: a key changed again since stays.
    void Forget(const PrefsChanges& written);

  private:
    PrefsValues set_;
    std::set<std::string, std::less<>> deleted_;
    // Of the floats set, those that only lower the file's value.
    std::set<std::string, std::less<>> lowered_;
};

}  // namespace engine
