#pragma once
// One player's leaderboard record, as stored under "userssolitare"/<authentication user id>. The
// serialiser writes the fields in this order: kullaniciid, kullaniciadi, kullanicifoto, kullanicizaman.

#include <string>
#include <utility>

class MyUser {
  public:
    std::string kullaniciid;    // the Google account's own id
    std::string kullaniciadi;   // display name
    std::string kullanicifoto;  // picture address
    float kullanicizaman = 0;   // best finishing time, seconds

    MyUser(std::string id, std::string isim, std::string foto, float zaman)
        : kullaniciid(std::move(id)),
          kullaniciadi(std::move(isim)),
          kullanicifoto(std::move(foto)),
          kullanicizaman(zaman) {}

    template <class Visitor>
    void Fields(Visitor& v) {
        v("kullaniciid", kullaniciid);
        v("kullaniciadi", kullaniciadi);
        v("kullanicifoto", kullanicifoto);
        v("kullanicizaman", kullanicizaman);
    }
};
