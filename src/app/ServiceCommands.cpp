/*
 * Gives scripts their commands for sign-in, for waiting on the services and for the database.
 * Register ties each verb to a handler that returns an error text or an empty string. Google sets
 * the answer for the next sign-in, the database commands start a task and block in Outcome until
 * it ends, and Settle has frames run while it waits. Without embedded services, Google refuses and
 * the database commands use the default database.
 */
#include "app/ServiceCommands.h"

#include <iterator>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/ScriptPlayer.h"
#include "app/Settler.h"
#include "platform/engine/JsonRecord.h"
#include "platform/services/embedded/EmbeddedServices.h"

namespace {

using Clock = std::chrono::steady_clock;
using services::SignInAnswer;
using services::SignInStatus;

// ParseStatus knows only the statuses in this list, so one left out is refused by "google fail".
constexpr SignInStatus kStatuses[] = {
    SignInStatus::Success,      SignInStatus::SignInRequired,  SignInStatus::InvalidAccount,
    SignInStatus::NetworkError, SignInStatus::InternalError,   SignInStatus::DeveloperError,
    SignInStatus::Error,        SignInStatus::Interrupted,     SignInStatus::Timeout,
    SignInStatus::Canceled,     SignInStatus::ApiNotConnected,
};

// Accepts a status by its name or its number. Numbers are compared as text, so a leading zero or
// plus sign does not match. When nothing matches, status is left unchanged.
bool ParseStatus(const std::string& text, SignInStatus& status) {
    for (SignInStatus known : kStatuses) {
        if (services::SignInStatusName(known) == text || std::to_string(static_cast<int>(known)) == text) {
            status = known;
            return true;
        }
    }
    return false;
}

// Splits at runs of whitespace, so no word is empty and none can contain a blank.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Waits, without running frames, until the task has ended; false when the limit ran out first.
template <class T>
bool AwaitEnd(const services::Task<T>& task) {
    // The steady clock keeps the limit right when the system time is changed.
    const Clock::time_point deadline = Clock::now() + ServiceCommands::kLimit;
    while (!task.IsCompleted()) {
        // Completion is tested before the deadline, so a task that ends during the last sleep
        // still counts as ended.
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

template <class T>
std::string Outcome(const std::string& what, const services::Task<T>& task) {
    // The seconds are written out in this text and in Settle's message, so both must change along
    // with kLimit.
    if (!AwaitEnd(task)) return what + " did not end within 10 s";
    if (const services::Error* error = task.Exception()) return what + " failed: " + error->ToString();
    if (task.IsCanceled()) return what + " was cancelled";
    return "";
}

}  // namespace

void ServiceCommands::Register(ScriptPlayer& player) {
    // The handlers capture this, so the object must stay alive and in place for as long as the
    // player can run these verbs.
    player.AddCommand("google", [this](const std::string& rest) { return Google(rest); });
    player.AddCommand("settle", [this](const std::string& rest) {
        return rest.empty() ? Settle() : std::string("settle takes no argument");
    });
    player.AddCommand("db", [this](const std::string& rest) { return Db(rest); });
}

std::string ServiceCommands::Google(const std::string& rest) const {
    if (!embedded_) return "google needs the embedded services";
    auto [verb, arguments] = ScriptPlayer::SplitVerb(rest);
    services::EmbeddedGoogleSignIn& google = embedded_->GoogleAccounts();
    if (verb == "account") {
        const std::vector<std::string> words = Words(arguments);
        // The fourth word is optional and an empty picture stands in for it. As words end at
        // blanks, a NAME of two words would shift the fields after it.
        if (words.size() < 3 || words.size() > 4) return "google account takes ID NAME EMAIL [PICTURE]";
        google.AnswerNextSignIn(
            SignInAnswer::Account({words[0], words[1], words[2], words.size() == 4 ? words[3] : ""}));
        return "";
    }
    if (verb == "cancel") {
        if (!arguments.empty()) return "google cancel takes no argument";
        google.AnswerNextSignIn(SignInAnswer::Cancel());
        return "";
    }
    if (verb == "fail") {
        // The message is everything after the status, blanks included, and may be empty.
        auto [statusText, message] = ScriptPlayer::SplitVerb(arguments);
        SignInStatus status{};
        if (!ParseStatus(statusText, status))
            return "google fail takes a sign-in status, not '" + statusText + "'";
        google.AnswerNextSignIn(SignInAnswer::Failure(status, message));
        return "";
    }
    return "google takes account, cancel or fail, not '" + verb + "'";
}

std::string ServiceCommands::Settle() const {
    // Running out of time only prints a note on the error stream. The command still succeeds, so
    // the script goes on.
    if (!Settler::Settle(
            services_, [this] { player_.Frames(1); }, kLimit))
        err_ << "settle: the services were still busy after 10 s of real time" << std::endl;
    return "";
}

std::string ServiceCommands::Db(const std::string& rest) const {
    auto [verb, arguments] = ScriptPlayer::SplitVerb(rest);
    if (verb == "get") return DbGet(arguments);
    if (verb == "set") return DbSet(arguments);
    return "db takes get or set, not '" + verb + "'";
}

std::string ServiceCommands::DbGet(const std::string& path) const {
    // The path must be a single word; a blank inside would mean a second argument.
    if (path.empty() || path.find_first_of(" \t") != std::string::npos) return "db get takes one PATH";
    services::Database& database = embedded_ ? static_cast<services::Database&>(embedded_->LocalDatabase())
                                             : services_.DefaultDatabase();
    const services::Task<services::DataSnapshot> read = database.GetReference(path).GetValueAsync();
    // The result is read only after Outcome returned an empty text, that is, once the read has
    // ended without failure or cancellation.
    if (std::string error = Outcome("db get " + path, read); !error.empty()) return error;
    out_ << engine::JsonRecord::Show(services::Json{{"db", path}, {"value", read.Result().Value()}})
         << std::endl;
    return "";
}

std::string ServiceCommands::DbSet(const std::string& rest) const {
    // Only the first blank splits, so the JSON may contain blanks of its own.
    auto [path, text] = ScriptPlayer::SplitVerb(rest);
    if (path.empty() || text.empty()) return "db set takes PATH JSON";
    std::string error;
    const std::optional<services::Json> value = engine::JsonReader::Parse(text, error);
    // This asks whether parsing gave a value, not what the value is.
    if (!value) return "db set: not JSON (" + error + ")";
    // The hosted database has no owner's way past its rules: there the fixture is written as the
    // signed-in player, and a refusal is the command's failure.
    if (!embedded_)
        return Outcome("db set " + path,
                       services_.DefaultDatabase().GetReference(path).SetValueAsync(*value));
    // This write also blocks until its task has ended, so a "db get" on the next line runs after
    // it.
    return Outcome("db set " + path, embedded_->LocalDatabase().SetAsOwner(path, *value));
}
