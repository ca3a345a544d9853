#pragma once
// The headless backend on the engine's seams, as SdlWindow is the window's: installs its sound output
// (which plays nothing) and its in-memory clipboard on the engine for its lifetime, and steps frames
// with HeadlessDriver.

#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/MemoryClipboard.h"

namespace engine {

class HeadlessBackend {
  public:
    explicit HeadlessBackend(Engine& engine) : engine_(engine), driver_(engine) {
        engine_.SetAudio(&audio_);
        engine_.SetClipboard(&clipboard_);
    }
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;
    ~HeadlessBackend() {
        engine_.SetClipboard(nullptr);
        engine_.SetAudio(nullptr);
    }

    HeadlessDriver& driver() { return driver_; }

  private:
    Engine& engine_;
    HeadlessAudio audio_;
    MemoryClipboard clipboard_;
    HeadlessDriver driver_;
};

}  // namespace engine
