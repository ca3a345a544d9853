#pragma once
// Data files that are put out of the way are renamed, never overwritten or deleted: beside the file,
// under a name that no earlier file holds ("-1", "-2", ... appended when it is taken).

#include <filesystem>
#include <string>

namespace services {

class AsideFile {
  public:
    // Renames `file` to "<file><suffix>" or the first free "<file><suffix>-N"; returns the new name.
    // Throws std::filesystem::filesystem_error.
    static std::filesystem::path Rename(const std::filesystem::path& file, const std::string& suffix);
    // The same with the suffix ".corrupt-<UTC time>", for a file that cannot be used.
    static std::filesystem::path KeepAsideCorrupt(const std::filesystem::path& file);
};

}  // namespace services
