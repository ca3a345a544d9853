#pragma once
// A data file that cannot be used is kept aside, never overwritten: renamed to
// "<file>.corrupt-<UTC time>" (with "-1", "-2", ... when that name is taken), so that a second
// corruption does not destroy the copy of the first.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class CorruptFile {
  public:
    // The name the file now has, or nothing with the reason in `error` when it could not be moved.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                                          std::string& error);
    // Renames `file` the same way to "<file><suffix>" or the first free "<file><suffix>-N" (a data file
    // taken over by another store is kept as "<file>.imported").
    static std::optional<std::filesystem::path> Rename(const std::filesystem::path& file,
                                                       const std::string& suffix, std::string& error);
};

}  // namespace engine
