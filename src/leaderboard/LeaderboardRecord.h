#pragma once
// What the leaderboard reads of a stored record: name, picture address and time. Records come from
// other players' devices, so each one is checked: a member that is missing or of the wrong type, or a
// time that is no float or has no count of whole milliseconds, makes the record malformed.

#include <optional>
#include <string>

#include "platform/services/DataSnapshot.h"

class LeaderboardRecord {
  public:
    std::string kullaniciadi;
    std::string kullanicifoto;
    float kullanicizaman = 0;
    long long milliseconds = 0;  // kullanicizaman in whole milliseconds

    // The record of one child of "userssolitare", or nothing with the reason in `error`.
    static std::optional<LeaderboardRecord> Read(const services::DataSnapshot& child, std::string& error);

    template <class Visitor>
    void Fields(Visitor& v) {
        v("kullaniciadi", kullaniciadi);
        v("kullanicifoto", kullanicifoto);
        v("kullanicizaman", kullanicizaman);
    }
};
