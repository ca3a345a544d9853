#include "app/BrowserPage.h"

#include <emscripten.h>

#include "app/App.h"
#include "platform/engine/Engine.h"

namespace {
// The page's one game; main() has returned while it plays, so it is kept here until the page closes.
std::unique_ptr<BrowserPage>& Page() {
    static std::unique_ptr<BrowserPage> page;
    return page;
}

// What solitaire_command last returned, kept until the next call so the page can read it.
std::string& LastOutput() {
    static std::string text;
    return text;
}
std::string& LastError() {
    static std::string text;
    return text;
}
}  // namespace

BrowserPage::BrowserPage(engine::Engine& engine, services::Services& services,
                         services::LocalAdsProvider& ads)
    : engine_(engine), services_(services), ads_(ads), window_(engine) {}

std::string BrowserPage::Command(const std::string& line, std::string& error) {
    out_.str({});
    err_.str({});
    if (!session_) session_ = std::make_unique<ScriptSession>(engine_, window_, services_, ads_, out_, err_);
    error = session_->player().Execute(line);
    if (error.empty()) error = err_.str();  // a warning of a command that still went through (settle)
    std::string printed = out_.str();
    if (!printed.empty() && printed.back() == '\n') printed.pop_back();
    return printed;
}

int App::RunWindow() {
    Page() = std::make_unique<BrowserPage>(*engine_, *services_, *ads_);
    Page()->window().Run();
    return 0;
}

extern "C" {
// solitaire.command(LINE) in the page: the printed text, or null with the error in solitaire_error().
EMSCRIPTEN_KEEPALIVE const char* solitaire_command(const char* line) {
    if (!Page()) {
        LastError() = "the game has not started";
        return nullptr;
    }
    LastOutput() = Page()->Command(line, LastError());
    return LastError().empty() ? LastOutput().c_str() : nullptr;
}
EMSCRIPTEN_KEEPALIVE const char* solitaire_error() { return LastError().c_str(); }
}
