/*
 * Keeps the local accounts in a table of the SQLite data file, with the id of the last one signed
 * in stored apart as a remembered value. Setup prepares the tables and brings in the older JSON
 * document, whose entries pass through the same Put as new profiles. Public methods wrap their
 * work in a Read or Write of the connection, while Stored and Put open none themselves and rely on
 * their callers for it.
 */
#include "platform/services/embedded/GoogleProfileStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/services/embedded/LegacyImport.h"
#include "platform/services/embedded/RandomId.h"
#include "platform/services/embedded/RememberedValues.h"

namespace services {

namespace {

constexpr std::size_t kGoogleIdLength = 21;
// The key under which the last id is stored in the data file; with another text, ids already saved
// would no longer be found.
const std::string kLastProfile = "last Google profile";

std::string SystemUserName() {
    // A USER that is set but empty counts as missing, and the password database is asked next.
    if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0') return user;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_name != nullptr) {
        return entry->pw_name;
    }
    return "Player";
}

// The local part of an address made from a name: letters, digits, dots, dashes and underscores.
std::string MailboxOf(const std::string& name) {
    std::string mailbox;
    // Upper case is lowered and other characters are dropped: "Ann Lee" gives "annlee". A name
    // with no usable character falls back to "player", so the address never starts with "@".
    for (char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_')
            mailbox += c;
        if (c >= 'A' && c <= 'Z') mailbox += static_cast<char>(c - 'A' + 'a');
    }
    return mailbox.empty() ? "player" : mailbox;
}

}  // namespace

// The callback uses log_ and db_ through this. log_ is declared before db_ and is therefore bound
// before the connection is constructed.
GoogleProfileStore::GoogleProfileStore(const std::filesystem::path& dataDirectory, engine::Log& log)
    : log_(log),
      db_(dataDirectory, log, [this, dataDirectory](SqliteConnection& db) { Setup(db, dataDirectory); }) {}

void GoogleProfileStore::Setup(SqliteConnection& db, const std::filesystem::path& dataDirectory) {
    // The tables must exist before the import below, which writes to both. IF NOT EXISTS lets this
    // run on a file that already has the profiles table.
    db.Write([&] {
        db.Execute(R"(
            CREATE TABLE IF NOT EXISTS google_profiles(
                position INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, name TEXT NOT NULL, email TEXT NOT NULL,
                picture TEXT NOT NULL))");
        RememberedValues::CreateTable(db);
    });
    LegacyImport::Run(db, dataDirectory / "google_accounts.json", "Google accounts", log_,
                      [this](const Json& document) { Import(document); });
}

// The document of older versions: {"profiles": [{"id", "name", "email", "picture"}], "last": id}.
void GoogleProfileStore::Import(const Json& document) const {
    LegacyImport::Expect(document.is_object(), "it does not hold a JSON object");
    const Json profiles = document.value("profiles", Json::array());
    LegacyImport::Expect(profiles.is_array(), "\"profiles\" is not a list");
    for (const Json& entry : profiles) {
        LegacyImport::Expect(entry.is_object() && entry.contains("id"),
                             "a profile is not a record with an id");
        // Only the id is required; other fields may be absent but must be texts when present. An
        // entry with just an id is stored with an empty name, email and picture.
        for (const char* name : {"id", "name", "email", "picture"})
            LegacyImport::Expect(!entry.contains(name) || entry[name].is_string(),
                                 std::string("a profile's \"") + name + "\" is not a text");
        Put(GoogleProfile{entry["id"].get<std::string>(), entry.value("name", ""), entry.value("email", ""),
                          entry.value("picture", "")});
    }
    if (!document.contains("last")) return;
    LegacyImport::Expect(document["last"].is_string(), "\"last\" is not a profile id");
    // The id is not matched against the imported profiles; Last() gives nothing if no profile has
    // it.
    RememberedValues::Set(db_, kLastProfile, document["last"].get<std::string>());
}

std::vector<GoogleProfile> GoogleProfileStore::Stored() const {
    SqliteStatement all =
        db_.Prepare("SELECT id, name, email, picture FROM google_profiles ORDER BY position");
    std::vector<GoogleProfile> profiles;
    while (all.Step()) profiles.push_back(GoogleProfile{all.Text(0), all.Text(1), all.Text(2), all.Text(3)});
    return profiles;
}

// Adds the profile at the end, or updates the one with its id where it stands.
void GoogleProfileStore::Put(const GoogleProfile& p) const {
    // No position is given, so SQLite assigns one past the highest, which puts new profiles last.
    // A known id takes the update branch, which leaves its position alone, so the listed order
    // does not change.
    SqliteStatement put = db_.Prepare(R"(
        INSERT INTO google_profiles(id, name, email, picture) VALUES (?, ?, ?, ?)
        ON CONFLICT(id) DO UPDATE SET name = excluded.name, email = excluded.email, picture = excluded.picture)");
    put.Bind(1, p.id).Bind(2, p.name).Bind(3, p.email).Bind(4, p.pictureUrl).Run();
}

std::vector<GoogleProfile> GoogleProfileStore::Profiles() const {
    bool made = false;
    // The look for stored profiles and the insert of the first one share one Write, so they are
    // not two separate steps on the file. The result is never empty, which SignIn relies on.
    std::vector<GoogleProfile> profiles = db_.Write([&] {
        std::vector<GoogleProfile> stored = Stored();
        if (!stored.empty()) return stored;
        std::string name = SystemUserName();
        GoogleProfile first{RandomId::Digits(kGoogleIdLength), name, MailboxOf(name) + "@localhost", ""};
        Put(first);
        made = true;
        return std::vector<GoogleProfile>{first};
    });
    // Logged after Write has returned, so a failed write is not announced as a made account.
    if (made) log_.Info("Made the local Google account \"" + profiles.front().name + "\"");
    return profiles;
}

std::optional<GoogleProfile> GoogleProfileStore::Last() const {
    // The return type is spelled out because the lambda returns both nullopt and a profile, which
    // deduction would reject.
    return db_.Read([&]() -> std::optional<GoogleProfile> {
        std::optional<std::string> last = RememberedValues::Get(db_, kLastProfile);
        if (!last) return std::nullopt;
        for (const GoogleProfile& profile : Stored())
            if (profile.id == *last) return profile;
        return std::nullopt;
    });
}

void GoogleProfileStore::Remember(const GoogleProfile& profile) const {
    // One Write covers both changes, so that the remembered id belongs to a stored profile.
    db_.Write([&] {
        Put(profile);
        RememberedValues::Set(db_, kLastProfile, profile.id);
    });
}

void GoogleProfileStore::Forget() const {
    // Only the remembered id goes; the profile stays in the table and is still offered by
    // Profiles().
    db_.Write([&] { RememberedValues::Forget(db_, kLastProfile); });
}

}  // namespace services
