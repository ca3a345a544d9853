#pragma once
// A location in the database tree: the keys from the root down. Keys are non-empty, at most 768 bytes,
// and hold none of . # $ [ ] nor control characters, so that every backend stores them as they are; a
// path has at most 32 keys and 768 bytes, the hosted database's own limits.

#include <string>
#include <string_view>
#include <vector>

namespace services {

class DatabasePath {
  public:
    // The root.
    DatabasePath() = default;
    // Parses "a/b/c" (surplus slashes ignored); throws std::invalid_argument naming the bad key, or
    // saying which limit the path is beyond.
    static DatabasePath Parse(std::string_view text);
    // Throws std::invalid_argument when the key may not be stored.
    static void ValidateKey(std::string_view key);

    const std::vector<std::string>& Keys() const { return keys_; }
    bool IsRoot() const { return keys_.empty(); }
    // The last key; empty for the root.
    std::string Key() const { return keys_.empty() ? std::string() : keys_.back(); }
    // "a/b/c"; empty for the root.
    std::string ToString() const;

  private:
    std::vector<std::string> keys_;
};

}  // namespace services
