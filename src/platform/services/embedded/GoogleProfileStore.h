#pragma once
// The local Google accounts in "google_accounts.json" in the data directory, and which one signed in
// last. On first use it holds one profile made from the system user's name. Thread-safe; file access
// blocks, so call from a worker thread.

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/embedded/GoogleProfile.h"
#include "platform/services/embedded/JsonFileStore.h"

namespace services {

class GoogleProfileStore {
  public:
    GoogleProfileStore(const std::filesystem::path& dataDirectory, engine::Log& log);

    // Every profile, in the order they were added; makes the first one when there is none.
    std::vector<GoogleProfile> Profiles() const;
    // The profile that signed in last and has not signed out since.
    std::optional<GoogleProfile> Last() const;
    // Adds the profile or updates the one with its id, and makes it the last signed in.
    void Remember(const GoogleProfile& profile) const;
    // Forgets which profile signed in last.
    void Forget() const;

  private:
    JsonFileStore store_;
    engine::Log& log_;
};

}  // namespace services
