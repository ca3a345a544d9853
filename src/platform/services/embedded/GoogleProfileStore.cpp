#include "platform/services/embedded/GoogleProfileStore.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/services/embedded/RandomId.h"

namespace services {

namespace {

// The document: {"profiles": [{"id", "name", "email", "picture"}], "last": id}.
constexpr std::size_t kGoogleIdLength = 21;

Json ToJson(const GoogleProfile& p) {
    return Json{{"id", p.id}, {"name", p.name}, {"email", p.email}, {"picture", p.pictureUrl}};
}

GoogleProfile FromJson(const Json& j) {
    return GoogleProfile{j.value("id", ""), j.value("name", ""), j.value("email", ""),
                         j.value("picture", "")};
}

Json& ProfileList(Json& document) {
    if (!document.contains("profiles") || !document["profiles"].is_array())
        document["profiles"] = Json::array();
    return document["profiles"];
}

std::string SystemUserName() {
    if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0') return user;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_name != nullptr) {
        return entry->pw_name;
    }
    return "Player";
}

// The local part of an address made from a name: letters, digits, dots, dashes and underscores.
std::string MailboxOf(const std::string& name) {
    std::string mailbox;
    for (char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_')
            mailbox += c;
        if (c >= 'A' && c <= 'Z') mailbox += static_cast<char>(c - 'A' + 'a');
    }
    return mailbox.empty() ? "player" : mailbox;
}

}  // namespace

GoogleProfileStore::GoogleProfileStore(const std::filesystem::path& dataDirectory, engine::Log& log)
    : store_(dataDirectory / "google_accounts.json", log, "Google accounts", true), log_(log) {}

std::vector<GoogleProfile> GoogleProfileStore::Profiles() const {
    bool made = false;
    Json document = store_.Update([&](Json& doc) {
        Json& list = ProfileList(doc);
        if (!list.empty()) return;
        std::string name = SystemUserName();
        list.push_back(ToJson(
            GoogleProfile{RandomId::Digits(kGoogleIdLength), name, MailboxOf(name) + "@localhost", ""}));
        made = true;
    });
    std::vector<GoogleProfile> profiles;
    for (const Json& entry : ProfileList(document)) profiles.push_back(FromJson(entry));
    if (made) log_.Info("Made the local Google account \"" + profiles.front().name + "\"");
    return profiles;
}

std::optional<GoogleProfile> GoogleProfileStore::Last() const {
    Json document = store_.Read();
    std::string last = document.value("last", "");
    if (last.empty()) return std::nullopt;
    for (const Json& entry : ProfileList(document)) {
        if (entry.value("id", "") == last) return FromJson(entry);
    }
    return std::nullopt;
}

void GoogleProfileStore::Remember(const GoogleProfile& profile) const {
    store_.Update([&](Json& document) {
        Json& list = ProfileList(document);
        auto known = std::find_if(list.begin(), list.end(),
                                  [&](const Json& e) { return e.value("id", "") == profile.id; });
        if (known == list.end()) {
            list.push_back(ToJson(profile));
        } else {
            *known = ToJson(profile);
        }
        document["last"] = profile.id;
    });
}

void GoogleProfileStore::Forget() const {
    store_.Update([](Json& document) { document.erase("last"); });
}

}  // namespace services
