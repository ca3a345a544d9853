#include "platform/services/rest/PageGoogleSignIn.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/services/Json.h"
#include "platform/services/rest/JsonMember.h"

// The page's half. The return page's address is the site's own, beside the game's page.
// clang-format off
EM_JS(char*, solitaire_google_redirect_uri, (), {
    var address = new URL("oauth-return.html", location.href);
    address.search = "";
    address.hash = "";
    var text = address.href;
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});

// Opens the popup and reports how it ended to solitaire_google_answer; without a popup the page itself
// goes to the provider, leaving what the return page needs in this tab's session storage.
EM_JS(void, solitaire_google_open, (unsigned owner, unsigned flow, const char* url, const char* state,
                                    const char* verifier, const char* redirectUri, int limitMs), {
    if (Module.googleSignInStop) Module.googleSignInStop();  // a newer sign-in takes the popup over
    var address = UTF8ToString(url);
    var record = {state: UTF8ToString(state), redirectUri: UTF8ToString(redirectUri)};
    var remember = function() {
        try { sessionStorage.setItem("solitaire.google", JSON.stringify(record)); } catch (e) {}
    };
    remember();  // before the popup opens: it takes a copy of this storage
    var popup = window.open(address, "solitaire-google", "popup,width=480,height=640");
    if (!popup) {
        record.verifier = UTF8ToString(verifier);
        record.returnTo = location.href;
        remember();
        location.assign(address);
        return;
    }
    var ended = false;
    var receive;
    var watch;
    var timer;
    var stop = function() {
        ended = true;
        window.removeEventListener("message", receive);
        clearInterval(watch);
        clearTimeout(timer);
        Module.googleSignInStop = null;
    };
    var end = function(outcome, redirect) {
        if (ended) return;
        stop();
        try { sessionStorage.removeItem("solitaire.google"); } catch (e) {}
        if (!popup.closed) popup.close();
        var text = JSON.stringify(redirect || {});
        var size = lengthBytesUTF8(text) + 1;
        var pointer = _malloc(size);
        stringToUTF8(text, pointer, size);
        _solitaire_google_answer(owner, flow, outcome, pointer);
    };
    receive = function(event) {
        // Only the return page of this origin, in the popup of this sign-in.
        if (event.origin !== location.origin || event.source !== popup) return;
        var data = event.data;
        if (!data || data.type !== "solitaire-google" || !data.redirect || typeof data.redirect !== "object") return;
        end(0, data.redirect);
    };
    window.addEventListener("message", receive);
    Module.googleSignInStop = stop;
    watch = setInterval(function() { if (popup.closed) end(1, null); }, 250);
    timer = setTimeout(function() { end(2, null); }, limitMs);
});

// What the return page left after the page itself went to the provider, taken once; null for nothing.
EM_JS(char*, solitaire_google_returned, (), {
    var text = null;
    try {
        text = sessionStorage.getItem("solitaire.google.returned");
        sessionStorage.removeItem("solitaire.google.returned");
    } catch (e) {}
    if (!text) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});
// clang-format on

namespace services {

namespace {

std::string Taken(char* text) {
    if (!text) return std::string();
    std::string copy(text);
    std::free(text);
    return copy;
}

// The string members of a JSON object; anything else in it is no parameter a redirect can have.
OAuthGoogleSignIn::Redirect Parameters(const Json& object) {
    OAuthGoogleSignIn::Redirect redirect;
    if (!object.is_object()) return redirect;
    for (const auto& [name, value] : object.items())
        if (value.is_string()) redirect[name] = value.get<std::string>();
    return redirect;
}

}  // namespace

PageGoogleSignIn::PageGoogleSignIn(std::shared_ptr<Dispatcher> dispatcher, RestTransport& transport,
                                   const HostedConfig& config, const std::filesystem::path& dataDirectory,
                                   engine::Log& log, std::chrono::milliseconds limit)
    : OAuthGoogleSignIn(std::move(dispatcher), transport, config, dataDirectory, log),
      live_(this),
      limit_(limit),
      returned_(TakeReturned()) {}

PageGoogleSignIn::~PageGoogleSignIn() = default;

std::optional<PageGoogleSignIn::Returned> PageGoogleSignIn::TakeReturned() {
    std::string text = Taken(solitaire_google_returned());
    if (text.empty()) return std::nullopt;
    Json record = Json::parse(text, nullptr, false);
    if (!record.is_object()) return std::nullopt;
    Authorization authorization{JsonMember::Text(record, "redirectUri"), JsonMember::Text(record, "state"),
                                JsonMember::Text(record, "verifier"), std::string()};
    return Returned{std::move(authorization), Parameters(record.value("redirect", Json()))};
}

Task<GoogleSignInUser> PageGoogleSignIn::SignIn() {
    Promise<GoogleSignInUser> promise(TaskDispatcher());
    if (!Configured(promise)) return promise.GetTask();
    bool wantIdToken = Configuration().RequestIdToken;
    if (returned_) {
        Returned returned = std::move(*std::exchange(returned_, std::nullopt));
        Finish(promise, returned.authorization, returned.redirect, wantIdToken);
        return promise.GetTask();
    }
    if (waiting_) waiting_->promise.SetCanceled();  // the newer sign-in takes the popup over
    Authorization authorization = Authorize(Taken(solitaire_google_redirect_uri()));
    waiting_ = Waiting{promise, authorization, wantIdToken};
    solitaire_google_open(live_.Id(), ++flow_, authorization.url.c_str(), authorization.state.c_str(),
                          authorization.verifier.c_str(), authorization.redirectUri.c_str(),
                          static_cast<int>(limit_.count()));
    return promise.GetTask();
}

void PageGoogleSignIn::Answer(unsigned owner, unsigned flow, Outcome outcome, const std::string& redirect) {
    if (PageGoogleSignIn* live = LiveById<PageGoogleSignIn>::Find(owner))
        live->Ended(flow, outcome, redirect);
}

void PageGoogleSignIn::Ended(unsigned flow, Outcome outcome, const std::string& redirect) {
    if (flow != flow_ || !waiting_) return;  // a sign-in taken over by a newer one
    Waiting waiting = std::move(*std::exchange(waiting_, std::nullopt));
    switch (outcome) {
        case Outcome::Answered:
            Finish(waiting.promise, waiting.authorization, Parameters(Json::parse(redirect, nullptr, false)),
                   waiting.wantIdToken);
            break;
        case Outcome::Closed:
            waiting.promise.SetCanceled();
            break;
        case Outcome::TimedOut:
            waiting.promise.SetException(NoAnswerInTime());
            break;
    }
}

}  // namespace services

extern "C" EMSCRIPTEN_KEEPALIVE void solitaire_google_answer(unsigned owner, unsigned flow, int outcome,
                                                             char* redirect) {
    std::string text(redirect);
    std::free(redirect);
    services::PageGoogleSignIn::Answer(owner, flow, static_cast<services::PageGoogleSignIn::Outcome>(outcome),
                                       text);
}
