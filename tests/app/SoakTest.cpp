// Four copies of the program on one data directory at once, for half a minute of leaderboard uploads
// and registrations, each uploader also switching a setting after each upload: every upload, every
// account and each program's last setting must be found afterwards.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/AuthError.h"
#include "platform/services/embedded/EmbeddedAuth.h"
#include "support/PipedProgram.h"
#include "support/ServicesTestSupport.h"
#include "support/StoredTree.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__)
constexpr auto kSoak = std::chrono::seconds(10);  // everything runs several times slower there
#else
constexpr auto kSoak = std::chrono::seconds(30);
#endif

// The real program in headless scripted mode, fed its script in batches: each batch ends with a
// `db get` whose answer says that the program has run the batch.
class Program : public test_support::PipedProgram {
  public:
    using PipedProgram::PipedProgram;
    // Sends the commands and waits until the program has run them; false when it has gone.
    bool Run(const std::string& commands) {
        return Send(commands + "db get soak-sync\n") && !ReadLineStarting("{\"db\":\"soak-sync\"").empty();
    }
};

int CountLines(const std::string& text, const std::string& line) {
    int count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    return count;
}

struct Uploader {
    std::string googleId;
    int uploads = 0;
    float lastTime = 0;
    std::string setting;  // the button of the setting it switches after each upload
    int switches = 0;
    int status = -1;
};

struct Registrar {
    std::vector<std::string> emails;
    int status = -1;
};

// The sign-in of uploader `index`: the data directory remembers who signed in last, so every uploader
// after the first starts signed in as that one and closes the account first.
std::string SignIn(const Uploader& me, int index) {
    return std::string(index > 0 ? "button HesabiKapat\nsettle\n" : "") + "google account " + me.googleId +
           " Soak" + std::to_string(index) + " soak" + std::to_string(index) +
           "@example.com\nbutton OnSignIn\nsettle\n";
}

void Upload(Uploader& me, Program& program, Clock::time_point end) {
    // Every upload beats the last; a fast machine may use up the positive times before the end.
    for (float time = 5000; time >= 1 && Clock::now() < end; time -= 1) {
        if (!program.Run("button setscore " + std::to_string(static_cast<int>(time)) + "\nsettle\nbutton " +
                         me.setting + "\n"))
            break;
        ++me.uploads;
        ++me.switches;
        me.lastTime = time;
    }
    me.status = program.Finish();
}

void Register(Registrar& me, int index, Program& program, Clock::time_point end) {
    while (Clock::now() < end) {
        const std::string email =
            "soak" + std::to_string(index) + "-" + std::to_string(me.emails.size()) + "@example.com";
        if (!program.Run("type usernameRegisterField Soaker\ntype emailRegisterField " + email +
                         "\ntype passwordRegisterField secret-1\ntype passwordRegisterVerifyField secret-1\n"
                         "button RegisterButton\nsettle\n"))
            break;
        me.emails.push_back(email);
    }
    me.status = program.Finish();
}

TEST(Soak, FourProgramsOnOneDataDirectoryLoseNoUploadAndNoAccount) {
    test_support::TempDir work;
    const std::filesystem::path data = work.path() / "data";
    std::filesystem::create_directories(data);
    Uploader uploaders[2];
    Registrar registrars[2];
    std::vector<std::unique_ptr<Program>> uploading, registering;
    for (int i = 0; i < 2; ++i) {  // one after the other, as each remembers the sign-in of the last
        uploaders[i].googleId = "soak-g" + std::to_string(i);
        uploaders[i].setting = i == 0 ? "SesEfekti" : "OtomatikBitir";
        uploading.push_back(std::make_unique<Program>(std::vector<std::string>{"--seed", "7"}, data,
                                                      work.path() / ("upload" + std::to_string(i) + ".err")));
        ASSERT_TRUE(uploading[i]->Run("settle\n" + SignIn(uploaders[i], i))) << "uploader " << i;
    }
    for (int i = 0; i < 2; ++i) {
        registering.push_back(
            std::make_unique<Program>(std::vector<std::string>{"--scene", "2"}, data,
                                      work.path() / ("register" + std::to_string(i) + ".err")));
        ASSERT_TRUE(registering[i]->Run("settle\n")) << "registrar " << i;
    }
    const Clock::time_point end = Clock::now() + kSoak;
    std::vector<std::thread> runs;
    for (int i = 0; i < 2; ++i) {
        runs.emplace_back(Upload, std::ref(uploaders[i]), std::ref(*uploading[i]), end);
        runs.emplace_back(Register, std::ref(registrars[i]), i, std::ref(*registering[i]), end);
    }
    for (std::thread& run : runs) run.join();
    std::cout << "soak: " << uploaders[0].uploads + uploaders[1].uploads << " uploads and "
              << registrars[0].emails.size() + registrars[1].emails.size() << " registrations\n";

    const services::Json records = test_support::StoredTree(work.path() / "data", "userssolitare");
    ASSERT_TRUE(records.is_object()) << records.dump();
    EXPECT_EQ(records.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("uploader " + std::to_string(i));
        const Uploader& me = uploaders[i];
        EXPECT_EQ(me.status, 0);
        EXPECT_GT(me.uploads, 0);
        const std::string errors =
            test_support::ReadFile(work.path() / ("upload" + std::to_string(i) + ".err"));
        EXPECT_EQ(CountLines(errors, "[info] writenewuser"), me.uploads) << "every upload was written";
        EXPECT_EQ(errors.find("not stored"), std::string::npos);
        EXPECT_EQ(errors.find("settle:"), std::string::npos);
        bool found = false;
        for (const auto& [key, record] : records.items()) {
            if (record["kullaniciid"] != me.googleId) continue;
            found = true;
            EXPECT_EQ(record["kullanicizaman"].get<float>(), me.lastTime)
                << "the last upload is the one stored";
        }
        EXPECT_TRUE(found);
    }

    // Each setting starts on (0) and each switch turns it over; no program undid another's.
    const services::Json prefs = services::Json::parse(test_support::ReadFile(data / "prefs.json"));
    EXPECT_EQ(prefs["int"].value("sesacik", 0), uploaders[0].switches % 2) << prefs.dump();
    EXPECT_EQ(prefs["int"].value("otomatikbitir", 0), uploaders[1].switches % 2) << prefs.dump();

    engine::Log log;
    auto dispatcher = std::make_shared<services::Dispatcher>();
    services::EmbeddedAuth auth(
        dispatcher, work.path() / "data", log,
        std::make_shared<services::InstallationKey>(work.path() / "data" / "signin.key", log));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("registrar " + std::to_string(i));
        EXPECT_EQ(registrars[i].status, 0);
        EXPECT_FALSE(registrars[i].emails.empty());
        const std::string errors =
            test_support::ReadFile(work.path() / ("register" + std::to_string(i) + ".err"));
        EXPECT_EQ(errors.find("Failed to register task"), std::string::npos) << errors.substr(0, 2000);
        for (const std::string& email : registrars[i].emails) {
            // Taken, so it was stored: the check comes before any hashing, so this is quick.
            services::Task<services::User> again =
                test_support::Await(*dispatcher, auth.CreateUserWithEmailAndPasswordAsync(email, "secret-1"));
            EXPECT_EQ(test_support::FirstCauseCode(again),
                      static_cast<int>(services::AuthError::EmailAlreadyInUse))
                << email;
        }
    }
}

}  // namespace
