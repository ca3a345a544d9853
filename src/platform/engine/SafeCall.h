#pragma once
// Runs one handler and turns an escaping exception (a dead handle, say) into an error line, so that one
// failing component never stops the frame loop.
//
// Error style of the engine (and of the game and the scenes, which are components): an exception never
// crosses a frame; the components' handlers run through SafeCall, routines and delayed calls through
// their scheduler's own catch, and what escapes becomes a log line. File IO returns results instead
// (AtomicFile.h).

#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

template <class F>
void SafeCall(Log& log, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& ex) {
        log.Error(std::string(what) + " failed: " + ex.what());
    } catch (...) {
        log.Error(std::string(what) + " failed");
    }
}

}  // namespace engine
