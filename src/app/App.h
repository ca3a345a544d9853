#pragma once
// The program: reads the command line, makes the engine and the scenes, picks the backend (headless or
// the window) and runs the game or a script.
//
// Error style of the program: a bad command line, set-up or script line is a message on standard error
// and a non-zero exit status (2 for the command line and the set-up).

#include <iosfwd>
#include <memory>

#include "app/CommandLine.h"
#include "dealcode/DealRequest.h"

namespace engine {
class Engine;
class FrameDriver;
}  // namespace engine

namespace services {
class AdsProvider;
class LocalAdsProvider;
class Services;
}  // namespace services

class ServicesConnection;

class App {
  public:
    explicit App(CommandLine options);
    ~App();
    // Returns the process's exit status.
    int Run();

  private:
    bool Setup();
    void ApplyScreenOptions();
    int RunHeadless();
    int RunWindow();
    int PlayScript(engine::FrameDriver& driver);

    CommandLine options_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<services::Services> services_;
    std::unique_ptr<services::LocalAdsProvider> ads_;
    std::unique_ptr<services::AdsProvider> pageAds_;  // the web page's network ads, when it has them
    DealRequest dealRequest_;
    std::unique_ptr<ServicesConnection> connection_;
};
