#pragma once
// The game in a browser page (App::RunWindow of the browser build): the page's window on the engine and
// the scripted-play session behind solitaire.command(LINE), which runs one line and returns what it
// printed. Both live as long as the page; they are made once, the session at the first line (a player
// never needs it, and the first picture need not wait for its commands).

#include <memory>
#include <sstream>
#include <string>

#include "app/ScriptSession.h"
#include "platform/web/WebWindow.h"

class BrowserPage {
  public:
    BrowserPage(engine::Engine& engine, services::Services& services, services::LocalAdsProvider& ads);

    // Runs one scripted line; returns its output without the last line end, and sets error to the
    // line's error text ("" when it went well).
    std::string Command(const std::string& line, std::string& error);

    engine::WebWindow& window() { return window_; }

  private:
    engine::Engine& engine_;
    services::Services& services_;
    services::LocalAdsProvider& ads_;
    engine::WebWindow window_;
    std::ostringstream out_, err_;
    std::unique_ptr<ScriptSession> session_;
};
