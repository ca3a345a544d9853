#pragma once
// The local Google accounts in the data file, and which one signed in last; those an older version kept
// in "google_accounts.json" are imported at the first opening. On first use it holds one profile made
// from the system user's name. Thread-safe; file access blocks, so call from a worker thread.

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/Json.h"
#include "platform/services/embedded/GoogleProfile.h"
#include "platform/services/embedded/SqliteConnection.h"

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
    void Setup(SqliteConnection& db, const std::filesystem::path& dataDirectory);
    void Import(const Json& document) const;
    std::vector<GoogleProfile> Stored() const;
    void Put(const GoogleProfile& profile) const;

    engine::Log& log_;
    mutable SqliteConnection db_;
};

}  // namespace services
