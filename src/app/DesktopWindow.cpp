// The desktop's window run of the program (App::RunWindow): the SDL window, a script at a person's pace.

#include <chrono>
#include <iostream>
#include <thread>

#include "app/App.h"
#include "app/GoogleChooser.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameDriver.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/embedded/EmbeddedServices.h"

namespace {
// Scripted play in the window: frame by frame at the pace a person would see it.
class PacedWindowDriver : public engine::FrameDriver {
  public:
    explicit PacedWindowDriver(engine::SdlWindow& window)
        : window_(window), next_(std::chrono::steady_clock::now()) {}
    void Step(double seconds) override {
        window_.Step(seconds);
        next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
        std::this_thread::sleep_until(next_);
    }

  private:
    engine::SdlWindow& window_;
    std::chrono::steady_clock::time_point next_;
};
}  // namespace

int App::RunWindow() {
    auto window = engine::SdlWindow::Open(*engine_);
    if (!window) {
        std::cerr << "solitaire: the window could not be opened (the log above says why); "
                     "--headless plays without one\n";
        return 1;
    }
    // In the window an interactive Google sign-in lets the player choose among the local profiles.
    if (auto* embedded = dynamic_cast<services::EmbeddedServices*>(services_.get()))
        GoogleChooser::Install(embedded->GoogleAccounts(), *engine_);
    int status = 0;
    if (options_.script) {
        PacedWindowDriver driver(*window);
        status = PlayScript(driver);
    } else {
        window->Run();
    }
    if (options_.screenshot) {
        if (auto error = window->SaveScreenshot(*options_.screenshot)) {
            std::cerr << "solitaire: " << *error << "\n";
            if (status == 0) status = 1;
        }
    }
    return status;
}
