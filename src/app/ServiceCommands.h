#pragma once
// The scripted-play commands for the services' side of a run:
//   google account ID NAME EMAIL [PICTURE]   the next Google sign-in ends with this local account
//   google cancel                          the next Google sign-in is cancelled
//   google fail STATUS MESSAGE             the next Google sign-in fails (STATUS by name or number)
//   settle             frames until no service task, continuation or picture download is pending (at
//                      most 10 s of real time; says so on the error stream when that runs out)
//   db get PATH        prints {"db": PATH, "value": V}: the JSON stored at PATH, null when nothing is
//   db set PATH JSON   stores a fixture at PATH
// PATH is "a/b/c". With the embedded services the google and db commands go straight to the backend,
// past the game and the database's write rule. With the hosted ones db reads and writes as the signed-in
// player, so the service's rules apply; google needs the embedded services (the hosted sign-in's account
// is the one chosen in the browser).

#include <chrono>
#include <iosfwd>
#include <string>

namespace services {
class EmbeddedServices;
class Services;
}  // namespace services

class ScriptPlayer;

class ServiceCommands {
  public:
    static constexpr std::chrono::seconds kLimit{10};

    // embedded may be null (the hosted services): google then says that it needs the embedded ones.
    ServiceCommands(services::Services& services, services::EmbeddedServices* embedded, ScriptPlayer& player,
                    std::ostream& out, std::ostream& err)
        : services_(services), embedded_(embedded), player_(player), out_(out), err_(err) {}

    // Adds google, settle and db to the player.
    void Register(ScriptPlayer& player);

    std::string Google(const std::string& rest) const;
    std::string Settle() const;
    std::string Db(const std::string& rest) const;

  private:
    std::string DbGet(const std::string& path) const;
    std::string DbSet(const std::string& rest) const;

    services::Services& services_;
    services::EmbeddedServices* embedded_;
    ScriptPlayer& player_;
    std::ostream& out_;
    std::ostream& err_;
};
